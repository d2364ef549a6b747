// Column files opened through the document loader: positions and data.
#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "import/surfer/column_file_load.h"
#include "import/surfer/import_surfer.h"
#include "import/surfer/surfer_import_settings.h"
#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/containers/sensor_array.h"
#include "model/document/document_registry.h"
#include "model/document/run_session.h"
#include "model/document/survey_doc.h"
#include "model/load/document_load.h"
#include "model/time/time_code.h"
#include "platform/import_progress.h"
#include "platform/progress.h"
#include "settings/settings.h"
#include "support/importer_fixture.h"
#include "support/line_ends.h"
#include "support/real_fixtures.h"
#include "support/scripted_messages.h"

namespace tarvex::test {
namespace {

// Imports small column files and checks the document that results: times, coordinates, lines,
// flags and the messages shown. Most tests fill the shared import settings first and then call
// Open, which adds the two modes, writes the text to a temporary file and sends it through
// LoadDocument. Records come back newest first, so index 0 is the latest row and GetLastIndex is
// one less than the count. Messages and line reports collect in the fixture and are compared after
// the load. Two tests drive CImportSurfer directly, and the ColumnImport tests run once with LF
// and once with CRLF line ends.
constexpr double kStart = 5000000.0;

class ColumnImport : public ::testing::TestWithParam<bool>, protected ImporterFixture {
protected:
    // The import settings are shared by the whole process, so they are put back to their defaults
    // before a test picks its columns.
    ColumnImport() : ImporterFixture("column-file", RegisterColumnFileImporter) {
        SurferImportSettings() = TSurferImportSettings();
        // Files without time stamps get their times from this value, rising by one a row. The
        // lon/lat test relies on it: four rows run from kStart to kStart + 3.
        SurferDefaultStart() = kStart;
    }
    // Column choices made by a test would otherwise still be in force for the next user of the
    // shared settings.
    ~ColumnImport() override { SurferImportSettings() = TSurferImportSettings(); }
    // Opens text (with the test's line ends) as a column file in the given load mode.
    std::unique_ptr<SurveyDoc> Open(const std::string& text, int loadMode) {
        // This is a reference to the shared settings, not a copy. Open overwrites just the two
        // modes, so columns, channels and flags have to be set before the call.
        TSurferImportSettings& s = SurferImportSettings();
        s.iLoadMode = loadMode;
        // The load mode is what the user picks, and the importer mode is what one pass over the
        // file reads. Modes up to kSurferPositionsOnly read positions, the base-station mode has
        // its own reader, and the rest read data.
        s.iImporterMode = loadMode <= kSurferPositionsOnly ? kSurferReadPositions
                          : loadMode == kSurferBaseStation ? kSurferReadBaseStation
                                                           : kSurferReadData;
        OpenOptions options;
        // The degree and line choices travel a second time in the open options. They are taken
        // from the settings here so that the two cannot disagree.
        options.format = ColumnImportChoice{loadMode, s.bLonLat != 0, s.bUseLines != 0};
        // The file name is the same on each call, and tests that compare whole messages build the
        // expected path from it.
        return LoadDocument(tmp.Write("survey.dat", GetParam() ? WithCrlf(text) : text), options);
    }
};

// Rows stand oldest first, the reverse of how the document holds them. Dates are month/day/year,
// so 05/12/10 is 12 May 2010.
constexpr const char* kColumnPositions =
    "X Y TIME DATE LINE\n"
    "500000.0 4500000.0 10:00:00.00 05/12/10 1\n"
    "500001.0 4500000.0 10:00:01.00 05/12/10 1\n"
    "500001.0 4500010.0 10:00:02.00 05/12/10 2\n"
    "500000.0 4500010.0 10:00:03.00 05/12/10 2\n";

// Column indexes count from 0, while the channel entries in astrChannels begin with a number
// counted from 1. With these five columns at 0 to 4, a following MAG column is therefore "6: MAG".
void SetPositionColumns(TSurferImportSettings& s) {
    s.iXColumn = 0;
    s.iYColumn = 1;
    s.iTimeColumn = 2;
    s.iDateColumn = 3;
    s.iLineColumn = 4;
}

TEST_P(ColumnImport, ProjectedPositionsNewestFirstWithTheirLines) {
    SetPositionColumns(SurferImportSettings());
    auto doc = Open(kColumnPositions, kSurferPositionsOnly);
    ASSERT_NE(doc, nullptr) << messages.last();
    const TPositionArray& p = *doc->m_pPositionArray;
    ASSERT_EQ(p.GetLastIndex(), 3);
    // Projected coordinates are held in hundredths: 500000.0 in the file becomes 50000000.0, and
    // the Y of the last row, 4500010.0, becomes 450001000.0.
    EXPECT_EQ(p.GetX(0), 50000000.0);
    EXPECT_EQ(p.GetY(0), 450001000.0);
    EXPECT_EQ(p.GetLine(0), 2);
    EXPECT_EQ(p.GetLine(3), 1);
    EXPECT_EQ(p.GetX(3), 50000000.0);
    // Time codes count tenths of a second, so the three seconds between the first and last rows
    // give 30.
    EXPECT_EQ(p.GetTime(0) - p.GetTime(3), 30.0);
    // The month argument counts from 0, so 4 stands for May.
    EXPECT_EQ(p.GetTime(3), TimeCodeFromDate(10, 4, 12, 10, 0, 0, 94));
    // The file has no column for quality or HDOP, so these two are values the import fills in by
    // itself.
    EXPECT_EQ(p.GetGpsQuality(0), 2);
    EXPECT_FLOAT_EQ(p.GetHdop(0), 2.0f);
    EXPECT_EQ(doc->m_nChannelCount, 3);
    EXPECT_STREQ(doc->m_aChannelNames[2], "LINE");
}

// What the importer told its progress; Cancel is pressed at the first poll.
std::string g_progressTitle;
// The loader receives this object through a unique_ptr and may destroy it before the test looks,
// which is why the title is kept in a global instead of a member.
class CancellingProgress final : public IProgress {
public:
    void SetTitle(const std::string& title) override { g_progressTitle = title; }
    int SetRange(int, int) override { return 1; }
    int SetStep(int) override { return 0; }
    int SetPos(int) override { return 0; }
    int OffsetPos(int) override { return 0; }
    int StepIt() override { return 0; }
    void SetStatus(const std::string&) override {}
    void SetInfoText1(const std::string&) override {}
    void SetInfoText2(const std::string&) override {}
    void SetByteCountText(const std::string&) override {}
    bool CheckCancel() override { return true; }
};

// The importer's progress comes from the installed maker (the desktop's window); Cancel
// there, confirmed, ends the load with nothing opened.
TEST_P(ColumnImport, ProgressFromTheInstalledMakerAndItsCancel) {
    // The maker is installed for the whole process and has to be in place before Open, because the
    // importer asks it for its progress during the load.
    SetImportProgressMaker(
        []() -> std::unique_ptr<IProgress> { return std::make_unique<CancellingProgress>(); });
    SetPositionColumns(SurferImportSettings());
    std::string text = "X Y TIME DATE LINE\n";
    // The rows can all be alike, since nothing is opened. There are many of them so that the
    // importer has a chance to poll for Cancel while it still has rows to read.
    for (int i = 0; i < 450; ++i) text += "500000.0 4500000.0 10:00:00.00 05/12/10 1\n";
    // The answer is queued ahead of the load because the question comes up inside Open.
    messages.Answer(MsgAnswer::Yes);  // "Are you sure you want to Cancel?"
    EXPECT_EQ(Open(text, kSurferPositionsOnly), nullptr);
    // With this maker left installed, later loads in the same process would also find Cancel
    // pressed.
    SetImportProgressMaker(nullptr);
    EXPECT_EQ(g_progressTitle, "Loading SURFER file: positions");
    EXPECT_TRUE(messages.Saw("Are you sure you want to Cancel?"));
}

TEST_P(ColumnImport, LonLatWithoutTimeStampsSplitByDistanceFromLineZero) {
    TSurferImportSettings& s = SurferImportSettings();
    s.bLonLat = 1;
    s.bNoTimeStamps = 1;
    s.bSplitByDistance = 1;
    s.dSplitDistance = 1000.0;
    // No header: a western longitude on the first line is data.
    auto doc = Open("-71.0 45.0\n-71.0 45.001\n-71.0 45.1\n-71.0 45.101\n", kSurferPositionsOnly);
    ASSERT_NE(doc, nullptr) << messages.last();
    const TPositionArray& p = *doc->m_pPositionArray;
    ASSERT_EQ(p.GetLastIndex(), 3);
    // Times start + n rise, so the array is reversed: index 3 is the first row.
    EXPECT_EQ(p.GetTime(3), kStart);
    EXPECT_EQ(p.GetTime(0), kStart + 3);
    // Degrees are held in units of one ten-millionth, not in the hundredths used for projected
    // coordinates: -71.0 becomes -710000000.
    EXPECT_EQ(p.GetX(3), -710000000.0);
    EXPECT_EQ(p.GetY(3), 450000000.0);
    EXPECT_EQ(p.GetLine(3), 0);
    EXPECT_EQ(p.GetLine(2), 0);
    EXPECT_EQ(p.GetLine(1), 1);
    EXPECT_EQ(p.GetLine(0), 1);
}

// A line token beyond the int range is capped at its end; the next line, counted on from
// there, stays at that end instead of overflowing.
TEST_P(ColumnImport, LineNumbersCountedOnFromAHugeTokenStopAtTheIntEnd) {
    // Both texts start with a token above 2147483647 and then force a new line number. "B" holds
    // no number, so its line is counted on from the last one; in the other text the rows lie 5000
    // apart, past the split distance of 1000.
    const struct {
        const char* name;
        const char* text;
        bool split;
    } cases[] = {
        {"a named line follows", "0.0 0.0 99999999999\n0.0 1.0 B\n", false},
        {"split by distance", "0.0 0.0 99999999999\n0.0 5000.0 99999999999\n", true},
    };
    for (const auto& c : cases) {
        TSurferImportSettings& s = SurferImportSettings();
        // The settings are shared, so each case starts from defaults and takes nothing over from
        // the case before.
        s = TSurferImportSettings();
        s.iXColumn = 0;
        s.iYColumn = 1;
        s.iLineColumn = 2;
        s.bNoTimeStamps = 1;
        s.bSplitByDistance = c.split ? 1 : 0;
        s.dSplitDistance = 1000.0;
        auto doc = Open(c.text, kSurferPositionsOnly);
        ASSERT_NE(doc, nullptr) << c.name << ": " << messages.last();
        const TPositionArray& p = *doc->m_pPositionArray;
        ASSERT_EQ(p.GetLastIndex(), 1) << c.name;
        // Index 0 is the second row, whose number was counted on, and index 1 is the row with the
        // capped token.
        EXPECT_EQ(p.GetLine(0), std::numeric_limits<int>::max()) << c.name;
        EXPECT_EQ(p.GetLine(1), std::numeric_limits<int>::max()) << c.name;
    }
}

// In the row "3,,8" the Y field is empty. The row is dropped, and the 8 does not slide into the
// place of Y, so the marks left are 9 and 7, newest first.
TEST_P(ColumnImport, EmptyCommaFieldEndsThePositionLine) {
    SurferImportSettings().bNoTimeStamps = 1;
    SurferImportSettings().iMarkColumn = 2;
    auto doc = Open("X,Y,M\n1,2,7\n3,,8\n4,5,9\n", kSurferPositionsOnly);
    ASSERT_NE(doc, nullptr) << messages.last();
    const TPositionArray& p = *doc->m_pPositionArray;
    ASSERT_EQ(p.GetLastIndex(), 1);
    EXPECT_EQ(p.GetMark(0), 9);
    EXPECT_EQ(p.GetMark(1), 7);
    EXPECT_EQ(doc->m_nChannelCount, 4);
    EXPECT_STREQ(doc->m_aChannelNames[3], "MARK");
}

TEST_P(ColumnImport, BadDatesWarnOnceAndAreSkipped) {
    SetPositionColumns(SurferImportSettings());
    auto doc = Open("1 2 10:00:00 05/12/10 1\n1 2 10:00:00 05/40/10 1\n1 2 25:00:00 05/12/10 1\n",
                    kSurferPositionsOnly);
    ASSERT_NE(doc, nullptr) << messages.last();
    EXPECT_EQ(doc->m_pPositionArray->GetLastIndex(), 0);
    // The whole list of messages is compared, so an extra message fails the test just as a missing
    // one does.
    EXPECT_EQ(messages.texts(),
              std::vector<std::string>{
                  "2 lines of " + (tmp / "survey.dat").string() +
                  " were left out: they cannot be read whole; the first is line 2 \"1 2 10:00:00 "
                  "05/40/10 1\": its date or time cannot be read (dates month/day/year, times "
                  "hour:min:sec.ms)."});
}

// One-fault variants of a column file: a value that is not a number is flagged and told, a
// row whose position or time cannot be read, or which was cut, is refused and told.
TEST_P(ColumnImport, DamagedFieldsAreFlaggedOrRefusedAndTold) {
    const std::string blanks = "X Y TIME DATE LINE MAG\n";
    const std::string commas = "X,Y,TIME,DATE,LINE,MAG\n";
    const std::string first = "500000.0 4500000.0 10:00:00.00 05/12/10 1 51000.5\n";
    const std::string last = "500002.0 4500000.0 10:00:02.00 05/12/10 1 51002.5\n";
    // This row stops before its MAG and has no line end, so that each case can add its own damage.
    // For the bad X, substr(8) cuts off the eight characters of "500001.0" and "nan" takes their
    // place.
    const std::string second = "500001.0 4500000.0 10:00:01.00 05/12/10 1";
    // Turns the blank-separated rows into CSV, so the same row texts serve both layouts.
    auto csv = [](std::string row) {
        for (char& c : row)
            if (c == ' ') c = ',';
        return row;
    };
    const std::string kFlagged =
        " holds a value that is not a number: it is flagged; the first is ";
    const std::string kRefused = " was left out: it cannot be read whole; the first is ";
    // Two cases differ by a single comma. A row ending in "1," has all six fields with an empty
    // MAG, so it is kept and flagged; a row ending in "1" has five of six and is refused as cut. A
    // refused row leaves two of the three rows, a flagged one leaves all three.
    const struct {
        const char* name;
        std::string text;
        int loadMode;
        int kept;
        bool middleFlagged;  // the second row kept, its MAG flagged
        std::string told;    // after "1 line of <file>"
    } cases[] = {
        {"MAG NaN", blanks + first + second + " NaN\n" + last, kSurferDataOnly, 3, true,
         kFlagged + "line 3 \"" + second + " NaN\": its MAG \"NaN\" is not a number."},
        {"MAG empty in a CSV", csv(commas + first + second + ",\n" + last), kSurferDataOnly, 3,
         true, kFlagged + "line 3 \"" + csv(second) + ",\": its MAG is empty."},
        {"decimal comma", blanks + first + second + " 50105,5\n" + last, kSurferDataOnly, 3, true,
         kFlagged + "line 3 \"" + second + " 50105,5\": its MAG \"50105,5\" is not a number."},
        {"X nan", blanks + first + "nan" + second.substr(8) + " 51001.5\n" + last,
         kSurferPositionsOnly, 2, false,
         kRefused + "line 3 \"nan" + second.substr(8) +
             " 51001.5\": its X \"nan\" is not a number."},
        {"cut mid-record", blanks + first + "500001.0 4500000.0 10:00:0\n" + last, kSurferDataOnly,
         2, false,
         kRefused + "line 3 \"500001.0 4500000.0 10:00:0\": it is cut: it has 3 of its 6 fields."},
        {"short of its last field", blanks + first + second + "\n" + last, kSurferDataOnly, 2,
         false, kRefused + "line 3 \"" + second + "\": it is cut: it has 5 of its 6 fields."},
        {"last row cut in its time", blanks + first + last + "500003.0 4500000.0 10:00:0",
         kSurferDataOnly, 2, false,
         kRefused + "line 4 \"500003.0 4500000.0 10:00:0\": it is cut: it has 3 of its 6 fields."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The message list is compared whole at the end of each case, so texts from the case
        // before have to go first.
        messages.Clear();
        TSurferImportSettings& s = SurferImportSettings();
        s = TSurferImportSettings();
        SetPositionColumns(s);
        s.astrChannels = {"6: MAG"};
        auto doc = Open(c.text, c.loadMode);
        ASSERT_NE(doc, nullptr) << messages.last();
        if (c.loadMode == kSurferPositionsOnly) {
            const TPositionArray& p = *doc->m_pPositionArray;
            ASSERT_EQ(p.GetLastIndex() + 1, c.kept);
            for (int i = 0; i < c.kept; ++i) EXPECT_NE(p.GetX(i), 0.0);
        } else {
            const TReadingArray& r = *doc->m_pReadingArray;
            ASSERT_EQ(r.GetLastIndex() + 1, c.kept);
            for (int i = 0; i < c.kept; ++i) {
                // With three rows kept, the damaged one is in the middle and has index 1 whether
                // counted from the oldest or the newest.
                const bool flagged = c.middleFlagged && i == 1;
                EXPECT_EQ(r.GetValueFlag(i, 0), flagged ? 1 : 0) << i;
                if (!flagged) {
                    // Readings are held in thousandths: 51000.5 becomes 51000500, just above the
                    // bound. A flagged reading is left out of this check because it carries no
                    // usable number.
                    EXPECT_GT(r.GetValue(i, 0), 51000000.0) << i;
                }
            }
        }
        EXPECT_EQ(messages.texts(),
                  std::vector<std::string>{"1 line of " + (tmp / "survey.dat").string() + c.told});
    }
}

// The last row of a date-first CSV cut inside its time, with no line end after it.
TEST_P(ColumnImport, LastRowCutInsideItsTimeIsRefusedAndTold) {
    TSurferImportSettings& s = SurferImportSettings();
    s.iDateColumn = 0;
    s.iTimeColumn = 1;
    s.bUseLines = 0;
    s.astrChannels = {"3: MAG"};
    auto doc =
        Open("DATE,TIME,MAG\n12/03/2024,14:05:29,51000.5\n12/03/2024,14:05:3", kSurferDataOnly);
    ASSERT_NE(doc, nullptr) << messages.last();
    EXPECT_EQ(doc->m_pReadingArray->GetLastIndex(), 0);
    EXPECT_EQ(messages.texts(),
              std::vector<std::string>{"1 line of " + (tmp / "survey.dat").string() +
                                       " was left out: it cannot be read whole; the first is "
                                       "line 3 \"12/03/2024,14:05:3\": it is cut: it has 2 of "
                                       "its 3 fields."});
}

// Two rows carry faults: the second has quoted text in place of MAG, and the last ends before
// GRAD. The lines have names, not numbers.
constexpr const char* kDataWithLines =
    "TIME,DATE,LINE,MAG,GRAD\n"
    "10:00:00,05/12/10,L1,51000.5,1.5\n"
    "10:00:01,05/12/10,L1,\"N A\",1.6\n"
    "10:00:02,05/12/10,L2,51002.0,1.7\n"
    "10:00:03,05/12/10,L2,51003.0\n";

TEST_P(ColumnImport, DataReadingsFlaggedValuesLineTextsAndCopyNames) {
    TSurferImportSettings& s = SurferImportSettings();
    s.iTimeColumn = 0;
    s.iDateColumn = 1;
    s.iLineColumn = 2;
    s.astrChannels = {"4: MAG", "5: GRAD"};
    auto doc = Open(kDataWithLines, kSurferDataOnly);
    ASSERT_NE(doc, nullptr) << messages.last();
    const TReadingArray& r = *doc->m_pReadingArray;
    ASSERT_EQ(r.GetLastIndex(), 3);
    // Newest first.
    EXPECT_EQ(r.GetValue(0, 0), 51003000.0);
    // The last row is kept for its MAG, and only the missing GRAD is flagged.
    EXPECT_EQ(r.GetValueFlag(0, 1), 1);  // short line: GRAD missing
    EXPECT_EQ(r.GetValueFlag(2, 0), 1);  // quoted text
    EXPECT_EQ(r.GetValue(2, 1), 1600.0);
    EXPECT_EQ(r.GetValue(3, 0), 51000500.0);
    EXPECT_EQ(r.GetValueFlag(3, 0), 0);
    EXPECT_EQ(doc->m_nChannelCount, 2);
    EXPECT_STREQ(doc->m_aChannelNames[0], "MAG");
    EXPECT_STREQ(doc->m_aChannelNames[1], "GRAD");
    // The names of the copies follow the channels but are not counted in m_nChannelCount: with two
    // channels, they stand at indexes 2 and 3.
    EXPECT_STREQ(doc->m_aChannelNames[2], "DUL_MAG");
    EXPECT_STREQ(doc->m_aChannelNames[3], "DUL_GRAD");
    const std::vector<std::string> expected = {
        "START LINE L1 0.00  05/12/10 10:00:00",
        "STOP LINE L1 0.00  05/12/10 10:00:01",
        "START LINE L2 0.00  05/12/10 10:00:02",
        "STOP LINE L2 0.00  05/12/10 10:00:03",
    };
    EXPECT_EQ(lastReport.lineTexts, expected);
}

// Two days' exports joined as they come, each day newest first (the file runs down, jumps up
// and runs down again), or in any other order of the days and rows: the documents hold every
// record newest first, and each line starts at its oldest row and stops at its newest.
TEST_P(ColumnImport, RowsInAnyOrderAreHeldNewestFirst) {
    // Row k of day d (1, 2) at 10:00:0k, X = 10 d + k, on line d.
    const auto row = [](int day, int k) {
        // As an example, day 1 and k = 2 give "12 0 10:00:02 05/12/10 1 48012". X and MAG both
        // encode the day and the row, so a misplaced record shows in its values.
        return std::to_string(10 * day + k) + " 0 10:00:0" + std::to_string(k) + " 05/1" +
               std::to_string(day + 1) + "/10 " + std::to_string(day) + " " +
               std::to_string(48000 + 10 * day + k) + "\n";
    };
    const auto rows = [&row](int day, bool newestFirst) {
        std::string text;
        for (int k = 0; k < 3; ++k) text += row(day, newestFirst ? 2 - k : k);
        return text;
    };
    const struct {
        const char* what;
        std::string rows;
    } cases[] = {
        {"days joined, each newest first", rows(1, true) + rows(2, true)},
        {"newest first", rows(2, true) + rows(1, true)},
        {"oldest first", rows(1, false) + rows(2, false)},
        {"days joined, each oldest first", rows(2, false) + rows(1, false)},
        {"one day each way", rows(1, false) + rows(2, true)},
    };
    TSurferImportSettings& s = SurferImportSettings();
    SetPositionColumns(s);
    s.bUseLines = 1;
    s.astrChannels = {"6: MAG"};
    const std::vector<std::string> lines = {
        "START LINE 1 0.00  05/12/10 10:00:00", "STOP LINE 1 0.00  05/12/10 10:00:02",
        "START LINE 2 0.00  05/13/10 10:00:00", "STOP LINE 2 0.00  05/13/10 10:00:02"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text = "X Y TIME DATE LINE MAG\n" + c.rows;
        // Positions and readings come from separate loads of the same text, so the order is
        // checked in both kinds of document.
        auto track = Open(text, kSurferPositionsOnly);
        ASSERT_NE(track, nullptr) << messages.last();
        const TPositionArray& p = *track->m_pPositionArray;
        ASSERT_EQ(p.GetLastIndex(), 5);
        auto data = Open(text, kSurferDataOnly);
        ASSERT_NE(data, nullptr) << messages.last();
        const TReadingArray& r = *data->m_pReadingArray;
        ASSERT_EQ(r.GetLastIndex(), 5);
        for (int i = 0; i < 6; ++i) {
            // Turns an index into the day and row expected there. For i = 4, the day is 2 - 1 = 1
            // and k is 2 - 1 = 1, so X is 100 * 11 = 1100 and MAG is 1000 * 48011.
            const int day = 2 - i / 3, k = 2 - i % 3;  // newest first
            EXPECT_EQ(p.GetX(i), 100.0 * (10 * day + k)) << i;
            EXPECT_EQ(p.GetLine(i), day) << i;
            EXPECT_EQ(r.GetValue(i, 0), 1000.0 * (48000 + 10 * day + k)) << i;
            if (i > 0) {
                // The comparison is strict, so a record held twice would fail here as well as one
                // out of order.
                EXPECT_LT(p.GetTime(i), p.GetTime(i - 1)) << i;
                EXPECT_LT(r.GetTime(i), r.GetTime(i - 1)) << i;
            }
        }
        EXPECT_EQ(lastReport.lineTexts, lines);
    }
}

// "Positions & Data" opens the file twice; the second document holds the readings and must
// never be taken for the GPS track, whichever of the two the loader looks at first.
TEST_P(ColumnImport, DataDocumentOfPositionsAndDataIsNotTheGpsDocument) {
    TSurferImportSettings& s = SurferImportSettings();
    s.iTimeColumn = 0;
    s.iDateColumn = 1;
    s.iLineColumn = 2;
    s.astrChannels = {"4: MAG"};
    s.iLoadMode = kSurferPositionsAndData;
    // The load mode names both kinds, but this pass reads the readings, so the importer mode is
    // set to data by hand.
    s.iImporterMode = kSurferReadData;
    OpenOptions options;
    options.format = ColumnImportChoice{.loadChoice = kSurferPositionsAndData, .useLines = true};
    auto doc = LoadDocument(
        tmp.Write("survey.dat", GetParam() ? WithCrlf(kDataWithLines) : kDataWithLines), options);
    ASSERT_NE(doc, nullptr) << messages.last();
    EXPECT_EQ(doc->m_bGeographic, 0);
    // The GPS document can be reached through this lookup and through the pointer in the run
    // session, so both are checked.
    EXPECT_NE(FindGpsDocument(), doc.get());
    EXPECT_NE(ThisRun().gpsDocument, doc.get());
}

// Times of day without a date column: the readings lie on the day the file was written.
TEST_P(ColumnImport, TimeOfDayWithoutADateIsOnTheFilesDay) {
    TSurferImportSettings& s = SurferImportSettings();
    s.iTimeColumn = 0;
    // An index of -1 means that the file has no such column.
    s.iDateColumn = -1;
    s.bUseLines = 0;
    s.astrChannels = {"2: MAG"};
    auto doc = Open("Time,Mag\n10:00:00,48000.5\n10:00:01.5,48001.5\n", kSurferDataOnly);
    ASSERT_NE(doc, nullptr) << messages.last();
    // The missing date must be filled in silently, with no warning and no question.
    EXPECT_TRUE(messages.requests().empty()) << messages.last();
    const std::time_t written = std::chrono::system_clock::to_time_t(
        std::chrono::file_clock::to_sys(std::filesystem::last_write_time(tmp / "survey.dat")));
    std::tm day{};
    // The expected day is taken in local time. tm_year counts from 1900, so % 100 gives the
    // two-digit year (124 becomes 24), and tm_mon counts from 0 as TimeCodeFromDate expects.
    localtime_r(&written, &day);
    const TReadingArray& r = *doc->m_pReadingArray;
    ASSERT_EQ(r.GetLastIndex(), 1);
    EXPECT_EQ(r.GetTime(1),
              TimeCodeFromDate(day.tm_year % 100, day.tm_mon, day.tm_mday, 10, 0, 0, 94));
    EXPECT_EQ(r.GetTime(0) - r.GetTime(1), 15.0);
    EXPECT_EQ(r.GetValue(0, 0), 48001500.0);
}

TEST_P(ColumnImport, BaseStationMarksTheDocumentKind) {
    TSurferImportSettings& s = SurferImportSettings();
    s.bNoTimeStamps = 1;
    s.bUseLines = 0;
    // The file is a bare column of numbers without a header, so its first line already counts as a
    // reading.
    s.astrChannels = {"1: F"};
    auto doc = Open("51000\n51001\n", kSurferBaseStation);
    ASSERT_NE(doc, nullptr) << messages.last();
    EXPECT_EQ(doc->GetDocKind(), kDocBaseStation);
    EXPECT_EQ(doc->m_pReadingArray->GetLastIndex(), 1);
}

// A base-station file of a reading every 2 s from 10:00:00 (48000 nT up by 1 nT a reading):
// one reading stamped back among them is left out and told, its neighbours kept as they are;
// a run that goes on from a new time (the clock set again) is kept whole.
TEST_P(ColumnImport, BaseStationLeavesOutALoneReadingOutOfTimeOrder) {
    TSurferImportSettings& s = SurferImportSettings();
    s.iTimeColumn = 0;
    s.iDateColumn = 1;
    s.bUseLines = 0;
    s.astrChannels = {"3: F"};
    const struct {
        const char* what;
        bool newestFirst;
        int back;     // seconds the sixth reading (10:00:10) is stamped back
        int restart;  // seconds the clock jumps back from the sixth reading on
        bool left;    // the sixth reading left out
    } cases[] = {
        {"a reading 60 s back", false, 60, 0, true},
        {"a reading an hour back, newest first", true, 3600, 0, true},
        {"a run from a new time", false, 0, 3600, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        messages.Clear();
        std::vector<std::string> rows;
        // The readings kept: seconds from 10:00 and the value (nT).
        std::vector<std::pair<double, double>> kept;
        for (int k = 0; k < 11; ++k) {
            // Seconds from 10:00:00. The sixth reading belongs at 10; stamped 60 s back it is at
            // -50, which is written as 09:59:10. With a restart, this reading and those after it
            // all move back by 3600.
            int t = 2 * k - (k == 5 ? c.back : 0) - (k >= 5 ? c.restart : 0);
            if (!(k == 5 && c.left)) kept.push_back({t, 48000.0 + k});
            // Adds 10:00 and one whole day to keep the number positive for the divisions below; %
            // 24 takes the day off again.
            t += 36000 + 86400;
            char row[64];
            std::snprintf(row, sizeof row, "%02d:%02d:%02d.00 05/12/10 %d\n", t / 3600 % 24,
                          t / 60 % 60, t % 60, 48000 + k);
            rows.push_back(row);
        }
        if (c.newestFirst) std::reverse(rows.begin(), rows.end());
        std::string text = "TIME DATE F\n";
        for (const std::string& row : rows) text += row;
        auto doc = Open(text, kSurferBaseStation);
        ASSERT_NE(doc, nullptr) << messages.last();
        const TReadingArray& r = *doc->m_pReadingArray;
        ASSERT_EQ(r.GetLastIndex() + 1, static_cast<int>(kept.size()));
        const double ten = TimeCodeFromDate(10, 4, 12, 10, 0, 0, 94);
        std::vector<std::pair<double, double>> read;
        // Turns the held units back into those of the expected list: tenths of a second after
        // 10:00 become seconds, and thousandths become nT.
        for (int i = 0; i <= r.GetLastIndex(); ++i)
            read.push_back({(r.GetTime(i) - ten) / 10, r.GetValue(i, 0) / 1000});
        // Both lists are sorted by time because this test checks which readings are kept, not the
        // order they are held in.
        std::sort(read.begin(), read.end());
        std::sort(kept.begin(), kept.end());
        EXPECT_EQ(read, kept);
        if (!c.left) {
            EXPECT_EQ(messages.texts(), std::vector<std::string>{});
            continue;
        }
        // Line 7: after the header, the sixth row, either way.
        EXPECT_EQ(messages.texts(),
                  std::vector<std::string>{"1 line of " + (tmp / "survey.dat").string() +
                                           " was left out: it cannot be read whole; the first "
                                           "is line 7 \"" +
                                           rows[5].substr(0, rows[5].size() - 1) +
                                           "\": its time runs against the records before and "
                                           "after it."});
    }
}

TEST_P(ColumnImport, AdvancedHeaderLinesCommentsAndScales) {
    auto& app = AppSettings();
    app.imports.m_bSurferAdvanced = 1;
    app.imports.m_nSurferHeaderLines = 2;
    app.imports.m_strSurferComments = "%";
    // The data row has X = 10, which the scale makes 5, held as 500 hundredths. The two header
    // lines and the "%" line must be passed over first, or the row would not be the single record.
    app.imports.m_dSurferScaleX = 0.5;
    SurferImportSettings().bNoTimeStamps = 1;
    auto doc = Open("title\nunits\n% note\n10 20\n", kSurferPositionsOnly);
    ASSERT_NE(doc, nullptr) << messages.last();
    ASSERT_EQ(doc->m_pPositionArray->GetLastIndex(), 0);
    EXPECT_EQ(doc->m_pPositionArray->GetX(0), 500.0);

    messages.Clear();
    // Nine header lines are more than the two lines of the file, so the skip runs out of text and
    // the load ends with no document.
    app.imports.m_nSurferHeaderLines = 9;
    EXPECT_EQ(Open("title\n10 20\n", kSurferPositionsOnly), nullptr);
    EXPECT_TRUE(messages.Saw("Can not skip header lines in SURFER dat file."));
    EXPECT_TRUE(messages.Saw("There were errors reading SURFER file."));
}

TEST_P(ColumnImport, MissingFileIsReported) {
    SurveyDoc doc;
    // The importer is called directly because Open would create the file that has to be absent
    // here. Load returns the number of records read, and 0 when it fails.
    CImportSurfer importer(doc, (tmp / "absent.dat").string());
    SilentProgress progress;
    EXPECT_EQ(importer.Load(SurferImportSettings(), UserColumnFileReading(), kSurferReadPositions,
                            progress),
              0);
    EXPECT_TRUE(messages.Saw("Can not open SURFER file"));
    EXPECT_EQ(importer.Load(SurferImportSettings(), UserColumnFileReading(), 7, progress), 0);
}

// A real observatory minute file read as base-station data with its header skipped.
TEST(ColumnImportRealFiles, IagaMinuteFileAsBaseStation) {
    TARVEX_REAL_FIXTURE_OR_SKIP(file, "iaga2002/usgs_bou20141101vmin_fullday_crlf.min");
    const std::string path = file.string();
    // This test stands outside the fixture, so it resets the settings itself, here and once more
    // at its end.
    ResetSettings();
    ScriptedMessages messages;
    auto& app = AppSettings();
    app.imports.m_bSurferAdvanced = 1;
    app.imports.m_nSurferHeaderLines = 25;
    app.imports.m_nSurferTimeFormat = 2;
    TSurferImportSettings s;
    s.iDateColumn = 0;
    s.iTimeColumn = 1;
    s.bUseLines = 0;
    // The entry numbers count from 1. Date and time are columns 1 and 2, and the third column is
    // passed over.
    s.astrChannels = {"4: BOUH", "5: BOUD", "6: BOUZ", "7: BOUF"};
    SurveyDoc doc;
    // No document loader is involved, so the arrays that the importer fills are created here
    // first.
    doc.m_pReadingArray = std::make_unique<TReadingArray>();
    doc.m_pSensorArray = std::make_unique<TSensorArray>();
    CImportSurfer importer(doc, path);
    SilentProgress progress;
    // One reading a minute for a full day makes 24 * 60 = 1440 records.
    ASSERT_EQ(importer.Load(s, UserColumnFileReading(), kSurferReadBaseStation, progress), 1440)
        << messages.last();
    EXPECT_TRUE(messages.requests().empty()) << messages.last();
    EXPECT_EQ(doc.GetDocKind(), kDocBaseStation);
    const TReadingArray& r = *doc.m_pReadingArray;
    // The readings are newest first here too: index 0 is 23:59 and index 1439 is midnight. Month
    // 10 counted from 0 is November.
    EXPECT_EQ(r.GetTime(0), TimeCodeFromDate(14, 10, 1, 23, 59, 0, 94));
    EXPECT_EQ(r.GetTime(1439), TimeCodeFromDate(14, 10, 1, 0, 0, 0, 94));
    EXPECT_DOUBLE_EQ(r.GetValue(0, 0), 20871350.0);
    EXPECT_DOUBLE_EQ(r.GetValue(0, 3), 52390850.0);
    ResetSettings();
}

// The parameter chooses the line ends in Open, and the name generator puts LF or CRLF into the
// test name so that a failure shows which one broke.
INSTANTIATE_TEST_SUITE_P(LineEnds, ColumnImport, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "CRLF" : "LF"; });

}  // namespace
}  // namespace tarvex::test
