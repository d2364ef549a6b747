// Channel, position, column, resistivity column and field-note exports of surveys dated in every
// year their documents hold, opened again as column files (File > Open): each row's time and date
// give back the time it was written from. Column documents count from 1994 (136 years on): the rows
// of a survey before 1994 are refused, with one message naming the file and the first line.
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "export/channels/channel_export.h"
#include "export/channels/channel_text.h"
#include "export/channels/position_export.h"
#include "export/column_export/column_export.h"
#include "export/column_export/column_header.h"
#include "export/field_notes/field_notes_export.h"
#include "export/resistivity/resv_column_file.h"
#include "export/resistivity/resv_line_data.h"
#include "import/surfer/column_file_load.h"
#include "import/surfer/import_surfer.h"
#include "import/surfer/surfer_import_settings.h"
#include "model/containers/field_note_array.h"
#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/grid/grid.h"
#include "model/load/document_load.h"
#include "model/time/time_code.h"
#include "platform/progress.h"
#include "settings/settings.h"
#include "support/export/survey_builder.h"
#include "support/importer_fixture.h"
#include "support/time_merged_set.h"

namespace tarvex::test {
namespace {

// Writes surveys that cross New Year through five exporters and opens the resulting text again to
// compare the times. The table kYears drives the tests: each one gives its survey the times and
// base year of a row, exports to a temporary file and passes the text to ExpectYearComesBack. That
// checks the written dates, has OpenedTimes load the text as a column file, and expects either the
// same times or the refusal message. The import settings are global: OpenedTimes changes them, and
// the fixture resets them before and after a test.
struct YearCase {
    int year;
    int base;                                   // the base year of the survey's documents
    const char* lastDay;                        // 31 December as written
    const char* firstDay;                       // 1 January of the next year
    bool Held() const { return year >= 1994; }  // by the column file's time codes
};
// Dates have two-digit years up to 2050 and four digits from 2051, so the 2050 row has both forms
// in one file. 1981 is the one year that must be refused. The other rows all have base 94, the
// year column documents count from.
constexpr YearCase kYears[] = {
    {1981, 81, "12/31/81", "01/01/82"},     {1999, 94, "12/31/99", "01/01/00"},
    {2000, 94, "12/31/00", "01/01/01"},     {2049, 94, "12/31/49", "01/01/50"},
    {2050, 94, "12/31/50", "01/01/2051"},   {2051, 94, "12/31/2051", "01/01/2052"},
    {2099, 94, "12/31/2099", "01/01/2100"}, {2100, 94, "12/31/2100", "01/01/2101"},
    {2116, 94, "12/31/2116", "01/01/2117"},
};

// Ten seconds apart from 23:59:40 on 31 December: the last two are in the new year.
std::vector<double> NewYearTimes(const YearCase& c) {
    // Time codes count tenths of a second from the start of the base year, so 100 is ten seconds.
    // The third time, 23:59:40 plus 200, is midnight exactly and must already carry the date of 1
    // January.
    const double start = TimeCodeFromFields(23, 59, 40, 0, 12, 31, c.year, c.base);
    return {start, start + 100, start + 200, start + 300};
}

class ExportYears : public ::testing::Test, protected ImporterFixture {
protected:
    ExportYears() : ImporterFixture("column-file", RegisterColumnFileImporter) {
        // Settings left by an earlier test could change what is exported or which columns are
        // read, so both sets start from their defaults.
        ResetSettings();
        SurferImportSettings() = TSurferImportSettings();
    }
    ~ExportYears() override { SurferImportSettings() = TSurferImportSettings(); }

    // Opens the exported text as a column file of positions; the time and date columns are
    // the ones of the first row that hold ':' and '/'. Times in order.
    std::vector<double> OpenedTimes(const std::string& text) {
        std::istringstream rows(text);
        std::string header, first, token;
        // The header is read only to get past it; the columns are recognised by the first data
        // row.
        std::getline(rows, header);
        std::getline(rows, first);
        std::istringstream tokens(first);
        TSurferImportSettings& s = SurferImportSettings();
        // Columns are counted from 0 by splitting at blanks, so a field with a blank inside would
        // move the ones after it. With the order X Y MAG TIME DATE the loop finds time in column 3
        // and date in column 4.
        for (int column = 0; tokens >> token; ++column) {
            if (token.find(':') != std::string::npos) s.iTimeColumn = column;
            if (token.find('/') != std::string::npos) s.iDateColumn = column;
        }
        // Relies on X and Y being the first two columns of the exported rows. They aren't searched
        // for as time and date are.
        s.iXColumn = 0;
        s.iYColumn = 1;
        s.iLoadMode = kSurferPositionsOnly;
        s.iImporterMode = kSurferReadPositions;
        OpenOptions options;
        options.format = ColumnImportChoice{.loadChoice = kSurferPositionsOnly};
        // The refusal message contains this file name, so ExpectYearComesBack has to build its
        // expected text with the same one.
        auto doc = LoadDocument(tmp.Write("export.dat", text), options);
        std::vector<double> times;
        // No document gives an empty list. That is the right result for a refused year, and the
        // caller reports it as a failure for a year that can be held.
        if (!doc) return times;
        const TPositionArray& positions = *doc->m_pPositionArray;
        for (int i = positions.GetLastIndex(); i >= 0; --i) times.push_back(positions.GetTime(i));
        // Sorting makes the comparison independent of the order in which the document stores its
        // positions.
        std::sort(times.begin(), times.end());
        return times;
    }

    void ExpectYearComesBack(const YearCase& c, const std::string& text,
                             std::vector<double> written = {}) {
        // The blank in front makes the match begin at the start of a field. Both dates must be in
        // the text, also for a year that can't be opened again, since writing it is still expected
        // to work.
        EXPECT_NE(std::string::npos, text.find(std::string(" ") + c.lastDay)) << text;
        EXPECT_NE(std::string::npos, text.find(std::string(" ") + c.firstDay)) << text;
        // Most callers export exactly the four times of NewYearTimes and leave this out; the
        // column export passes the times of its own survey.
        if (written.empty()) written = NewYearTimes(c);
        std::sort(written.begin(), written.end());
        // The tests loop over the years, so messages of an earlier one must go before the refusal
        // is looked for.
        messages.Clear();
        const std::vector<double> read = OpenedTimes(text);
        if (!c.Held()) {
            EXPECT_TRUE(read.empty());
            // The first refused line is the first row, after the header.
            const std::size_t start = text.find('\n') + 1;
            // The row is taken without its line end, whether that is CR LF or LF alone, because
            // the message quotes it between quotation marks.
            const std::string row = text.substr(start, text.find_first_of("\r\n", start) - start);
            // The whole message is compared. With four rows written it begins "4 lines of", since
            // a survey before 1994 has none of its rows accepted, those of 1 January 1982
            // included. The range ends in 2129 because 1994 is the first of the 136 years.
            const std::string refused =
                std::to_string(written.size()) + " lines of " +
                (tmp.path() / "export.dat").string() +
                " were left out: they cannot be read whole; the first is line 2 \"" + row +
                "\": its date " + c.lastDay +
                " is outside the years 1994-2129 this file's times can hold.";
            const std::vector<std::string> shown = messages.texts();
            EXPECT_NE(std::find(shown.begin(), shown.end(), refused), shown.end())
                << messages.last();
            return;
        }
        // A failed ASSERT leaves only this function, so the calling test goes on with its next
        // year.
        ASSERT_FALSE(read.empty()) << "not opened: " << messages.last();
        ASSERT_EQ(read.size(), written.size()) << text;
        // Both sides count from 1994 here, so no shift between base years is needed. The tolerance
        // of 0.5 is a twentieth of a second: it allows for rounding in the text, while a date
        // wrong by one day would be off by 864000.
        for (std::size_t i = 0; i < read.size(); ++i) EXPECT_NEAR(read[i], written[i], 0.5) << i;
    }
};

TEST_F(ExportYears, ChannelExportOfATrackAndItsData) {
    for (const YearCase& c : kYears) {
        SCOPED_TRACE(c.year);
        const std::vector<double> t = NewYearTimes(c);
        auto gps = MakeGpsDocument({{1000, 2000, t[0], 1, 1},
                                    {1010, 2000, t[1], 1, 2},
                                    {1020, 2000, t[2], 1, 3},
                                    {1030, 2000, t[3], 1, 4}});
        auto mag = MakeDataDocument(
            {"MAG"}, {{t[0], {50000.1}}, {t[1], {50001.2}}, {t[2], {50002.3}}, {t[3], {50003.4}}});
        // The times are counted from c.base, so both documents must carry it; with another base
        // year the same numbers would mean other dates.
        gps->m_nBaseYear = mag->m_nBaseYear = static_cast<int16_t>(c.base);
        TChannelExportSettings& s = gps->m_pGrid->m_channelExport;
        s.m_aTakingPart = {mag.get()};
        mag->m_bSelectedForExport = 1;
        // Both columns are needed: OpenedTimes finds them by their ':' and '/', and
        // ExpectYearComesBack looks for the dates.
        s.m_bExportTime = s.m_bExportDate = 1;
        const auto path = tmp / "channels.dat";
        SilentProgress progress;
        ASSERT_EQ(1, ExportChannelFiles(*gps, kFormatSurfer, 0, path.string(), progress))
            << messages.last();
        ExpectYearComesBack(c, TempDir::Read(path));
    }
}

TEST_F(ExportYears, PositionExportOfAColumnDocument) {
    for (const YearCase& c : kYears) {
        SCOPED_TRACE(c.year);
        const std::vector<double> t = NewYearTimes(c);
        auto doc = std::make_unique<SurveyDoc>();
        GiveArrays(*doc);
        doc->m_nBaseYear = static_cast<int16_t>(c.base);
        doc->m_bXyzData = 1;
        doc->m_nChannelCount = 2;
        doc->SetChannelNameAndLabel(0, "MAG");
        doc->SetChannelNameAndLabel(1, "Station");
        // One flag for each channel: MAG is exported and Station is not, which agrees with the
        // names listed below.
        doc->m_aChannelExport = {1, 0};
        AddReadings(
            *doc, {{t[0], {100.0, 1}}, {t[1], {101.0, 2}}, {t[2], {102.0, 3}}, {t[3], {103.0, 4}}});
        // Newest first, one reading each.
        for (int i = 0; i < 4; ++i)
            doc->m_pPositionArray->Add(TPosition(0, 0, (30.0 - 10 * i) * 100, 5000.0, 1, 4 - i,
                                                 t[3 - i], i, 1, 1, 0.0f, 0.0f, 0.0));
        // Comes after the positions have been added, as the lines are built from them.
        doc->m_pGrid->BuildLines();
        TChannelExportSettings& s = doc->m_pGrid->m_channelExport;
        s.m_bExportTime = s.m_bExportDate = 1;
        for (const char* name : {"X", "Y", "MAG", "TIME", "DATE"}) s.AddName(name);
        const auto path = tmp / "positions.dat";
        SilentProgress progress;
        ASSERT_EQ(1, ExportPositions(*doc, kFormatSurfer, path.string(), progress))
            << messages.last();
        ExpectYearComesBack(c, TempDir::Read(path));
    }
}

TEST_F(ExportYears, ColumnExportOfASurvey) {
    for (const YearCase& c : kYears) {
        SCOPED_TRACE(c.year);
        SurveyBuilder survey;
        // Two lines of readings a second apart from 23:59:52: the new year comes in line 2.
        survey.StartAt(TimeCodeFromFields(23, 59, 52, 0, 12, 31, c.year, c.base), c.base);
        // The readings start eight seconds before midnight, so the ninth is the first of the new
        // year. With fewer than nine, the date of 1 January would be missing from the text and the
        // check would fail.
        survey.TwoLines();
        TExportSettings& e = survey.doc.m_pGrid->m_export;
        e.m_nSensorType = 2;
        e.m_nColumnMask =
            static_cast<int32_t>(kColumnX | kColumnY | kColumnReading1 | kColumnTime | kColumnDate);
        // The layout number is the same as the sensor type set above; the two have to be changed
        // together.
        e.m_nAllowedMask = AllowedColumnsForLayout(2);
        const auto path = tmp / "columns.dat";
        SilentProgress progress;
        ASSERT_EQ(1, ExportColumnFile(survey.doc, path.string(), kFormatSurfer, progress))
            << messages.last();
        // The builder decides how many readings there are and when, so the expected times are
        // taken from the document instead of NewYearTimes.
        std::vector<double> written;
        const TReadingArray& readings = *survey.doc.m_pReadingArray;
        for (int i = 0; i <= readings.GetLastIndex(); ++i) written.push_back(readings.GetTime(i));
        ExpectYearComesBack(c, TempDir::Read(path), written);
    }
}

TEST_F(ExportYears, ResistivityColumnFileOfALine) {
    for (const YearCase& c : kYears) {
        SCOPED_TRACE(c.year);
        SurveyDoc doc;
        // The document supplies the base year here; the readings come from the separate line data.
        doc.m_nBaseYear = static_cast<int16_t>(c.base);
        ResvLineData data;
        data.time = NewYearTimes(c);
        data.count = static_cast<int>(data.time.size());
        // The vectors run in parallel: entry j of each belongs to reading j, so all of them need
        // count entries.
        for (int j = 0; j < data.count; ++j) {
            data.x.push_back(10.0 * j);
            data.y.push_back(100.0);
            data.nFactor.push_back(1);
            data.rho.push_back(20.0 + j);
            data.lineNumber.push_back(1);
            data.receiver.push_back(0);
            data.rawValue.push_back(50.0);
            data.height.push_back(0);
            data.mark.push_back(j);
        }
        const auto path = tmp / "resistivity.dat";
        SilentProgress progress;
        ASSERT_EQ(1, WriteResvColumnFile(doc, data, path.string(), {}, progress))
            << messages.last();
        ExpectYearComesBack(c, TempDir::Read(path));
    }
}

TEST_F(ExportYears, FieldNotes) {
    for (const YearCase& c : kYears) {
        SCOPED_TRACE(c.year);
        SurveyDoc doc;
        doc.m_nBaseYear = static_cast<int16_t>(c.base);
        doc.m_pFieldNoteArray = std::make_unique<TFieldNoteArray>();
        std::vector<int> chosen;
        for (double time : NewYearTimes(c)) {
            TFieldNote note(1, time, 0, 0, TPause::kNoteTag);
            // A text without blanks, ':' or '/' keeps OpenedTimes from miscounting the columns or
            // taking the note for a time or a date.
            note.SetText("fence");
            // Dividing by 100 puts notes that are ten seconds apart one unit apart in X, so no two
            // share a place.
            note.SetX(1000.0 + time / 100);
            note.SetY(2000.0);
            doc.m_pFieldNoteArray->Add(note);
            // The last index grows by one with each note, so the list becomes 0 to 3 and the
            // export gets all the notes.
            chosen.push_back(doc.m_pFieldNoteArray->GetLastIndex());
        }
        const auto path = tmp / "notes.dat";
        ASSERT_EQ(1, ExportFieldNotes(doc, chosen, path.string())) << messages.last();
        ExpectYearComesBack(c, TempDir::Read(path));
    }
}

}  // namespace
}  // namespace tarvex::test
