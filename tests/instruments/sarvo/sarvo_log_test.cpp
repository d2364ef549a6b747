// Logs of the marine logging program: the line forms, the day from the file name, the
// classification and the load into a document.
#include "instruments/sarvo/sarvo_log.h"

#include <string>

#include <gtest/gtest.h>

#include "instruments/sarvo/sarvo_opener.h"
#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/load/document_load.h"
#include "support/importer_fixture.h"

namespace tarvex {
namespace {

// The two-digit base year handed to the file-name parser: with 94, a name starting 94001 dates to
// second 0.
constexpr int kBaseYear = 94;  // documents count time from 1994
// 1994-2009 hold 16 years, four of them leap years; day 152 is 151 days on.
constexpr double kDay152Of2010 = (16 * 365 + 4 + 151) * 86400.0;

// Feeds single lines straight to the two parsers, without a file. The GPS cases fix the limits:
// hour 24.5, latitude 90.5 and longitude -180.5 are refused, and so are a fractional survey line
// and a line of four numbers. A data line needs an hour that is not negative and at least one
// value.
TEST(SarvoLines, GpsAndDataLinesByTheirForms) {
    struct Case {
        const char* line;
        bool gps;
        int accepted;
        double lineValue;  // GPS: the survey line; data: the value count
    };
    // Fields beyond what a parser keeps do not make it refuse the line: the GPS line with eight
    // fields still gives a count of 5, and the data line with ten values after its hour gives 9.
    const Case cases[] = {
        {"10.5,45.5,-75.25,2,1.2,7,0,0", true, 1, 7},
        {"10.5,45.5,-75.25,2,1.2", true, 1, 0},  // five numbers: no line value, line 0
        {"10.5,45.5,-75.25,2", true, 0, 0},
        {"24.5,45.5,-75.25,2,1.2,7", true, 0, 0},
        {"10.5,90.5,-75.25,2,1.2,7", true, 0, 0},
        {"10.5,45.5,-180.5,2,1.2,7", true, 0, 0},
        {"10.5,45.5,-75.25,2,1.2,7.5", true, 0, 0},
        {"nan,45.5,-75.25,2,1.2,7", true, 0, 0},
        {"8.0,51234.5,12.3", false, 1, 2},
        {"8.0,1,2,3,4,5,6,7,8,9,10", false, 1, 9},
        {"8.0", false, 0, 0},
        {"-0.5,51234.5", false, 0, 0},
        {"Time,Field", false, 0, 0},
    };
    for (const Case& c : cases) {
        // A new log for each case, because the GPS parser remembers earlier times to detect
        // midnight, and a case must not shift the time of the next one.
        CImportSarvo log("10152A.d01");
        double values[CImportSarvo::kMaxValues + 1] = {};
        double time = 0.0;
        int count = 0;
        const int accepted = c.gps ? log.ParseGpsLine(c.line, values, time, count)
                                   : log.ParseDataLine(c.line, values, time, count);
        EXPECT_EQ(accepted, c.accepted) << c.line;
        // The outputs are compared for accepted lines only; what a refused line leaves in them is
        // not part of this check.
        if (!accepted) continue;
        EXPECT_EQ(c.gps ? values[5] : count, c.lineValue) << c.line;
        if (c.gps) {
            EXPECT_EQ(count, 5);
        }
    }
}

// The calls share one log and their order matters: the fall from 23.9 h to 0.1 h is what adds the
// day. With the day start at 1000 s, the fixes come out at 87040 s and 87760 s, so time still
// rises.
TEST(SarvoLines, AGpsLogPastMidnightGoesOnToTheNextDay) {
    CImportSarvo log("x.gps");
    // Set by hand, since the name x.gps does not begin with a year and day to take it from.
    log.m_dDayStart = 1000.0;
    double values[10], time = 0.0;
    int count = 0;
    ASSERT_TRUE(log.ParseGpsLine("23.9,45,-75,1,1,3", values, time, count));
    EXPECT_DOUBLE_EQ(time, 1000.0 + 23.9 * 3600);
    ASSERT_TRUE(log.ParseGpsLine("0.1,45,-75,1,1,3", values, time, count));
    EXPECT_DOUBLE_EQ(time, 1000.0 + 0.1 * 3600 + 86400);
    // The data lines count their own days.
    ASSERT_TRUE(log.ParseDataLine("0.2,1", values, time, count));
    // 0.2 h gives 1720 s, without the 86400 s that the GPS line before it gained: the rollover
    // found in GPS lines does not carry over to data lines.
    EXPECT_DOUBLE_EQ(time, 1000.0 + 0.2 * 3600);
}

// The name must begin with five digits, two for the year and three for the day of the year;
// folders before the name and characters after the digits do not matter. 95032 gives the 365 days
// of 1994 plus 31, so 396 days.
TEST(SarvoLines, DayOfTheFileFromItsName) {
    struct Case {
        const char* path;
        double seconds;
        const char* fault;  // "" for a day of its year
    };
    const Case cases[] = {
        {"10152A.d01", kDay152Of2010, ""},
        {"/logs/2010/10152A.d01", kDay152Of2010, ""},
        {"94001.ref", 0.0, ""},
        {"95032x", 396 * 86400.0, ""},                       // 1994 and January
        {"12366A.d01", (18 * 365 + 4 + 365) * 86400.0, ""},  // the last day of a leap year
        {"A10152.d01", 0.0, ""},
        {"1015.d01", 0.0, ""},
        // A day no year has, or this year lacks, dates nothing: never the next year's first.
        {"10000A.d01", 0.0, "the day of the year 000 in its name is outside 001-366"},
        {"10400A.d01", 0.0, "the day of the year 400 in its name is outside 001-366"},
        {"10367A.d01", 0.0, "the day of the year 367 in its name is outside 001-366"},
        {"10366A.d01", 0.0, "the day of the year 366 in its name is beyond the 365 days of 2010"},
    };
    for (const Case& c : cases) {
        const CImportSarvo::DayStart day = CImportSarvo::DayStartFromFileName(c.path, kBaseYear);
        // Zero seconds is ambiguous: it stands for the first day of 1994, for a name without a
        // date and for a refused day. The fault text checked next is what tells a refused day from
        // the other two.
        EXPECT_DOUBLE_EQ(day.seconds, c.seconds) << c.path;
        EXPECT_EQ(day.fault, c.fault) << c.path;
    }
}

// Runs whole files through the registered importer, so these tests cover classification, parsing,
// messages and the arrays of the document together.
class SarvoLoad : public test::ImporterFixture, public ::testing::Test {
protected:
    SarvoLoad() : ImporterFixture("sarvo", [] { SarvoFormat().install(); }) {}

    // Classifies the file as the opener does, then loads it.
    std::unique_ptr<SurveyDoc> Load(const std::string& name, const std::string& text,
                                    int expectedKind) {
        const auto path = tmp.Write(name, text);
        // The kind comes from a temporary importer and travels to the load in the options. A
        // mismatch is reported but does not stop the load, so tests that expect a null document
        // can use this helper too.
        const int kind = CImportSarvo(path.string()).kind();
        EXPECT_EQ(kind, expectedKind) << name;
        OpenOptions options;
        options.loggerFileKind = kind;
        return LoadDocument(path, options);
    }
    // Counts messages, not occurrences: a message holding the fragment twice adds one.
    int Asked(const std::string& fragment) const {
        int n = 0;
        for (const std::string& text : messages.texts())
            n += text.find(fragment) != std::string::npos;
        return n;
    }
};

// The second fix falls from 23.9 h to 0.1 h and so belongs to day 153, which makes it the newest
// and puts it at index 0. The line of plain text between the fixes is skipped without a message.
TEST_F(SarvoLoad, GpsLogBecomesPositionsNewestFirst) {
    auto doc = Load("10152GPS.ref",
                    "23.9,45.5,-75.25,2,1.2,7,0,0\r\n"
                    "garbage\r\n"
                    "0.1,45.6,-75.5,1,0.8\r\n",
                    kSarvoGps);
    ASSERT_NE(doc, nullptr) << messages.last();
    EXPECT_EQ(doc->m_bSarvo, 1);
    EXPECT_EQ(doc->m_bGeographic, 1);
    EXPECT_EQ(doc->GetDocKind(), kDocMappedSurvey);
    const TPositionArray& p = *doc->m_pPositionArray;
    ASSERT_EQ(p.GetLastIndex(), 1);
    // The parser works in seconds and the document in tenths of a second, hence the factor 10.
    // Coordinates are stored as degrees times 1e7, so -75.5 becomes -755000000.
    EXPECT_DOUBLE_EQ(p.GetTime(0), (kDay152Of2010 + 86400 + 0.1 * 3600) * 10);
    EXPECT_DOUBLE_EQ(p.GetTime(1), (kDay152Of2010 + 23.9 * 3600) * 10);
    EXPECT_DOUBLE_EQ(p.GetX(0), -755000000.0);
    EXPECT_DOUBLE_EQ(p.GetY(0), 456000000.0);
    EXPECT_EQ(p.GetLine(0), 0);  // the five-number line
    EXPECT_EQ(p.GetLine(1), 7);
    // Counted from zero and including the skipped line: the fix on the third line of the file has
    // mark 2.
    EXPECT_EQ(p.GetMark(0), 2);  // its line in the file
    EXPECT_EQ(p.GetGpsQuality(1), 2);
    EXPECT_FLOAT_EQ(p.GetHdop(1), 1.2f);
    EXPECT_STREQ(doc->m_aChannelNames[0], "X");
    EXPECT_TRUE(messages.texts().empty()) << messages.last();
}

TEST_F(SarvoLoad, DataLogStartsOnTheDayOfItsNameAndAsksOnceAboutDuplicateTimes) {
    const std::string text =
        "8.0,51234.5,12.3\n"
        "8.0,51235.5,12.4\n"
        "8.0,51235.7,12.5\n"
        "8.5,51236.5\n";
    // The answer has to be set before the load, which asks its question while it runs.
    messages.Answer(MsgAnswer::No);
    auto doc = Load("10152A.d01", text, kSarvoData);
    ASSERT_NE(doc, nullptr) << messages.last();
    // Three readings share 8.0 h, which makes two repeats, yet the question comes once for the
    // file.
    EXPECT_EQ(Asked("duplicate time stamp found"), 1);
    EXPECT_EQ(
        messages.last(),
        "You can do the smoothing later by selecting \nSMOOTH ALL READINGS WITH DUPLICATE TIME "
        "STAMPS under FILTER menu");
    const TReadingArray& r = *doc->m_pReadingArray;
    ASSERT_EQ(r.GetLastIndex(), 3);
    // The channel count follows the lines with two values, although the last line has one.
    EXPECT_EQ(doc->m_nChannelCount, 2);
    EXPECT_DOUBLE_EQ(r.GetTime(0), (kDay152Of2010 + 8.5 * 3600) * 10);
    // Readings are stored times 1000: 51236.5 becomes 51236500.
    EXPECT_EQ(r.GetValue(0, 0), 51236500.0);
    EXPECT_EQ(r.GetValue(0, 1), 0.0);  // the short line's missing value
    // After No the repeated times stay equal. Index 0 is the 8.5 h reading, so indexes 1 to 3 are
    // the three at 8.0 h.
    EXPECT_EQ(r.GetTime(1), r.GetTime(2));

    // Yes spreads the repeated times between their neighbours.
    messages.Answer(MsgAnswer::Yes);
    auto smoothed = Load("10152A.d01", text, kSarvoData);
    ASSERT_NE(smoothed, nullptr);
    const TReadingArray& s = *smoothed->m_pReadingArray;
    // Newest first means each time must be strictly greater than the next; an equal pair left by
    // the smoothing would fail here.
    for (int i = 0; i < 3; ++i) EXPECT_GT(s.GetTime(i), s.GetTime(i + 1)) << i;
}

// One damaged line (one fault each) in a GPS log of five fixes or a data log of five
// readings: the others load as the log without that line does, and the line is told once
// with its number. Before, each was dropped without a word.
TEST_F(SarvoLoad, ADamagedLineIsLeftOutAndTold) {
    // `third` in place of the third fix ("-": none, so the log the damaged one should give).
    const auto gpsLog = [](const std::string& third, const std::string& after = {}) {
        // An empty `third` gives all five good fixes, "-" gives four, and other text replaces the
        // third fix. `after` is appended as it stands, so it can be a last line without a line
        // end.
        std::string text;
        for (int i = 0; i < 5; ++i)
            if (!(i == 2 && third == "-"))
                text += i == 2 && !third.empty() ? third
                                                 : "10." + std::to_string(i) + ",45.5,-75.2" +
                                                       std::to_string(i) + ",2,1.2,7\r\n";
        return text + after;
    };
    const auto dataLog = [](const std::string& after) {
        std::string text;
        for (int i = 0; i < 5; ++i)
            text += "8." + std::to_string(i) + ",5123" + std::to_string(i) + ".5\n";
        return text + after;
    };
    // Despite the name, this collects the X of each fix or the first channel of each reading. The
    // logs give every record its own value there (-75.20 to -75.24, 51230.5 to 51234.5), so a lost
    // or wrong record shows up in the comparison.
    const auto times = [](const SurveyDoc& doc, bool gps) {
        std::vector<double> t;
        const int last =
            gps ? doc.m_pPositionArray->GetLastIndex() : doc.m_pReadingArray->GetLastIndex();
        for (int i = 0; i <= last; ++i)
            t.push_back(gps ? doc.m_pPositionArray->GetX(i) : doc.m_pReadingArray->GetValue(i, 0));
        return t;
    };
    // Built by count, because a string made from the literal "\0" would end at that byte and be
    // empty.
    const std::string nul(1, '\0');
    struct Case {
        const char* what;
        bool gps;
        std::string text, clean;
        // Counted from 1, unlike the mark of a position.
        int line;
        std::string shown, reason;
    };
    // The field counts in the reasons are the least a line needs: five for a fix, two for a
    // reading. The last two cases hold enough fields, or a value that reads as a number: 8.5,512
    // would pass as a reading of 512, and the missing line end is what gives it away.
    const Case cases[] = {
        {"a NUL byte", true, gpsLog("10.2,45.5,-75" + nul + "22,2,1.2,7\r\n"), gpsLog("-"), 3,
         "10.2,45.5,-75\\x0022,2,1.2,7", "it holds the byte \\x00"},
        {"a cut line", true, gpsLog("10.2,45.5,-7\r\n"), gpsLog("-"), 3, "10.2,45.5,-7",
         "it is cut: it has 3 of its 5 fields"},
        {"hour 25", true, gpsLog("25,45.5,-75.22,2,1.2,7\r\n"), gpsLog("-"), 3,
         "25,45.5,-75.22,2,1.2,7", "its hour 25 is outside 0-24"},
        {"latitude 95.5", true, gpsLog("10.2,95.5,-75.22,2,1.2,7\r\n"), gpsLog("-"), 3,
         "10.2,95.5,-75.22,2,1.2,7", "its latitude 95.5 is outside -90 to 90"},
        {"longitude 275.2", true, gpsLog("10.2,45.5,275.2,2,1.2,7\r\n"), gpsLog("-"), 3,
         "10.2,45.5,275.2,2,1.2,7", "its longitude 275.2 is outside -180 to 180"},
        {"line 7.5", true, gpsLog("10.2,45.5,-75.22,2,1.2,7.5\r\n"), gpsLog("-"), 3,
         "10.2,45.5,-75.22,2,1.2,7.5", "its line is no whole number"},
        {"a data line without values", false, dataLog("8.5\n"), dataLog(""), 6, "8.5",
         "it is cut: it has 1 of its 2 fields"},
        {"data hour -0.5", false, dataLog("-0.5,51235.5\n"), dataLog(""), 6, "-0.5,51235.5",
         "its hour -0.5 is outside 0-24"},
        {"latitude NaN", true, gpsLog("10.2,NaN,-75.22,2,1.2,7\r\n"), gpsLog("-"), 3,
         "10.2,NaN,-75.22,2,1.2,7", "its latitude \"NaN\" is not a number"},
        {"longitude empty", true, gpsLog("10.2,45.5,,2,1.2,7\r\n"), gpsLog("-"), 3,
         "10.2,45.5,,2,1.2,7", "its longitude is empty"},
        {"hour 10.2x", true, gpsLog("10.2x,45.5,-75.22,2,1.2,7\r\n"), gpsLog("-"), 3,
         "10.2x,45.5,-75.22,2,1.2,7", "its hour \"10.2x\" is not a number"},
        {"line 1e999", true, gpsLog("10.2,45.5,-75.22,2,1.2,1e999\r\n"), gpsLog("-"), 3,
         "10.2,45.5,-75.22,2,1.2,1e999", "its line \"1e999\" is not a number"},
        {"data hour nan", false, dataLog("nan,51235.5\n"), dataLog(""), 6, "nan,51235.5",
         "its hour \"nan\" is not a number"},
        {"a cut last GPS line", true, gpsLog("", "10.5,45.5,-7"), gpsLog(""), 6, "10.5,45.5,-7",
         "it is cut: it has no line end"},
        {"a cut last data line", false, dataLog("8.5,512"), dataLog(""), 6, "8.5,512",
         "it is cut: it has no line end"},
    };
    for (const Case& c : cases) {
        const std::string name = c.gps ? "10152GPS.ref" : "10152A.d01";
        const int kind = c.gps ? kSarvoGps : kSarvoData;
        // The expected records come from loading the undamaged text through the same path, so the
        // comparison does not depend on scaling or order.
        auto clean = Load(name, c.clean, kind);
        ASSERT_NE(clean, nullptr) << c.what;
        const std::vector<double> expected = times(*clean, c.gps);
        // Drops what the clean load may have said, so the exact list below belongs to the damaged
        // load alone.
        messages.Clear();
        auto doc = Load(name, c.text, kind);
        ASSERT_NE(doc, nullptr) << c.what << ": " << messages.last();
        EXPECT_EQ(times(*doc, c.gps), expected) << c.what;
        EXPECT_EQ(messages.texts(),
                  std::vector<std::string>{"1 line of " + (tmp / name).string() +
                                           " was left out: it cannot be read whole; the first is "
                                           "line " +
                                           std::to_string(c.line) + " \"" + c.shown +
                                           "\": " + c.reason + "."})
            << c.what;
    }
}

// A data value that is not a number is a flagged value: the reading keeps its time and its
// other values, and the load tells it; the readings around it keep theirs.
TEST_F(SarvoLoad, DataValuesThatAreNotNumbersAreFlaggedAndTold) {
    const struct {
        const char* value;
        const char* reason;
    } cases[] = {
        {"NaN", "its value 1 \"NaN\" is not a number"},
        {"", "its value 1 is empty"},
        {"51235.5abc", "its value 1 \"51235.5abc\" is not a number"},
        {"1e999", "its value 1 \"1e999\" is not a number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        messages.Clear();
        // With the empty value this gives "8.2,,12.5": the empty field keeps its place, so 12.5
        // remains the second value and does not slide into the first channel.
        const std::string third = std::string("8.2,") + c.value + ",12.5\n";
        auto doc =
            Load("10152A.d01",
                 "8.0,51234.5,12.3\n8.1,51235.0,12.4\n" + third + "8.3,51236.5,12.6\n", kSarvoData);
        ASSERT_NE(doc, nullptr) << messages.last();
        const TReadingArray& r = *doc->m_pReadingArray;
        // Four readings: unlike a bad hour, which costs the whole line, a bad value leaves the
        // reading in the array.
        ASSERT_EQ(r.GetLastIndex(), 3);
        // Newest first: the damaged line is index 1.
        EXPECT_EQ(r.GetValueFlag(1, 0), 1);
        EXPECT_EQ(r.GetValueFlag(1, 1), 0);
        // 12.5 times 1000, in the channel beside the flagged one.
        EXPECT_EQ(r.GetValue(1, 1), 12500.0);
        EXPECT_DOUBLE_EQ(r.GetTime(1), (kDay152Of2010 + 8.2 * 3600) * 10);
        EXPECT_EQ(r.GetValue(0, 0), 51236500.0);
        EXPECT_EQ(r.GetValue(2, 0), 51235000.0);
        EXPECT_EQ(r.GetValueFlag(2, 0), 0);
        EXPECT_EQ(messages.texts(),
                  std::vector<std::string>{"1 line of " + (tmp / "10152A.d01").string() +
                                           " holds a value that is not a number: it is flagged; "
                                           "the first is line 3 \"8.2," +
                                           c.value + ",12.5\": " + c.reason + "."});
    }
}

// A log named for a day its year does not have opens nothing and says which day: its
// readings were dated on the next year's first day, or on the year's first, without a word.
TEST_F(SarvoLoad, ALogNamedForADayItsYearLacksIsRefused) {
    const struct {
        const char* name;
        int kind;
        const char* fault;
    } cases[] = {
        {"10366A.d01", kSarvoData,
         "the day of the year 366 in its name is beyond the 365 days of 2010"},
        {"10000A.d01", kSarvoData, "the day of the year 000 in its name is outside 001-366"},
        {"10400GPS.ref", kSarvoGps, "the day of the year 400 in its name is outside 001-366"},
    };
    for (const auto& c : cases) {
        messages.Clear();
        // The text is a good line for its kind, so the name is the one reason for the refusal.
        const std::string text =
            c.kind == kSarvoGps ? "10.5,45.5,-75.25,2,1.2,7\n" : "8.0,51234.5,12.3\n";
        // The expected kind is still that of a GPS or data log: classification does not look at
        // the day, and the refusal comes from the load.
        EXPECT_EQ(Load(c.name, text, c.kind), nullptr) << c.name;
        // The order counts: the message with the reason comes before the general one.
        EXPECT_EQ(messages.texts(),
                  (std::vector<std::string>{
                      "The log " + (tmp / c.name).string() + " was not opened: " + c.fault + ".",
                      "ERROR WHILE READING SARVO FILE"}))
            << c.name;
    }
}

TEST_F(SarvoLoad, FilesWithoutReadingsOpenNothing) {
    // 300 characters without a line end cannot be classified, and the load that follows gives no
    // document.
    EXPECT_EQ(Load("10152A.d01", std::string(300, '1'), kSarvoUnknown), nullptr);
    EXPECT_EQ(messages.texts().front(), "CANNOT FIND END OF LINE");
    EXPECT_EQ(messages.last(), "ERROR WHILE READING SARVO FILE");

    messages.Clear();
    OpenOptions data;
    // Set directly instead of through the helper, so the load treats the file as a data log even
    // though neither of its lines is a reading.
    data.loggerFileKind = kSarvoData;
    EXPECT_EQ(LoadDocument(tmp.Write("10153A.d01", "Time,Field\nnone\n"), data), nullptr);
    EXPECT_EQ(messages.texts().front(), "Error - No valid readings in this file");
}

// The extension decides first: .log and .xyz are refused although their content is a good data
// line. For .gps and .d01 the content must agree too.
TEST(SarvoKind, ByNameThenByContent) {
    test::TempDir dir;
    EXPECT_EQ(CImportSarvo(dir.Write("survey.log", "8.0,1\n").string()).kind(), kSarvoNotALog);
    EXPECT_EQ(CImportSarvo(dir.Write("a.xyz", "8.0,1\n").string()).kind(), kSarvoNotALog);
    // One heading line before the first fix does not hinder the classification.
    EXPECT_EQ(CImportSarvo(dir.Write("a.gps", "Header\n10,45,-75,1,1,2\n").string()).kind(),
              kSarvoGps);
    EXPECT_EQ(CImportSarvo(dir.Write("a.d01", "8.0,1\n").string()).kind(), kSarvoData);
    // The search for a reading gives up early: with five other lines ahead of it, the good line on
    // the sixth no longer counts.
    EXPECT_EQ(CImportSarvo(dir.Write("late.d01", "a\nb\nc\nd\ne\n8.0,1\n").string()).kind(),
              kSarvoUnknown);
}

}  // namespace
}  // namespace tarvex
