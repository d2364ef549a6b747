// A station file with one damaged record: the record is refused and told once, with the file,
// the count and the first such line; every other record opens as it would without it.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "instruments/station/import_430_ascii.h"
#include "model/containers/field_note_array.h"
#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/document/run_session.h"
#include "model/time/time_code.h"
#include "support/scripted_messages.h"
#include "support/station/sample_station.h"
#include "support/temp_dir.h"

namespace tarvex {
namespace {

using test::kSampleBaseYear;

// A survey as the instrument writes it, newest record first: a header, two marks and four
// readings between them. Line 4 is the reading each variant damages.
const std::vector<std::string> kValid = {
    "99 1 0 0.5",
    "3       1240.00      -980.00 10:00:02.00 01/02/03          2           1         101   4",
    "0   48001.500  48000.750 10:00:01.50 01/02/03   0",
    "0   48001.000  48000.500 10:00:01.00 01/02/03   0",
    "0   48000.500  48000.250 10:00:00.50 01/02/03   0",
    "0   48000.000  48000.000 10:00:00.00 01/02/03   0",
    "3       1234.56      -987.65 09:59:59.50 01/02/03          0           1         100   4",
};
constexpr int kDamagedLine = 4;

std::string Join(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += line + "\r\n";
    return out;
}

class DamagedStationRecords : public ::testing::Test {
protected:
    void SetUp() override { ResetThisRun(); }
    void TearDown() override { ResetThisRun(); }

    test::TempDir m_dir;
    test::ScriptedMessages m_messages;
};

// Also after the UTF-8 byte-order mark an editor may put before its header.
TEST_F(DamagedStationRecords, TheValidFileOpensWholeAndSilently) {
    for (const std::string start : {"", "\xEF\xBB\xBF"}) {
        SCOPED_TRACE(start.size());
        auto doc = test::EmptySurvey();
        ASSERT_EQ(test::LoadStation(*doc, m_dir.Write("s.stn", start + Join(kValid)).string(),
                                    kT430HeaderMapped, false),
                  1);
        EXPECT_EQ(doc->m_pReadingArray->GetLastIndex(), 3);
        EXPECT_EQ(doc->m_pPositionArray->GetLastIndex(), 1);
        EXPECT_TRUE(m_messages.texts().empty()) << m_messages.last();
    }
}

TEST_F(DamagedStationRecords, ADamagedReadingIsRefusedAndToldWithItsLine) {
    const struct {
        const char* what;
        std::string line;
        const char* reason;  // what the message gives as the first line's fault
    } variants[] = {
        {"month 13", "0   48001.000  48000.500 10:00:01.00 13/02/03   0",
         "its month 13 is outside 1-12"},
        {"day 0", "0   48001.000  48000.500 10:00:01.00 01/00/03   0", "its day 0 is outside 1-31"},
        {"day 32", "0   48001.000  48000.500 10:00:01.00 01/32/03   0",
         "its day 32 is beyond the 31 days of January 2003"},
        {"29 February of a common year", "0   48001.000  48000.500 10:00:01.00 02/29/2100   0",
         "its day 29 is beyond the 28 days of February 2100"},
        {"31 April", "0   48001.000  48000.500 10:00:01.00 04/31/50   0",
         "its day 31 is beyond the 30 days of April 2050"},
        {"hour 25", "0   48001.000  48000.500 25:00:01.00 01/02/03   0",
         "its hour 25 is outside 0-23"},
        {"minutes 75", "0   48001.000  48000.500 10:75:01.00 01/02/03   0",
         "its minutes 75 are outside 0-59"},
        {"seconds 75", "0   48001.000  48000.500 10:00:75.00 01/02/03   0",
         "its seconds 75 are outside 0-59"},
        {"a NUL byte", std::string("0   480") + '\0' + "01.000  48000.500 10:00:01.00 01/02/03   0",
         "it holds the byte \\x00"},
        {"garbage bytes in a value", "0   480\xFF\xFE.000  48000.500 10:00:01.00 01/02/03   0",
         "its values cannot be read"},
        {"cut in its values", "0   48001.000  480", "it is cut short"},
        {"cut in its date", "0   48001.000  48000.500 10:00:01.00 01/0",
         "its time and date cannot be read"},
        {"garbage in place of the line", "\xFF\xFE\x01garbage", "it starts with no record number"},
    };
    for (const auto& v : variants) {
        SCOPED_TRACE(v.what);
        m_messages.Clear();
        std::vector<std::string> lines = kValid;
        lines[kDamagedLine - 1] = v.line;
        const std::string path = m_dir.Write("s.stn", Join(lines)).string();
        auto doc = test::EmptySurvey();
        ASSERT_EQ(test::LoadStation(*doc, path, kT430HeaderMapped, false), 1);
        // The other three readings and both marks, in their order.
        const TReadingArray& readings = *doc->m_pReadingArray;
        ASSERT_EQ(readings.GetLastIndex(), 2);
        EXPECT_DOUBLE_EQ(readings.GetTime(0),
                         TimeCodeFromFields(10, 0, 1, 50, 1, 2, 3, kSampleBaseYear));
        EXPECT_DOUBLE_EQ(readings.GetTime(1),
                         TimeCodeFromFields(10, 0, 0, 50, 1, 2, 3, kSampleBaseYear));
        EXPECT_EQ(doc->m_pPositionArray->GetLastIndex(), 1);
        ASSERT_EQ(m_messages.texts().size(), 1u);
        const std::string told = m_messages.texts()[0];
        EXPECT_EQ(told.rfind("1 line of " + path +
                                 " was left out: it cannot be read whole; the "
                                 "first is line 4 \"",
                             0),
                  0u)
            << told;
        EXPECT_NE(told.find(std::string("\": ") + v.reason + "."), std::string::npos) << told;
    }
}

// A reading value that is not a number is a flagged value: the reading keeps its time and
// its other value, and the open tells it. A mark field that is not a number refuses the mark.
TEST_F(DamagedStationRecords, ValuesThatAreNotNumbersAreFlaggedFieldsRefuseTheMark) {
    const struct {
        const char* value;
        const char* reason;
    } values[] = {
        {"NaN", "its value 1 \"NaN\" is not a number"},
        {"48001.0abc", "its value 1 \"48001.0abc\" is not a number"},
        {"1e999", "its value 1 \"1e999\" is not a number"},
        {"48001,5", "its value 1 \"48001,5\" is not a number"},
        {"0x1A", "its value 1 \"0x1A\" is not a number"},
    };
    for (const auto& v : values) {
        SCOPED_TRACE(v.value);
        m_messages.Clear();
        std::vector<std::string> lines = kValid;
        lines[kDamagedLine - 1] =
            std::string("0   ") + v.value + "  48000.500 10:00:01.00 01/02/03   0";
        const std::string path = m_dir.Write("s.stn", Join(lines)).string();
        auto doc = test::EmptySurvey();
        ASSERT_EQ(test::LoadStation(*doc, path, kT430HeaderMapped, false), 1);
        const TReadingArray& readings = *doc->m_pReadingArray;
        ASSERT_EQ(readings.GetLastIndex(), 3);
        // Newest first as written: the damaged reading is the second.
        EXPECT_DOUBLE_EQ(readings.GetTime(1),
                         TimeCodeFromFields(10, 0, 1, 0, 1, 2, 3, kSampleBaseYear));
        EXPECT_EQ(readings.GetValueFlag(1, 0), 1);
        EXPECT_EQ(readings.GetValueFlag(1, 1), 0);
        EXPECT_DOUBLE_EQ(readings.GetValue(1, 1), 48000500.0);
        EXPECT_EQ(readings.GetValueFlag(0, 0), 0);
        EXPECT_EQ(m_messages.texts(),
                  std::vector<std::string>{"1 line of " + path +
                                           " holds a value that is not a number: it is flagged; "
                                           "the first is line 4 \"" +
                                           lines[kDamagedLine - 1] + "\": " + v.reason + "."});
    }

    const struct {
        std::string line;
        const char* reason;
    } marks[] = {
        {"3       12x0.00      -980.00 10:00:02.00 01/02/03          2           1         101   4",
         "its X \"12x0.00\" is not a number"},
        {"3       1240.00      -980.00 10:00:02.00 01/02/03          2           1         1o1   4",
         "its mark \"1o1\" is not a number"},
        {"3       1240.00      NaN 10:00:02.00 01/02/03          2           1         101   4",
         "its Y \"NaN\" is not a number"},
    };
    for (const auto& m : marks) {
        SCOPED_TRACE(m.line);
        m_messages.Clear();
        std::vector<std::string> lines = kValid;
        lines[1] = m.line;
        const std::string path = m_dir.Write("s.stn", Join(lines)).string();
        auto doc = test::EmptySurvey();
        ASSERT_EQ(test::LoadStation(*doc, path, kT430HeaderMapped, false), 1);
        EXPECT_EQ(doc->m_pReadingArray->GetLastIndex(), 3);
        EXPECT_EQ(doc->m_pPositionArray->GetLastIndex(), 0);
        EXPECT_EQ(m_messages.texts(),
                  std::vector<std::string>{"1 line of " + path +
                                           " was left out: it cannot be read whole; the first is "
                                           "line 2 \"" +
                                           m.line + "\": " + m.reason + "."});
    }
}

TEST_F(DamagedStationRecords, ManyDamagedLinesAreToldOnceWithTheirCount) {
    std::vector<std::string> lines = kValid;
    lines[2] = "0   48001.500  48000.750 10:00:61.50 01/02/03   0";
    lines[3] = "0   48001.000  48000.500 10:00:01.00 02/30/03   0";
    lines[4] = "0   48000.500  480";
    const std::string path = m_dir.Write("s.stn", Join(lines)).string();
    auto doc = test::EmptySurvey();
    ASSERT_EQ(test::LoadStation(*doc, path, kT430HeaderMapped, false), 1);
    EXPECT_EQ(doc->m_pReadingArray->GetLastIndex(), 0);
    EXPECT_EQ(m_messages.texts(),
              (std::vector<std::string>{
                  "3 lines of " + path +
                  " were left out: they cannot be read whole; the first is line 3 \"0   "
                  "48001.500  48000.750 10:00:61.50 01/02/03   0\": its seconds 61 are outside "
                  "0-59."}));
}

// A base-station file as the instrument writes it, newest first, a reading every 2 s from
// 10:00:20 down to 10:00:06.
std::vector<std::string> BaseStationFile() {
    std::vector<std::string> lines = {"99 2 0"};
    for (int s = 20; s >= 6; s -= 2)
        lines.push_back("0   48" + std::to_string(100 + s) + ".000      0.000 10:00:" +
                        (s < 10 ? "0" : "") + std::to_string(s) + ".00 01/02/03   0");
    return lines;
}

// One reading whose time runs against the readings on both sides of it is left out and told;
// a run that goes on from a new time (the clock set back) is data.
TEST_F(DamagedStationRecords, ALoneReadingOutOfTimeOrderIsLeftOutAndTold) {
    const std::vector<std::string> valid = BaseStationFile();
    const struct {
        const char* what;
        std::size_t line;  // from 0, the header being line 0
        std::string text;
    } variants[] = {
        {"a minute back", 4, "0   48114.000      0.000 09:59:14.00 01/02/03   0"},
        {"an hour back", 4, "0   48114.000      0.000 09:00:14.00 01/02/03   0"},
        {"a day ahead", 6, "0   48110.000      0.000 10:00:10.00 01/03/03   0"},
        {"the second last", 7, "0   48108.000      0.000 11:00:08.00 01/02/03   0"},
    };
    for (const auto& v : variants) {
        SCOPED_TRACE(v.what);
        m_messages.Clear();
        std::vector<std::string> lines = valid;
        lines[v.line] = v.text;
        const std::string path = m_dir.Write("b.stn", Join(lines)).string();
        auto doc = test::EmptySurvey();
        ASSERT_EQ(test::LoadStation(*doc, path, kT430HeaderBase, false), 1);
        const TReadingArray& readings = *doc->m_pReadingArray;
        std::vector<double> times;
        for (int r = 0; r <= readings.GetLastIndex(); ++r) times.push_back(readings.GetTime(r));
        std::vector<double> expected;
        for (int s = 20; s >= 6; s -= 2)
            if (s != 22 - 2 * static_cast<int>(v.line))
                expected.push_back(TimeCodeFromFields(10, 0, s, 0, 1, 2, 3, kSampleBaseYear));
        EXPECT_EQ(times, expected);
        EXPECT_EQ(m_messages.texts(),
                  (std::vector<std::string>{"1 line of " + path +
                                            " was left out: it cannot be read whole; the first "
                                            "is line " +
                                            std::to_string(v.line + 1) + " \"" + v.text +
                                            "\": its time runs against the records before and "
                                            "after it."}));
    }

    // The clock set back an hour from the fifth reading on: every reading stays.
    std::vector<std::string> reset = valid;
    for (std::size_t k = 5; k < reset.size(); ++k)
        reset[k].replace(reset[k].find("10:00"), 2, "09");
    m_messages.Clear();
    auto doc = test::EmptySurvey();
    ASSERT_EQ(
        test::LoadStation(*doc, m_dir.Write("b.stn", Join(reset)).string(), kT430HeaderBase, false),
        1);
    EXPECT_EQ(doc->m_pReadingArray->GetLastIndex(), 7);
    EXPECT_TRUE(m_messages.texts().empty());
}

// A mark without a time of its own (flag 0) takes the time of the last reading read before it,
// whichever order the file runs in (newest first: the reading written just above it); the
// file's first record, with no reading before it, keeps the time written with it. Never 0.
TEST_F(DamagedStationRecords, UntimedMarksTakeTheReadingReadBeforeThem) {
    std::vector<std::string> newestFirst = kValid;
    newestFirst[1].back() = '0';
    newestFirst[6].back() = '0';
    std::vector<std::string> oldestFirst = {newestFirst[0]};
    oldestFirst.insert(oldestFirst.end(), newestFirst.rbegin(), newestFirst.rend() - 1);
    const auto at = [](int second, int hundredths) {
        return TimeCodeFromFields(10, 0, second, hundredths, 1, 2, 3, kSampleBaseYear);
    };
    const double newestOwn = at(2, 0);
    const double oldestOwn = TimeCodeFromFields(9, 59, 59, 50, 1, 2, 3, kSampleBaseYear);
    const struct {
        const char* order;
        const std::vector<std::string>& lines;
        double first, second;  // the marks' times in file order
    } files[] = {
        {"newest first", newestFirst, newestOwn, at(0, 0)},
        {"oldest first", oldestFirst, oldestOwn, at(1, 50)},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.order);
        auto doc = test::EmptySurvey();
        ASSERT_EQ(test::LoadStation(*doc, m_dir.Write("s.stn", Join(f.lines)).string(),
                                    kT430HeaderMapped, false),
                  1);
        const TPositionArray& marks = *doc->m_pPositionArray;
        ASSERT_EQ(marks.GetLastIndex(), 1);
        EXPECT_DOUBLE_EQ(marks.GetTime(0), f.first);
        EXPECT_DOUBLE_EQ(marks.GetTime(1), f.second);
        EXPECT_TRUE(m_messages.texts().empty());
    }
}

// A note whose time field holds one colon too many is refused and told, never read as a note
// "fence 1" timed 00:00:02.50.
TEST_F(DamagedStationRecords, ANoteWithADamagedTimeIsRefusedAndTold) {
    const struct {
        const char* time;
    } variants[] = {{"1:00:00:02.50"}, {"10:00:00:02.50"}, {"x:10:00:02.50"}};
    for (const auto& v : variants) {
        SCOPED_TRACE(v.time);
        m_messages.Clear();
        std::vector<std::string> lines = kValid;
        const std::string note = std::string("33 fence ") + v.time + " 01/02/03";
        lines.insert(lines.begin() + 3, note);
        const std::string path = m_dir.Write("s.stn", Join(lines)).string();
        auto doc = test::EmptySurvey();
        ASSERT_EQ(test::LoadStation(*doc, path, kT430HeaderMapped, false), 1);
        EXPECT_EQ(doc->m_pFieldNoteArray->GetLastIndex(), -1);
        EXPECT_EQ(doc->m_pReadingArray->GetLastIndex(), 3);
        EXPECT_EQ(m_messages.texts(),
                  (std::vector<std::string>{"1 line of " + path +
                                            " was left out: it cannot be read whole; the first "
                                            "is line 4 \"" +
                                            note + "\": its time " + v.time + " cannot be read."}));
    }
}

}  // namespace
}  // namespace tarvex
