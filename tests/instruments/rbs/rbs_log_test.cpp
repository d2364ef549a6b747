// The RBS log reader: time stamps, error categories and their repair, and what a log puts
// into a document through the loader.
#include "instruments/rbs/rbs_log.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "instruments/rbs/rbs_opener.h"
#include "instruments/rbs/rbs_time_zones.h"
#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/document/importer_registry.h"
#include "model/time/time_code.h"
#include "platform/progress.h"
#include "positioning/gps_parsing/app_regex_patterns.h"
#include "settings/import_settings.h"
#include "settings/settings.h"
#include "support/importer_fixture.h"
#include "support/rbs_log_lines.h"
#include "support/scoped_tz.h"
#include "support/template_documents.h"

namespace tarvex {
namespace {

using namespace std::chrono;
using test::RbsGpsLine;
using test::RbsMagLine;

// Tenths of a second since 1 January 1994 of a UTC calendar time.
double Tenths(int y, unsigned m, unsigned d, int hh, int mm, double ss) {
    const auto days = (sys_days{year{y} / m / d} - sys_days{year{1994} / 1 / 1}).count();
    return 10.0 * (86400.0 * days + 3600.0 * hh + 60.0 * mm + ss);
}

TEST(RbsTimeStamps, DateOrderFollowsTheNumbersAndTheTimeFormatSetting) {
    struct Case {
        const char* date;
        const char* time;
        int dayFirstSetting;
        int ok;
        double expected;
    };
    const Case cases[] = {
        {"13/05/10", "12:00:00", 0, 1, Tenths(2010, 5, 13, 12, 0, 0)},
        {"13/05/10", "12:00:00", 1, 1, Tenths(2010, 5, 13, 12, 0, 0)},
        {"05/06/10", "12:00:00", 0, 1, Tenths(2010, 5, 6, 12, 0, 0)},
        {"05/06/10", "12:00:00", 1, 1, Tenths(2010, 6, 5, 12, 0, 0)},
        {"05/26/2010", "01:02:03,25", 1, 1, Tenths(2010, 5, 26, 1, 2, 3.25)},
        {"12/31/1999", "23:59:59.9996", 0, 1, Tenths(2000, 1, 1, 0, 0, 0)},
        {"02/29/96", "00:00:00", 0, 1, Tenths(1996, 2, 29, 0, 0, 0)},
        {"13/13/10", "12:00:00", 0, 0, 0},
        {"05/06/10", "24:00:00", 0, 0, 0},
        // No day of the calendar, or a damaged clock field: refused, never counted on.
        {"02/29/2100", "12:00:00", 0, 0, 0},
        {"02/29/23", "12:00:00", 0, 0, 0},
        {"04/31/50", "12:00:00", 0, 0, 0},
        {"31/04/50", "12:00:00", 1, 0, 0},
        {"02/31/24", "12:00:00", 0, 0, 0},
        {"05/00/10", "12:00:00", 0, 0, 0},
        {"05/06/10", "12:00:60", 0, 0, 0},
        {"05/06/10", "12:00:75", 0, 0, 0},
        {"05/06/10", "12:75:00", 0, 0, 0},
        // Two digits below 70 are this century's, as the suggested file name takes them.
        {"12/31/50", "12:00:00", 0, 1, Tenths(2050, 12, 31, 12, 0, 0)},
        {"01/01/51", "12:00:00", 0, 1, Tenths(2051, 1, 1, 12, 0, 0)},
        {"05/06/65", "12:00:00", 0, 1, Tenths(2065, 5, 6, 12, 0, 0)},
        {"12/31/2099", "12:00:00", 0, 1, Tenths(2099, 12, 31, 12, 0, 0)},
        // The program's calendar has no century rule (2100 has a 29 February).
        {"12/31/2116", "12:00:00", 0, 1, TimeCodeFromFields(12, 0, 0, 0, 12, 31, 2116, 94)},
    };
    for (const Case& c : cases) {
        ResetSettings();
        AppImportSettings().m_nSurferTimeFormat = c.dayFirstSetting;
        double code = -1;
        EXPECT_EQ(RbsDateTimeToTimeCode(c.date, c.time, code), c.ok) << c.date;
        if (c.ok) {
            EXPECT_NEAR(code, c.expected, 1e-6) << c.date << " " << c.time;
        }
    }
    ResetSettings();
}

class RbsLogFile : public test::ImporterFixture, public ::testing::Test {
protected:
    RbsLogFile() : ImporterFixture("rbs", [] { RbsFormat().install(); }) {}
    void SetUp() override {
        if (!patterns.loaded()) GTEST_SKIP() << "PCRE2 is not installed";
    }
    CRbsLog& Load(const std::string& text) {
        bool cancelled = false;
        SilentProgress progress;
        EXPECT_EQ(log.LoadFile(tmp.Write("rbs.txt", text).string(), cancelled, progress), 1);
        return log;
    }
    // The document the loader makes of the log in the mode.
    std::unique_ptr<SurveyDoc> Fill(int mode) {
        log.m_nFillMode = mode;
        RbsOpenLog() = &log;
        auto doc = LoadDocument(tmp / "rbs.txt");
        RbsOpenLog() = nullptr;
        return doc;
    }
    test::ShippedRbsPatterns patterns;
    CRbsLog log;
};

TEST_F(RbsLogFile, AStatusCountsOnceInEachCategoryOfItsBits) {
    Load(RbsMagLine(48000.5, 900, 0x90, "05/06/10", "10:00:00") +
         RbsMagLine(48000.6, 900, 32, "05/06/10", "10:00:01") + "garbage line\r\n");
    ASSERT_EQ(log.m_aMag.size(), 2u);
    const int expected[4] = {1, 0, 1, 1};  // 128, 64, 32, 16
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(log.m_aErrors[k].count, expected[k]) << log.m_aErrors[k].text;
    EXPECT_EQ(log.m_aErrors[0].text, "No GPS serial data is being received via RS232");
    EXPECT_EQ(log.ErrorTotal(), 3);
}

// One damaged magnetometer line (one fault each) in place of the third of five: the others
// load with their values and times, the line is counted with its number, and a status flag
// it carries still counts among the instrument's errors.
TEST_F(RbsLogFile, ADamagedLineIsLeftOutAndCountedAndItsStatusStillCounts) {
    const auto withThird = [](const std::string& third) {
        std::string text;
        for (int i = 0; i < 5; ++i)
            text += i == 2 && !third.empty() ? third
                                             : RbsMagLine(48000.5 + i, 900, 0, "05/06/10",
                                                          "10:00:0" + std::to_string(i));
        return text;
    };
    std::string clean;
    for (int i : {0, 1, 3, 4})
        clean += RbsMagLine(48000.5 + i, 900, 0, "05/06/10", "10:00:0" + std::to_string(i));
    Load(clean);
    std::vector<std::pair<double, double>> expected;
    for (const TRbsMagRecord& m : log.m_aMag) expected.emplace_back(m.field, m.time);
    ASSERT_EQ(expected.size(), 4u);

    struct Case {
        const char* what;
        std::string line;
        std::string shown, reason;
        int errors;  // status bit 16 counted
    };
    const std::string nul(1, '\0');
    const Case cases[] = {
        {"seconds 75", RbsMagLine(48002.5, 900, 0, "05/06/10", "10:00:75"),
         "48002.500,900,0,05/06/10,10:00:75", "its seconds 75 are outside 0-59", 0},
        {"a NUL byte with status 16", "48002.500,900,16,05/0" + nul + "6/10,10:00:02\r\n",
         "48002.500,900,16,05/0\\x006/10,10:00:02", "it holds the byte \\x00", 1},
        {"a cut line", "48002.500,90\r\n", "48002.500,90", "it is cut: it has 2 of its 5 fields",
         0},
        {"a letter in the signal", "48002.500,9O0,0,05/06/10,10:00:02\r\n",
         "48002.500,9O0,0,05/06/10,10:00:02", "its signal \"9O0\" cannot be read", 0},
        {"a letter in the time", "48002.500,900,0,05/06/10,10:0O:02\r\n",
         "48002.500,900,0,05/06/10,10:0O:02", "its time \"10:0O:02\" cannot be read", 0},
        {"no day of February", RbsMagLine(48002.5, 900, 0, "02/29/2100", "10:00:02"),
         "48002.500,900,0,02/29/2100,10:00:02", "its day 29 is beyond the 28 days of February 2100",
         0},
        {"no day of April", RbsMagLine(48002.5, 900, 0, "04/31/10", "10:00:02"),
         "48002.500,900,0,04/31/10,10:00:02", "its day 31 is beyond the 30 days of April 2010", 0},
    };
    for (const Case& c : cases) {
        Load(withThird(c.line));
        std::vector<std::pair<double, double>> read;
        for (const TRbsMagRecord& m : log.m_aMag) read.emplace_back(m.field, m.time);
        EXPECT_EQ(read, expected) << c.what;
        EXPECT_EQ(log.m_refused.Count(), 1) << c.what;
        EXPECT_EQ(log.m_refused.FirstLine(), 3) << c.what;
        EXPECT_EQ(log.m_refused.FirstText(), c.shown) << c.what;
        EXPECT_EQ(log.m_refused.FirstReason(), c.reason) << c.what;
        EXPECT_EQ(log.m_aErrors[3].count, c.errors) << c.what;
        EXPECT_EQ(log.ErrorTotal(), c.errors) << c.what;
    }
}

// A GPS fix whose date or time cannot be read (month 13, seconds 75) between two good ones
// is refused and told with its line; the fixes around it load.
TEST_F(RbsLogFile, AFixWithAnImpossibleDateOrTimeIsRefusedWithItsLine) {
    for (const auto& [hhmmss, mmddyy] :
         {std::pair{"100001.00", "130610"}, std::pair{"100075.00", "050610"}}) {
        Load(RbsGpsLine("100000.00", "050610", 45.5, -75.25) +
             RbsMagLine(48000.5, 901, 0, "05/06/10", "10:00:00") +
             RbsGpsLine(hhmmss, mmddyy, 45.5001, -75.2501) +
             RbsGpsLine("100002.00", "050610", 45.5002, -75.2502));
        EXPECT_EQ(log.m_aGps.size(), 2u) << mmddyy;
        EXPECT_EQ(log.m_aMag.size(), 1u) << mmddyy;
        EXPECT_EQ(log.m_refused.Count(), 1) << mmddyy;
        EXPECT_EQ(log.m_refused.FirstLine(), 3) << mmddyy;
        EXPECT_EQ(log.ErrorTotal(), 0) << mmddyy;
    }
}

// Readings and fixes a second apart from 10:00:00: one stamped back among them (60 s, an
// hour) is left out and told, its neighbours kept as they are; a run that goes on from a new
// time is kept whole. A reading with an error flag is the repair's to mend, never refused.
TEST_F(RbsLogFile, ALoneRecordOutOfTimeOrderIsLeftOutAndTold) {
    // Seconds since midnight as the log writes them.
    const auto clock = [](int s, const char* form) {
        char text[32];
        std::snprintf(text, sizeof text, form, s / 3600, s / 60 % 60, s % 60);
        return std::string(text);
    };
    const struct {
        const char* what;
        bool fix;     // the stray is a GPS fix, else a reading
        int back;     // seconds the sixth record is stamped back
        int restart;  // seconds the clock jumps back from the sixth record on
        int status;   // the sixth reading's error flags
        bool left;
    } cases[] = {
        {"a reading 60 s back", false, 60, 0, 0, true},
        {"a reading an hour back", false, 3600, 0, 0, true},
        {"a fix an hour back", true, 3600, 0, 0, true},
        {"a reading with an error flag, an hour back", false, 3600, 0, 32, false},
        {"a run from a new time", false, 0, 1800, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text;
        std::vector<double> fields, fixTimes;  // kept, in file order
        std::string stray;
        for (int i = 0; i < 11; ++i) {
            const int s = 36000 + i - (i >= 5 ? c.restart : 0);
            const int readingAt = s - (i == 5 && !c.fix ? c.back : 0);
            const int fixAt = s - (i == 5 && c.fix ? c.back : 0);
            const std::string reading = RbsMagLine(48000.5 + i, 900, i == 5 ? c.status : 0,
                                                   "05/06/10", clock(readingAt, "%02d:%02d:%02d"));
            const std::string fix =
                RbsGpsLine(clock(fixAt, "%02d%02d%02d.00"), "050610", 45.5 + i * 1e-4, -75.25);
            text += reading + fix;
            if (i == 5 && c.left) {
                stray = (c.fix ? fix : reading).substr(0, (c.fix ? fix : reading).find('\r'));
                if (c.fix)
                    fields.push_back(48000.5 + i);
                else
                    fixTimes.push_back(Tenths(2010, 5, 6, 0, 0, fixAt));
                continue;
            }
            fields.push_back(48000.5 + i);
            fixTimes.push_back(Tenths(2010, 5, 6, 0, 0, fixAt));
        }
        Load(text);
        std::vector<double> readField, readFix;
        for (const TRbsMagRecord& m : log.m_aMag) readField.push_back(m.field);
        for (const TRbsGpsRecord& g : log.m_aGps) readFix.push_back(g.time);
        EXPECT_EQ(readField, fields);
        EXPECT_EQ(readFix, fixTimes);
        EXPECT_EQ(log.m_refused.Count(), c.left ? 1 : 0);
        if (!c.left) continue;
        EXPECT_EQ(log.m_refused.FirstLine(), c.fix ? 12 : 11);
        EXPECT_EQ(log.m_refused.FirstText(), stray);
        EXPECT_EQ(log.m_refused.FirstReason(),
                  "its time runs against the records before and after it");
    }
}

TEST_F(RbsLogFile, RepairInterpolatesTheTimesOfErrorRecordsAndDropsTheBadEnds) {
    Load(
        RbsMagLine(1, 1, 16, "05/06/10", "09:59:00") + RbsMagLine(2, 1, 0, "05/06/10", "10:00:00") +
        RbsMagLine(3, 1, 32, "05/06/10", "00:00:00") + RbsMagLine(4, 1, 0, "05/06/10", "10:00:10") +
        RbsMagLine(5, 1, 64, "05/06/10", "11:00:00"));
    log.m_bCorrectErrors = 1;
    auto doc = Fill(0);
    ASSERT_TRUE(doc);
    const TReadingArray& readings = *doc->m_pReadingArray;
    ASSERT_EQ(readings.GetLastIndex() + 1, 3);  // newest first, the bad records at both ends gone
    EXPECT_DOUBLE_EQ(readings.GetValue(0, 0), 4000.0);
    EXPECT_DOUBLE_EQ(readings.GetValue(1, 0), 3000.0);
    EXPECT_DOUBLE_EQ(readings.GetTime(1),
                     (Tenths(2010, 5, 6, 10, 0, 0) + Tenths(2010, 5, 6, 10, 0, 10)) / 2);
    EXPECT_EQ(doc->GetDocKind(), kDocBaseStation);
    EXPECT_EQ(doc->m_bRemoteBaseStation, 1);
}

TEST_F(RbsLogFile, ALogOfOnlyErrorRecordsGivesNoReadingsWhenRepaired) {
    Load(RbsMagLine(1, 1, 16, "05/06/10", "10:00:00") +
         RbsMagLine(2, 1, 16, "05/06/10", "10:00:01"));
    int first = 0, last = 0;
    EXPECT_EQ(log.CorrectErrors(first, last), -1);
    log.m_bCorrectErrors = 1;
    auto doc = Fill(0);
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->m_pReadingArray->GetLastIndex() + 1, 0);

    log.m_bCorrectErrors = 0;  // unrepaired, every record is used as read
    EXPECT_EQ(Fill(0)->m_pReadingArray->GetLastIndex() + 1, 2);
}

TEST_F(RbsLogFile, ARoverLogGivesTwoChannelsAndGpsPositionsMarkedEveryTwo) {
    Load(RbsGpsLine("100000.00", "050610", 45.5, -75.25) +
         RbsMagLine(48000.5, 901, 0, "05/06/10", "10:00:00") +
         RbsGpsLine("100001.00", "050610", 45.5001, -75.2501) +
         RbsMagLine(48000.7, 902, 0, "05/06/10", "10:00:01") +
         RbsGpsLine("100002.00", "050610", 45.5002, -75.2502));
    log.m_bRover = 1;
    log.m_dTimeShift = -3.5 * 3600;
    auto channels = Fill(0);
    ASSERT_TRUE(channels);
    const TReadingArray& readings = *channels->m_pReadingArray;
    ASSERT_EQ(readings.GetLastIndex() + 1, 2);
    EXPECT_DOUBLE_EQ(readings.GetValue(0, 0), 48000700.0);
    EXPECT_DOUBLE_EQ(readings.GetValue(0, 1), 902000.0);
    EXPECT_STREQ(channels->m_aChannelNames[0], "RBS_MAG");
    EXPECT_STREQ(channels->m_aChannelNames[1], "RBS_SIGNAL");
    EXPECT_STREQ(channels->m_aChannelNames[2], "DUL_MAG");
    EXPECT_STREQ(channels->m_szSourceName2, "RBS");
    EXPECT_DOUBLE_EQ(readings.m_dClockBias, -3.5 * 36000);

    auto positions = Fill(1);
    ASSERT_TRUE(positions);
    const TPositionArray& p = *positions->m_pPositionArray;
    ASSERT_EQ(p.GetLastIndex() + 1, 3);
    for (int i = 0; i < 3; ++i) {
        const TPosition q = p.GetAt(i);  // packed: read the fields by value
        EXPECT_EQ(int{q.m_nMark}, 2 * i);
        EXPECT_EQ(int{q.m_nLine}, 1);
        EXPECT_EQ(int{q.m_nGpsQuality}, 2);
    }
    const TPosition newest = p.GetAt(0);
    EXPECT_NEAR(double{newest.m_dX}, -75.2502e7, 2);  // newest first, degrees x 1e7
    EXPECT_NEAR(double{newest.m_dY}, 45.5002e7, 2);
    EXPECT_DOUBLE_EQ(double{newest.m_dTime}, Tenths(2010, 5, 6, 10, 0, 2));
    EXPECT_EQ(positions->m_bGeographic, 1);
    EXPECT_STREQ(positions->m_szSourceName2, "GPS");
}

TEST_F(RbsLogFile, GpsDatesStayMonthFirstWhateverTheTimeFormatSetting) {
    // The fixes' dates are the receiver's month/day/year; only the magnetometer's own
    // date text follows the setting.
    AppImportSettings().m_nSurferTimeFormat = 1;
    Load(RbsGpsLine("100000.00", "050610", 45.5, -75.25) +
         RbsMagLine(1, 1, 0, "05/06/10", "10:00:00"));
    ASSERT_EQ(log.m_aGps.size(), 1u);
    EXPECT_DOUBLE_EQ(log.m_aGps[0].time, Tenths(2010, 5, 6, 10, 0, 0));
    EXPECT_DOUBLE_EQ(log.m_aMag[0].time, Tenths(2010, 6, 5, 10, 0, 0));
}

// A fix dated with no day of the calendar, or with a damaged clock field, is told with the
// file's refused lines, never dropped in silence nor counted into the next month.
TEST_F(RbsLogFile, AFixWithAnImpossibleDateOrTimeIsLeftOutAndTold) {
    for (const auto& [time, date] : {std::pair{"100000.00", "023124"},
                                     {"100000.00", "022923"},
                                     {"100000.00", "043110"},
                                     {"100075.00", "050610"}}) {
        SCOPED_TRACE(std::string(date) + " " + time);
        Load(RbsGpsLine(time, date, 45.5, -75.25) + RbsMagLine(1, 1, 0, "05/06/10", "10:00:00"));
        EXPECT_TRUE(log.m_aGps.empty());
        ASSERT_EQ(log.m_aMag.size(), 1u);
        EXPECT_EQ(log.m_refused.Count(), 1);
        EXPECT_EQ(log.m_refused.FirstLine(), 1);
    }
}

// The fixes' two-digit years (the receiver's mmddyy) and the date texts the log makes of
// them give the year back, and so does the suggested name.
TEST_F(RbsLogFile, GpsDatesGiveTheirYearBack) {
    const struct {
        const char* mmddyy;
        int year, month, day;
        const char* name;
    } fixes[] = {{"123199", 1999, 12, 31, "RBS_12_31_1999__10.txt"},
                 {"010100", 2000, 1, 1, "RBS_01_01_2000__10.txt"},
                 {"123150", 2050, 12, 31, "RBS_12_31_2050__10.txt"},
                 {"010151", 2051, 1, 1, "RBS_01_01_2051__10.txt"},
                 {"123169", 2069, 12, 31, "RBS_12_31_2069__10.txt"}};
    for (const auto& f : fixes) {
        SCOPED_TRACE(f.mmddyy);
        const std::string text = RbsGpsLine("100000.00", f.mmddyy, 45.5, -75.25) +
                                 RbsMagLine(1, 1, 0, "05/06/10", "10:00:00");
        Load(text);
        ASSERT_EQ(log.m_aGps.size(), 1u);
        EXPECT_DOUBLE_EQ(log.m_aGps[0].time, Tenths(f.year, f.month, f.day, 10, 0, 0));
        log = CRbsLog();
        std::string name;
        EXPECT_EQ(GetRbsFileName(tmp.Write("named.txt", text).string(), name), 0);
        EXPECT_EQ(name, f.name);
    }
}

TEST_F(RbsLogFile, TheSuggestedNameComesFromTheFirstFixOfTheFirstLines) {
    std::string text;
    for (int i = 0; i < 5; ++i) text += RbsMagLine(48000, 900, 0, "05/06/10", "23:00:00");
    text += RbsGpsLine("231500.00", "050610", 45.5, -75.25);
    std::string name;
    EXPECT_EQ(GetRbsFileName(tmp.Write("a.txt", text).string(), name), 0);
    EXPECT_EQ(name, "RBS_05_06_2010__23.txt");

    std::string late;
    for (int i = 0; i < 30; ++i) late += RbsMagLine(48000, 900, 0, "05/06/10", "23:00:00");
    late += RbsGpsLine("231500.00", "050610", 45.5, -75.25);
    EXPECT_EQ(GetRbsFileName(tmp.Write("b.txt", late).string(), name), -1);
}

TEST(RbsOpen, WithoutMatchingPatternsALogHoldsNoDataAndOpensNothing) {
    // No "rbs" pattern compiled, as without the regular-expression library.
    test::FreshAppState fresh;
    test::ScriptedMessages messages;
    test::TempDir dir;
    AppRegexPatterns().RemoveAll();
    const auto path = dir.Write("rbs.txt", RbsMagLine(48000.5, 900, 0, "05/06/10", "10:00:00"));
    EXPECT_EQ(OpenRbsFile(path.string()).kind, OpenResult::Kind::NothingOpened);
    EXPECT_EQ(messages.texts(),
              std::vector<std::string>{"There was no data found in RBS file.\nPlease check data "
                                       "file and Tarvex installation!"});
    EXPECT_EQ(OpenRbsFile((dir / "missing.txt").string()).kind, OpenResult::Kind::NothingOpened);
    EXPECT_EQ(messages.texts().back(), "Error reading RBS data!");
    EXPECT_EQ(messages.texts()[1], "Can read status of RBS file");
    EXPECT_EQ(RbsOpenLog(), nullptr);
}

// A log with a damaged line opened through its opener: the line is told once, by the load
// of the log, whether it opens as a base station (one load) or a rover (two loads); a log
// of damaged lines only opens nothing and tells them before saying so.
TEST(RbsOpen, ADamagedLineIsToldOnceByTheOpen) {
    test::FreshAppState fresh;
    test::ShippedRbsPatterns patterns;
    if (!patterns.loaded()) GTEST_SKIP() << "PCRE2 is not installed";
    test::TempDir dir;
    RbsFormat().install();
    std::string damaged = RbsGpsLine("100000.00", "050610", 45.5, -75.25) + "48002.500,90\r\n";
    for (int i = 0; i < 3; ++i) {
        damaged += RbsMagLine(48000.5 + i, 900, 0, "05/06/10", "10:00:0" + std::to_string(i));
        damaged += RbsGpsLine("10000" + std::to_string(i + 1) + ".00", "050610", 45.5, -75.25);
    }
    const auto path = dir.Write("rbs.txt", damaged).string();
    const std::string told = "1 line of " + path +
                             " was left out: it cannot be read whole; the first is line 2 "
                             "\"48002.500,90\": it is cut: it has 2 of its 5 fields.";
    struct Case {
        const char* what;
        int role;
        std::size_t documents;
    };
    for (const Case c : {Case{"base station", 0, 1}, Case{"rover", 1, 2}}) {
        test::ScriptedMessages messages;
        test::TemplateDocuments opened;
        RbsImportDialog() = [&](CRbsLog&, RbsImportChoice& choice) {
            choice.role = c.role;
            return true;
        };
        EXPECT_EQ(OpenRbsFile(path).kind, OpenResult::Kind::Opened) << c.what;
        EXPECT_EQ(opened.docs.size(), c.documents) << c.what;
        EXPECT_EQ(messages.texts(), std::vector<std::string>{told}) << c.what;
    }
    RbsImportDialog() = nullptr;

    test::ScriptedMessages messages;
    test::TemplateDocuments opened;
    const std::string late = RbsMagLine(48002.5, 900, 0, "05/06/10", "10:00:75");
    const auto onlyDamaged = dir.Write("late.txt", late + late).string();
    EXPECT_EQ(OpenRbsFile(onlyDamaged).kind, OpenResult::Kind::NothingOpened);
    ASSERT_EQ(messages.texts().size(), 2u);
    EXPECT_EQ(messages.texts()[0].rfind("2 lines of " + onlyDamaged + " were left out", 0), 0u)
        << messages.texts()[0];
    EXPECT_EQ(messages.texts()[1].rfind("There was no data found in RBS file.", 0), 0u);
    RemoveImporter("rbs");
}

// The zone row 0 describes is the system's, daylight time included.
using test::ScopedTz;

TEST(RbsTimeZones, RowZeroIsTheSystemZoneAndTheOthersTheirOwnHours) {
    {
        ScopedTz zone("NST3:30");
        const std::vector<TTimeZoneEntry> zones = RbsTimeZones();
        ASSERT_EQ(zones.size(), 76u);
        EXPECT_EQ(zones[0].m_strName, "Your current PC time zone: NST, -3.5 h");
        EXPECT_DOUBLE_EQ(RbsTimeShiftSeconds(0), -3.5 * 3600);
    }
    {
        // Daylight time in force all year: its name and offset.
        ScopedTz zone("NST3:30NDT,J1/0,J365/25");
        EXPECT_EQ(RbsTimeZones()[0].m_strName, "Your current PC time zone: NDT, -2.5 h");
        EXPECT_DOUBLE_EQ(RbsTimeShiftSeconds(0), -2.5 * 3600);
    }
    EXPECT_EQ(RbsTimeZones()[19].m_strName, "(UTC-03:30) Newfoundland and Labrador");
    EXPECT_DOUBLE_EQ(RbsTimeShiftSeconds(19), -3.5 * 3600);
    EXPECT_DOUBLE_EQ(RbsTimeShiftSeconds(50), 5.75 * 3600);
    EXPECT_EQ(RbsTimeZones()[75].m_strName, "(UTC+13:00) Nuku'alofa");
}

}  // namespace
}  // namespace tarvex
