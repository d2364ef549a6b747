// A station file as the program saves it opens and saves to the same bytes: every record
// keeps its place, none is lost.
#include <algorithm>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "export/station_save/stn_save.h"
#include "instruments/station/import_430_ascii.h"
#include "instruments/station/station_line_writer.h"
#include "model/containers/field_note_array.h"
#include "model/containers/pause_array.h"
#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/time/time_code.h"
#include "platform/progress.h"
#include "support/build_paths.h"
#include "support/export/survey_builder.h"
#include "support/importer_fixture.h"
#include "support/station/sample_station.h"
#include "support/station/timed_station_lines.h"

namespace tarvex {
namespace {

StationTime StationAt(int second, int hundredths = 0) {
    return {10, 0, second, hundredths, 1, 2, 3};
}

// The lines in the fixed-column form the save writes.
struct Lines : test::TimedStationLines {
    Lines() { text = "99 1 0\r\n"; }
    Lines& Reading(int second) {
        TimedStationLines::Reading(48000 + second, 48001, StationAt(second));
        return *this;
    }
    Lines& Mark(int second, long mark) {
        TimedStationLines::Mark(10, 20 + mark, mark, StationAt(second));
        return *this;
    }
    Lines& Pause(unsigned tag, int second, int hundredths) {
        AppendPauseLine(text, StationLayout::FixedColumns, tag, StationAt(second, hundredths));
        return *this;
    }
    Lines& Note(const char* note, int second) {
        AppendTextLine(text, StationLayout::FixedColumns, kTagFieldNote, note, StationAt(second));
        return *this;
    }
    // A GPS sentence as the magnetometer logs it from its serial port.
    Lines& Gps(int second) {
        const std::string sentence = "$GPGGA,1000" + std::to_string(10 + second) +
                                     ".00,4530.1234,N,07330.5678,W,1,08,0.9,45.0,M,,,,*47";
        const StationSerialFields serial{0, 1};
        AppendTextLine(text, StationLayout::FixedColumns, kTagSerialText, sentence,
                       StationAt(second), &serial);
        return *this;
    }
};

struct RoundTripCase {
    const char* name;
    std::string file;
};
void PrintTo(const RoundTripCase& c, std::ostream* out) { *out << c.name; }

class StnSaveFiles : public ::testing::Test, protected test::ImporterFixture {
protected:
    StnSaveFiles() : ImporterFixture("t430-ascii", RegisterT430AsciiImporter) {}

    // Opens the file as a mapped survey and saves it; the saved bytes.
    std::string OpenAndSave(const std::string& file, const char* name) {
        const auto path = tmp.Write(name, file);
        auto doc = LoadDocument(path, test::StationLoad(kT430HeaderMapped));
        if (!doc) return "not opened: " + messages.last();
        SilentProgress progress;
        const auto saved = tmp / (std::string("saved-") + name);
        if (WriteStnFile(*doc, saved.string(), 0, progress) != 1) return "not saved";
        return test::TempDir::Read(saved);
    }
};

// A note timed before the readings around it, after a mark of a file newest first (each mark
// counting the readings written below it).
std::string EarlyNoteNewestFirst() {
    Lines lines;
    lines.Reading(5);
    lines.readingsSinceMark = 1;
    lines.Mark(4, 1).Note("fence", 0).Reading(3);
    lines.readingsSinceMark = 0;
    return lines.Mark(2, 0).text;
}

class StnSaveRoundTrip : public StnSaveFiles,
                         public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(StnSaveRoundTrip, ASavedFileSavesToItself) {
    const std::string& file = GetParam().file;
    EXPECT_EQ(file, OpenAndSave(file, "in.stn"));
}

INSTANTIATE_TEST_SUITE_P(
    Records, StnSaveRoundTrip,
    ::testing::Values(
        RoundTripCase{"NoteAfterAMarkStaysAfterIt",
                      Lines().Reading(0).Mark(1, 0).Reading(2).Mark(5, 1).Note("fence", 6).text},
        RoundTripCase{"NoteBeforeAMarkStaysBeforeIt",
                      Lines().Reading(0).Mark(1, 0).Reading(2).Note("fence", 3).Mark(5, 1).text},
        RoundTripCase{"PausesAfterTheLastReadingStayAfterIt", Lines()
                                                                  .Mark(1, 0)
                                                                  .Reading(2)
                                                                  .Reading(3)
                                                                  .Pause(kTagPause, 3, 50)
                                                                  .Pause(kTagUnpause, 3, 70)
                                                                  .Mark(5, 1)
                                                                  .text},
        RoundTripCase{"PausesAfterTheOnlyReadingAreKept", Lines()
                                                              .Mark(7, 0)
                                                              .Reading(8)
                                                              .Pause(kTagPause, 8, 50)
                                                              .Pause(kTagUnpause, 8, 70)
                                                              .Mark(10, 1)
                                                              .text},
        RoundTripCase{
            "APauseAfterAMarkStaysAfterIt",
            Lines().Reading(0).Mark(1, 0).Pause(kTagPause, 1, 50).Reading(2).Mark(3, 1).text},
        RoundTripCase{"ASingleMarkAndTheReadingAfterItAreKept", Lines().Mark(7, 0).Reading(8).text},
        RoundTripCase{
            "GpsSentencesBetweenReadingsAreKept",
            Lines().Mark(1, 0).Reading(2).Gps(2).Reading(3).Gps(3).Gps(3).Mark(4, 1).text},
        RoundTripCase{"GpsSentencesBeforeTheFirstReadingAndMar"
                      "kStayFirst",
                      Lines().Gps(0).Gps(0).Mark(1, 0).Gps(1).Reading(2).Mark(3, 1).text},
        RoundTripCase{
            "GpsSentencesAroundAMarkKeepTheirSide",
            Lines().Reading(0).Gps(0).Mark(1, 0).Gps(1).Reading(2).Gps(2).Mark(3, 1).Gps(3).text},
        RoundTripCase{"GpsSentencesAmongPausesAndNotesAreKept", Lines()
                                                                    .Mark(1, 0)
                                                                    .Reading(2)
                                                                    .Pause(kTagPause, 2, 50)
                                                                    .Gps(3)
                                                                    .Pause(kTagUnpause, 3, 70)
                                                                    .Reading(4)
                                                                    .Note("fence", 4)
                                                                    .Gps(5)
                                                                    .Mark(6, 1)
                                                                    .text},
        RoundTripCase{
            "GpsSentencesAfterTheLastReadingAreKept",
            Lines().Reading(0).Mark(1, 0).Reading(2).Mark(3, 1).Reading(4).Gps(5).Gps(6).text},
        RoundTripCase{
            "ReadingsAfterTheLastMarkAreKept",
            Lines().Reading(0).Mark(1, 0).Reading(2).Mark(3, 1).Reading(4).Note("end", 5).text},
        RoundTripCase{"AnEarlyNoteBetweenReadingsStaysThere",
                      Lines().Mark(1, 0).Reading(2).Note("fence", 0).Reading(3).Mark(5, 1).text},
        RoundTripCase{"AnEarlyNoteAfterANewestFirstMarkStaysThere", EarlyNoteNewestFirst()}),
    [](const auto& info) { return std::string(info.param.name); });

// Surveys that run over New Year's Eve of each year save and open with every reading,
// position, note and pause at its own time: two-digit years up to 2050, whole years from
// 2051. The station opener counts time from 1994 (136 years on to 2130): the records of a
// survey before 1994 are refused, with a message naming the file and the first line.
TEST_F(StnSaveFiles, YearsComeBackFrom1999To2116) {
    const struct {
        int year;
        const char* lastDay;
        const char* firstDay;
    } cases[] = {{1999, "12/31/99", "01/01/00"},     {2000, "12/31/00", "01/01/01"},
                 {2049, "12/31/49", "01/01/50"},     {1981, "12/31/81", "01/01/82"},
                 {2050, "12/31/50", "01/01/2051"},   {2051, "12/31/2051", "01/01/2052"},
                 {2099, "12/31/2099", "01/01/2100"}, {2100, "12/31/2100", "01/01/2101"},
                 {2116, "12/31/2116", "01/01/2117"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.year);
        test::SurveyBuilder s;
        const int base = c.year < 1994 ? 81 : 94;
        s.StartAt(TimeCodeFromFields(23, 59, 58, 50, 12, 31, c.year, base), base);
        s.TwoLines();
        const double noteTime = s.doc.m_pReadingArray->GetTime(1);
        TFieldNote note(-1, noteTime, -1, 1, TPause::kNoteTag);
        note.SetText("fence");
        s.doc.m_pFieldNoteArray->Add(note);
        s.doc.m_pPauseArray->Add(TPause(-1, noteTime, -1, 1, TPause::kPauseTag));
        SilentProgress progress;
        const auto path = tmp / ("year" + std::to_string(c.year) + ".stn");
        ASSERT_EQ(1, WriteStnFile(s.doc, path.string(), 0, progress));
        const std::string text = test::TempDir::Read(path);
        EXPECT_NE(std::string::npos, text.find(std::string(" ") + c.lastDay + " ")) << text;
        EXPECT_NE(std::string::npos, text.find(std::string(" ") + c.firstDay + " ")) << text;

        messages.Clear();
        const auto doc = LoadDocument(path, test::StationLoad(kT430HeaderMapped));
        if (base != 94) {
            const std::vector<std::string> shown = messages.texts();
            const auto named = std::find_if(shown.begin(), shown.end(), [&](const std::string& m) {
                return m.find(" of " + path.string() + " ") != std::string::npos &&
                       m.find(": its date 12/31/81 is outside the years 1994-2129") !=
                           std::string::npos;
            });
            EXPECT_NE(named, shown.end()) << messages.last();
            if (doc) {
                EXPECT_EQ(doc->m_pReadingArray->GetLastIndex(), -1);
            }
            continue;
        }
        ASSERT_TRUE(doc) << messages.last();
        ASSERT_EQ(doc->m_nBaseYear, 94);
        const TReadingArray& readings = *doc->m_pReadingArray;
        ASSERT_EQ(readings.GetLastIndex(), s.doc.m_pReadingArray->GetLastIndex());
        for (int i = 0; i <= readings.GetLastIndex(); ++i)
            EXPECT_NEAR(readings.GetTime(i), s.doc.m_pReadingArray->GetTime(i), 0.05) << i;
        // Marks without their own time take the reading's before them: only their count.
        EXPECT_EQ(doc->m_pPositionArray->GetLastIndex(), s.doc.m_pPositionArray->GetLastIndex());
        ASSERT_EQ(doc->m_pFieldNoteArray->GetLastIndex(), 0);
        EXPECT_NEAR(doc->m_pFieldNoteArray->GetAt(0).GetTime(), noteTime, 0.05);
        ASSERT_EQ(doc->m_pPauseArray->GetLastIndex(), 0);
        EXPECT_NEAR(doc->m_pPauseArray->GetAt(0).GetTime(), noteTime, 0.05);
    }
}

// The sample holds every kind of record the reader keeps; from the first save on, saving
// what was saved gives the same bytes, and the line geometry does not move.
TEST_F(StnSaveFiles, TheSampleSavesTheSameEveryTime) {
    const std::string first = OpenAndSave(test::SampleStationFile(), "sample.stn");
    ASSERT_NE(std::string::npos,
              first.find("33  TRSV      1.500      2.000     10.000      5.000 10:00:07.50"))
        << first;
    // The note logged after the second mark stays after it.
    EXPECT_NE(std::string::npos, first.find("  0\r\n33 Fence: crossing")) << first;
    const std::string second = OpenAndSave(first, "first.stn");
    EXPECT_EQ(first, second);
    EXPECT_EQ(second, OpenAndSave(second, "second.stn"));
}

// What opens survives any number of saves: a file newest first whose newest mark has no time
// of its own, a damaged mark or reading (refused at the open), a geometry note after a damaged
// mark and a note whose text begins with TRSV keep their times, notes and sample interval.
TEST_F(StnSaveFiles, DamagedAndNewestFirstFilesSaveTheSameEveryTime) {
    const std::string console =
        test::TempDir::Read(test::TestSourceFolder() / "unspool/golden/sample.console.stn");
    ASSERT_FALSE(console.empty());
    const struct {
        const char* what;
        std::string file;
        std::vector<std::string> kept;  // texts every save holds
    } files[] = {
        {"newest first, its newest mark untimed",
         "99 1 0\r\n" + console,
         {"99 1 0 1\r\n", "3      1240.000     -980.000 08:01:05.00 06/15/03",
          "3      1235.560     -987.000 08:01:04.00 06/15/03", "33  TRSV      2.500"}},
        {"an untimed mark alone, and a note that begins with TRSV",
         "99 1 0\r\n3 .0 40 10:00:09.50 01/02/03 0 1 1 0\r\n"
         "33 TRSV 0 .0.0010:00:07.5 01/02/03\r\n",
         {"40.000 10:00:09.50 01/02/03", "33 TRSV 0 .0.0 10:00:07.50 01/02/03"}},
        {"a geometry note after a mark whose Y cannot be read",
         "99 1 1 0.5\r\n3  1240.00 -980.00 10:00:02.00 01/02/03 1 1 101 4\r\n"
         "0 48000.000 48001.000 10:00:01.00 01/02/03 0\r\n"
         "3 1234.56 x 10:00:00.00 01/02/03 0 1 100 4\r\n"
         "33 TRSV 2.5 5 1 10.25 09:59:59.50 01/02/03\r\n",
         {"1240.000     -980.000 10:00:02.00", "33  TRSV      2.500"}},
        {"a damaged mark and a cut reading",
         "99 1 1 0.5\r\n3 1234.56 x 10:00:02.00 01/02/03 0 1 1 4\r\n"
         "0 48000.000 48001.000 10:00:0\r\n0 48000.000 48001.000 10:00:01.00 01/02/03 0\r\n"
         "3  1234.56 -987.65 10:00:00.00 01/02/03 0 1 100 4\r\n",
         {"10:00:01.00 01/02/03", "1234.560     -987.650 10:00:00.00 01/02/03"}},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.what);
        const std::string first = OpenAndSave(f.file, "in.stn");
        for (const std::string& text : f.kept)
            EXPECT_NE(first.find(text), std::string::npos) << first;
        EXPECT_EQ(first.find("01/01/94"), std::string::npos) << first;
        const std::string second = OpenAndSave(first, "first.stn");
        EXPECT_EQ(first, second);
        EXPECT_EQ(second, OpenAndSave(second, "second.stn"));
    }
}

// The marks and readings of a station file as its lines give them, in file order: a mark by
// line, mark, time, date and reading count, a reading by its values, time and date.
std::vector<std::string> StationRecords(const std::string& file) {
    std::vector<std::string> records;
    std::istringstream lines(file);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string tag, a, b, time, date, count, lineNumber, mark;
        fields >> tag >> a >> b >> time >> date >> count >> lineNumber >> mark;
        if (tag == "3")
            records.push_back("mark " + lineNumber + "/" + mark + " " + time + " " + date +
                              " after " + count);
        else if (tag == "0")
            records.push_back("reading " + std::to_string(std::stod(a)) + " " +
                              std::to_string(std::stod(b)) + " " + time + " " + date);
    }
    return records;
}

// Files newest first, as the instrument writes them and the program saves them, oldest first
// or in neither order: open, save, reopen and save give two equal saves holding every reading
// of the file and every mark with its reading count (the readings recorded before it since the
// mark before it in time) and its time (a mark without a time of its own takes the reading's
// read just before it, newest first the one written above it; the file's first record keeps
// the time written with it). A mark whose seconds are 60 is refused and told at the open.
TEST_F(StnSaveFiles, FilesInAnyOrderKeepEveryMarksTimeAndReadingCount) {
    const std::string console =
        test::TempDir::Read(test::TestSourceFolder() / "unspool/golden/sample.console.stn");
    ASSERT_FALSE(console.empty());
    const std::vector<std::string> consoleMarks = {"mark 11/200 08:01:05.00 06/15/03 after 1",
                                                   "mark 10/101 08:01:04.00 06/15/03 after 4",
                                                   "mark 10/100 08:00:00.00 06/15/03 after 0"};
    // The console's lines oldest first, and in neither order: its older part, then the newer.
    std::vector<std::string> lines;
    std::istringstream consoleLines(console);
    for (std::string line; std::getline(consoleLines, line);) lines.push_back(line + "\n");
    std::string oldestFirst = "99 1 0\r\n", neitherOrder = "99 1 0\r\n";
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) oldestFirst += *line;
    for (std::size_t k = 2; k < lines.size() + 2; ++k) neitherOrder += lines[k % lines.size()];
    const struct {
        const char* what;
        std::string file;
        std::vector<std::string> marks;  // in file order
        std::string told;                // a text of the open's one message, or none
    } files[] = {
        {"the console's sample", console, consoleMarks, ""},
        {"the console's sample oldest first",
         oldestFirst,
         {"mark 10/100 08:00:00.00 06/15/03 after 0", "mark 10/101 08:01:02.00 06/15/03 after 4",
          "mark 11/200 08:01:04.00 06/15/03 after 1"},
         ""},
        // The first record keeps its own time; the mark after the older part takes the time of
        // the reading read before it.
        {"the console's sample in neither order",
         neitherOrder,
         {"mark 10/101 08:01:03.00 06/15/03 after 0", "mark 10/100 08:00:00.00 06/15/03 after 4",
          "mark 11/200 08:00:01.00 06/15/03 after 0"},
         ""},
        {"the console's sample with a header", "99 1 0\r\n" + console, consoleMarks, ""},
        {"marks without their own time",
         "99 1 0\r\n"
         "3       1240.00      -980.00 10:00:02.00 01/02/03          1           1         102   "
         "0\r\n"
         "0   48001.500  48000.750 10:00:01.50 01/02/03   0\r\n"
         "3       1240.00      -980.00 10:00:01.20 01/02/03          2           1         101   "
         "0\r\n"
         "0   48001.000  48000.500 10:00:01.00 01/02/03   0\r\n"
         "0   48000.500  48000.250 10:00:00.50 01/02/03   0\r\n"
         "3       1234.56      -987.65 10:00:00.00 01/02/03          0           1         100   "
         "0\r\n",
         {"mark 1/102 10:00:02.00 01/02/03 after 1", "mark 1/101 10:00:01.50 01/02/03 after 2",
          "mark 1/100 10:00:00.50 01/02/03 after 0"},
         ""},
        {"the last mark at seconds 60 after one reading",
         "99 1 0\r\n"
         "3       1240.00      -980.00 10:00:60.00 01/02/03          1           1         101   "
         "4\r\n"
         "0   48001.500  48000.750 10:00:01.50 01/02/03   0\r\n"
         "3       1234.56      -987.65 10:00:00.00 01/02/03          0           1         100   "
         "4\r\n",
         {"mark 1/100 10:00:00.00 01/02/03 after 0"},
         "its seconds 60 are outside 0-59"},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.what);
        messages.Clear();
        const std::string first = OpenAndSave(f.file, "in.stn");
        if (f.told.empty()) {
            EXPECT_TRUE(messages.texts().empty()) << messages.last();
        } else {
            ASSERT_EQ(messages.texts().size(), 1u);
            EXPECT_NE(messages.texts()[0].find(f.told), std::string::npos) << messages.last();
        }
        const std::string second = OpenAndSave(first, "first.stn");
        EXPECT_EQ(first, second);
        std::vector<std::string> marks, readings, inputReadings;
        for (const std::string& record : StationRecords(first))
            (record.rfind("mark", 0) == 0 ? marks : readings).push_back(record);
        for (const std::string& record : StationRecords(f.file))
            if (record.rfind("reading", 0) == 0) inputReadings.push_back(record);
        EXPECT_EQ(marks, f.marks) << first;
        EXPECT_EQ(readings, inputReadings) << first;
    }
}

}  // namespace
}  // namespace tarvex
