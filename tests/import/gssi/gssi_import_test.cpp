// Profiler data files: header scan, continuous and station loads, midnight, GPS.
#include "import/gssi/gssi_import.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "import/gssi/gssi_header.h"
#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/document/survey_doc.h"
#include "model/load/document_load.h"
#include "model/time/time_code.h"
#include "platform/app_pcre.h"
#include "platform/progress.h"
#include "positioning/gps_parsing/app_regex_patterns.h"
#include "positioning/gps_parsing/regex_pattern_set.h"
#include "settings/positioning_settings.h"
#include "support/importer_fixture.h"

namespace tarvex::test {
namespace {

std::string Header(const std::string& mode, const std::string& gps = "Disabled") {
    return "GSSI Profiler test file\n"
           "Project Name,Test\n"
           "Date,05/12/2010\n"
           "GPS Status," +
           gps +
           "\n"
           "Collection Mode," +
           mode +
           "\n"
           "Grid Type,XLBZ\n"
           "Line Spacing,1.0\n"
           "Station Spacing,0.5\n"
           "Mark Spacing,5.0\n"
           "XMin,0\n"
           "YMin,0\n"
           "XMax,10\n"
           "YMax,2\n"
           "Record #,LineCoord,StationCoord,Time,C1,C2,C3,Remark\n";
}

const std::string kContinuous = Header("Continuous") +
                                "1,0,0,23:59:58.0,1.5,2.5,3.5\n"
                                "2,0,5,23:59:59.0,1.6,2.6,3.6,M\n"
                                "3,0,10,00:00:01.0,1.7,2.7,3.7,LE\n";

// Registers the importer under test and gives the tests a temporary folder and the collected
// messages.
class GssiImport : public ::testing::Test, protected ImporterFixture {
protected:
    GssiImport() : ImporterFixture("gssi-profiler", RegisterGssiImporter) {}
    // The GPS file is written only when there is text for it, next to the data file and with the
    // same base name. A null result means that the load failed; the reason is then in messages.
    std::unique_ptr<SurveyDoc> Open(const std::string& text, const std::string& gps = "") {
        const auto path = tmp.Write("survey.emi", text);
        if (!gps.empty()) tmp.Write("survey.GPS", gps);
        return LoadDocument(path);
    }
    // Time code of a clock time on the header's date, 05/12/2010: month 4 counts from 0 for May,
    // and 94 is the base year. The codes count tenths of a second, so a day is 864000.
    double Clock(int h, int m, int s) { return TimeCodeFromDate(10, 4, 12, h, m, s, 94); }
};

TEST_F(GssiImport, HeaderNeedsAllTwelveKeys) {
    CGSSIProfilerHeader header;
    ASSERT_TRUE(ScanGssiHeader(tmp.Write("a.emi", kContinuous).string(), header));
    EXPECT_TRUE(header.IsComplete());
    EXPECT_EQ(header.m_nCollectionMode, 1);
    EXPECT_EQ(header.m_strGridType, "XLBZ");
    EXPECT_DOUBLE_EQ(header.m_dMarkSpacing, 5.0);
    EXPECT_EQ(header.m_aRows.size(), 12u);
    // XLBZ gives lines along X, walked in both directions. In continuous mode the step is the mark
    // spacing of 5.0, not the station spacing of 0.5, and the line length is XMax - XMin = 10.
    const GssiGridLayout g = GssiLayoutOf(header);
    EXPECT_EQ(g.alongY, 0);
    EXPECT_EQ(g.bidirectional, 1);
    EXPECT_DOUBLE_EQ(g.stepAlong, 5.0);
    EXPECT_DOUBLE_EQ(g.lineLength, 10.0);

    std::string eleven = kContinuous;
    // "YMax,2" and its line feed are 7 characters; the whole line goes, leaving the other eleven
    // keys in place.
    eleven.erase(eleven.find("YMax,2\n"), 7);
    EXPECT_EQ(Open(eleven), nullptr);
    EXPECT_TRUE(messages.Saw("INCORRECT GSSI HEADER. CAN NOT LOAD DATA"));
}

TEST_F(GssiImport, ContinuousFileAcrossMidnight) {
    // Index 2 is the first record and index 0 the last. The three channels of the file are
    // followed by a fourth, Station, that holds the record number.
    auto doc = Open(kContinuous);
    ASSERT_NE(doc, nullptr) << messages.last();
    ASSERT_EQ(doc->m_nChannelCount, 4);
    EXPECT_STREQ(doc->m_aChannelNames[0], "C1");
    EXPECT_STREQ(doc->m_aChannelNames[3], "Station");
    const TReadingArray& r = *doc->m_pReadingArray;
    ASSERT_EQ(r.GetLastIndex(), 2);
    EXPECT_EQ(r.GetValue(0, 3), 3.0);  // record number, unscaled
    // Channel values are stored times 1000, so 1.7 becomes 1700, while the record number in
    // channel 3 stays 3.
    EXPECT_EQ(r.GetValue(0, 0), 1700.0);
    EXPECT_EQ(r.GetTime(2), Clock(23, 59, 58));
    // From 23:59:59 to 00:00:01 are 2 seconds, 20 tenths.
    EXPECT_EQ(r.GetTime(0) - r.GetTime(1), 20.0);
    // The header has one date only, so a clock that goes back is taken as a new day, and 864000 is
    // added.
    EXPECT_EQ(r.GetTime(0), Clock(0, 0, 1) + 864000.0);
    const TPositionArray& p = *doc->m_pPositionArray;
    ASSERT_EQ(p.GetLastIndex(), 2);
    // The marks count along the line from 0 at its start, so the LE record at index 0 has mark 2.
    EXPECT_EQ(p.GetMark(0), 2);
    EXPECT_EQ(p.GetMark(1), 1);
    EXPECT_EQ(p.GetMark(2), 0);
    EXPECT_EQ(p.GetSourceFlags(0), 4);
}

// The header's whole year dates the readings in every year the document's time codes hold
// (they count from 1994, so none before it).
TEST_F(GssiImport, HeaderDatesOfEveryYear) {
    for (int year : {1999, 2000, 2050, 2051, 2081, 2099, 2116}) {
        SCOPED_TRACE(year);
        std::string text = kContinuous;
        // On December 31 the midnight in the records also changes the year, so each pass tests the
        // header's year and the one after it.
        text.replace(text.find("05/12/2010"), 10, "12/31/" + std::to_string(year));
        auto doc = Open(text);
        ASSERT_NE(doc, nullptr) << messages.last();
        TDateTimeParts first, last;
        // Index 2 is the first record, before midnight. The code is turned back into a date with
        // the document's own base year, without which it has no meaning.
        TimeCodeToDateTime(first, doc->m_pReadingArray->GetTime(2), doc->m_nBaseYear);
        TimeCodeToDateTime(last, doc->m_pReadingArray->GetTime(0), doc->m_nBaseYear);
        EXPECT_EQ(first.fullYear, year);
        EXPECT_EQ(first.month, 12);
        EXPECT_EQ(first.day, 31);
        EXPECT_EQ(last.fullYear, year + 1);  // after midnight
        EXPECT_EQ(last.day, 1);
    }
}

// The day count has to add up: the clock goes back twice, so the last record lies two days after
// the header's date, not one.
TEST_F(GssiImport, TwoMidnightsAddTwoDays) {
    auto doc = Open(Header("Station") +
                    "1,0,0,23:59:59.0,1,2,3\n"
                    "2,0,1,00:00:01.0,1,2,3\n"
                    "3,0,2,23:59:59.0,1,2,3\n"
                    "4,0,3,00:00:01.0,1,2,3\n");
    ASSERT_NE(doc, nullptr) << messages.last();
    EXPECT_EQ(doc->m_pReadingArray->GetTime(0), Clock(0, 0, 1) + 2 * 864000.0);
}

// Four records give three positions and three readings, since the X record is skipped in both.
// That leaves record 1 at index 2, the LE record at index 1 and record 4 at index 0.
TEST_F(GssiImport, StationModeLineEndKeepsTheLineAndXSkips) {
    auto doc = Open(Header("Station") +
                    "1,0,0,10:00:00.0,1,2,3\n"
                    "2,0,1,10:00:01.0,1,2,3,LE\n"
                    "3,1,0,10:00:02.0,1,2,3,X\n"
                    "4,1,1,10:00:03.0,1,2,3\n");
    ASSERT_NE(doc, nullptr) << messages.last();
    const TPositionArray& p = *doc->m_pPositionArray;
    ASSERT_EQ(p.GetLastIndex(), 2);
    EXPECT_EQ(p.GetLine(2), 0);
    EXPECT_EQ(p.GetLine(1), 0);  // the LE record
    EXPECT_EQ(p.GetLine(0), 1);
    EXPECT_EQ(p.GetSourceFlags(0), 0);
    EXPECT_EQ(doc->m_pReadingArray->GetLastIndex(), 2);
}

TEST_F(GssiImport, GpsSentenceAtARecordTimeFollowsIt) {
    AppPositioningSettings().m_bUseRegexForGps = 0;  // read as an NMEA sentence
    // The date and time behind the sentence are what ties it to the records; here they equal the
    // second record's clock, the edge case of a position and a reading at the same moment.
    const std::string gps =
        "$GPGGA,100001.00,4500.0000,N,07100.0000,W,1,08,1.0,120.0,M,0.0,M,,*43 05/12/2010 "
        "10:00:01.0\n";
    auto doc = Open(Header("Continuous", "Enabled") +
                        "1,0,0,10:00:00.0,1,2,3\n"
                        "2,0,5,10:00:01.0,1,2,3,M\n"
                        "3,0,10,10:00:02.0,1,2,3,LE\n",
                    gps);
    ASSERT_NE(doc, nullptr) << messages.last();
    const TPositionArray& p = *doc->m_pPositionArray;
    // With GPS in use, the start, M and LE records add no positions of their own, so the single
    // sentence leaves index 0 as the last.
    ASSERT_EQ(p.GetLastIndex(), 0) << "one GPS position, no grid positions";
    // Positions are stored as degrees times 1e7. 4500.0000 N is 45 degrees 0 minutes, and W makes
    // the 71 degrees negative.
    EXPECT_EQ(p.GetY(0), 450000000.0);
    EXPECT_EQ(p.GetX(0), -710000000.0);
    EXPECT_EQ(p.GetTime(0), Clock(10, 0, 1));
    EXPECT_EQ(doc->m_bHasGps, 1);
}

// A GPS line whose sentence is damaged or whose stamp cannot be read gives no position: it
// is left out and told with the GPS file's name and why, never passed over. A sentence the
// receiver wrote without a fix is no record and is not told.
TEST_F(GssiImport, ADamagedGpsLineIsLeftOutAndToldWithItsFile) {
    AppPositioningSettings().m_bUseRegexForGps = 0;
    const std::string good =
        "$GPGGA,100001.00,4500.0000,N,07100.0000,W,1,08,1.0,120.0,M,0.0,M,,*43 05/12/2010 "
        "10:00:01.0";
    // Each second line carries a single fault. A line without * has no checksum to compare and is
    // judged by its fields. In the case ending in *44, only the time differs from the good
    // sentence, 2 for 1, which turns its checksum 43 into 40, so 44 cannot match. The last case
    // has fix quality 0 and must stay without a message.
    const struct {
        const char* line;  // the GPS file's second line, at 10:00:02
        const char* told;  // "" nothing told
    } cases[] = {
        {"$GPGGA,100002.00,4500.0000,N,0 05/12/2010 10:00:02.0",
         "it is cut short before its fix quality"},
        {"$GPGGA,100002.00,4500.0000,N,07100.0000,W,1,08,1.0,120.0,M,0.0,M,,*44 05/12/2010 "
         "10:00:02.0",
         "its checksum does not match the sentence"},
        {"$GPGGA,100002.00,45x00.0,N,07100.0000,W,1,08,1.0,120.0,M,0.0,M,, 05/12/2010 "
         "10:00:02.0",
         "its latitude \"45x00.0\" is not a number"},
        {"$GPGGA,10:11,4500.0000,N,07100.0000,W,1,08,1.0,120.0,M,0.0,M,, 05/12/2010 10:00:02.0",
         "its time \"10:11\" is not a number"},
        {"$GPGGA,100002.00,4500.0000,N,07100.0000,W,Q,08,1.0,120.0,M,0.0,M,, 05/12/2010 "
         "10:00:02.0",
         "its fix quality \"Q\" is not a number"},
        // the stamp that times the line
        {"$GPGGA,100002.00,4500.0000,N,07100.0000,W,1,08,1.0,120.0,M,0.0,M,, 05/1x/2010 "
         "10:00:02.0",
         "its day \"1x\" is not a number"},
        {"$GPGGA,100002.00,4500.0000,N,07100.0000,W,1,08,1.0,120.0,M,0.0,M,, 05/12/2010 "
         "10:0x:02.0",
         "its minute \"0x\" is not a number"},
        {"$GPGGA,100002.00,4500.0000,N,07100.0000,W,1,08,1.0,120.0,M,0.0,M,,",
         "it holds no date and time"},
        {"$GPGGA,100002.00,,,,,0,00,,,M,,M,, 05/12/2010 10:00:02.0", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // Switched on for this load only, since the setting is shared by the whole program.
        AppPositioningSettings().m_bCheckNmeaChecksum = 1;
        messages.Clear();
        auto doc = Open(Header("Continuous", "Enabled") +
                            "1,0,0,10:00:00.0,1,2,3\n"
                            "2,0,5,10:00:03.0,1,2,3,M\n"
                            "3,0,10,10:00:04.0,1,2,3,LE\n",
                        good + "\n" + c.line + "\n");
        // Reset before the ASSERT below, which would leave the test at once and keep the check on
        // for later tests.
        AppPositioningSettings().m_bCheckNmeaChecksum = 0;
        ASSERT_NE(doc, nullptr) << messages.last();
        std::vector<std::string> told = messages.texts();
        // The reader's checksum warning besides.
        std::erase_if(told, [](const std::string& text) {
            return text.find("NMEA checksum errors") != std::string::npos;
        });
        // *c.told looks at the first character: an empty text means that no message at all may
        // remain. Comparing the whole list also catches a line that is told twice.
        EXPECT_EQ(told,
                  *c.told ? std::vector<std::string>{"1 line of " + (tmp / "survey.GPS").string() +
                                                     " was left out: it cannot be read "
                                                     "whole; the first is line 2 \"" +
                                                     c.line + "\": " + c.told + "."}
                          : std::vector<std::string>{});
        // The whole sentence still places the line's start.
        ASSERT_EQ(doc->m_pPositionArray->GetLastIndex(), 0);
        EXPECT_EQ(doc->m_pPositionArray->GetY(0), 450000000.0);
    }
}

// Windows tools and instruments write names in either case: the GPS file is found
// whatever the letter case of its name and of the data file's.
TEST_F(GssiImport, GpsFileIsFoundWhateverItsLetterCase) {
    AppPositioningSettings().m_bUseRegexForGps = 0;
    const std::string gps =
        "$GPGGA,100001.00,4500.0000,N,07100.0000,W,1,08,1.0,120.0,M,0.0,M,,*43 05/12/2010 "
        "10:00:01.0\n";
    const std::string data =
        Header("Continuous", "Enabled") + "1,0,0,10:00:00.0,1,2,3\n" + "2,0,5,10:00:01.0,1,2,3,M\n";
    const struct {
        const char *dataName, *gpsName;
    } cases[] = {
        {"a.emi", "a.GPS"},
        {"b.emi", "b.gps"},
        {"C.EMI", "c.gps"},
        {"Line1.emi", "LINE1.gPs"},
    };
    for (const auto& c : cases) {
        const auto path = tmp.Write(c.dataName, data);
        tmp.Write(c.gpsName, gps);
        // The path comes back with the name as it stands on disk, which a case-sensitive file
        // system needs for opening it.
        EXPECT_EQ(FindGssiGpsFile(path.string()), (tmp / c.gpsName).string());
        auto doc = LoadDocument(path);
        ASSERT_NE(doc, nullptr) << c.dataName << ": " << messages.last();
        EXPECT_EQ(doc->m_bHasGps, 1) << c.dataName;
        EXPECT_EQ(doc->m_pPositionArray->GetLastIndex(), 0) << c.dataName;
    }
    // The folder now holds four GPS files, but none with the base name d, so the answer is empty
    // and not some neighbour's file.
    EXPECT_EQ(FindGssiGpsFile(tmp.Write("d.emi", data).string()), "");
}

// With pattern parsing on, the user's GPS patterns read the sentence: degrees x 100 from
// the parser become stored degrees x 1e7, truncated.
TEST_F(GssiImport, GpsPatternsReadTheSentencesWhenSwitchedOn) {
    // The PCRE2 library is loaded at run time; where it cannot be loaded, the test is skipped and
    // does not count as failed.
    if (AppPcre().Load(kPcre2LibraryName) != 1) GTEST_SKIP() << "PCRE2 is not installed";
    CRegExPatternSet& set = AppRegexPatterns();
    // The pattern set is shared by the program, so it is emptied before the test's own pattern
    // goes in, and again once the file is loaded.
    set.RemoveAll();
    // The raw strings are joined without a line feed, so the expression is one line of the file.
    // The named groups are how its parts reach the parser: degrees, whole minutes and the decimals
    // of the minutes are captured apart.
    const auto patterns = tmp.Write(
        "regexp.dat",
        "1 gps\nGGA\n"
        R"(\$..GGA,\d+(?:\.\d*)?,(?<latdeg>\d\d)(?<latmin>\d\d)(?:\.(?<latmindecimal>\d*))?,)"
        R"((?<lathem>[NS]),(?<londeg>\d\d\d)(?<lonmin>\d\d)(?:\.(?<lonmindecimal>\d*))?,)"
        R"((?<lonhem>[EW]),(?<status>\d),\d*,(?<hdop>[\d.]+)?,(?<gpsalt>[-\d.]+)?,)"
        "\nEND\n");
    ASSERT_EQ(set.LoadPatternFile(patterns.string()), 1);
    std::string report;
    ASSERT_EQ(set.CompileAll(report), 0) << report;
    AppPositioningSettings().m_bUseRegexForGps = 1;
    // The digits of this sentence were changed while its *43 was kept, so with the check on it
    // would not match.
    AppPositioningSettings().m_bCheckNmeaChecksum = 0;

    auto doc = Open(Header("Continuous", "Enabled") +
                        "1,0,0,10:00:00.0,1,2,3\n"
                        "2,0,5,10:00:01.0,1,2,3,M\n"
                        "3,0,10,10:00:02.0,1,2,3,LE\n",
                    "$GPGGA,100001.00,4530.0000,N,07115.0000,W,1,08,1.0,120.5,M,0.0,M,,*43 "
                    "05/12/2010 10:00:01.0\n");
    // Done before the ASSERT, so that a failed load does not leave the pattern behind for other
    // tests.
    set.RemoveAll();
    ASSERT_NE(doc, nullptr) << messages.last();
    const TPositionArray& p = *doc->m_pPositionArray;
    ASSERT_EQ(p.GetLastIndex(), 0);
    // 45 degrees 30 minutes are 45.5 degrees, 4550 from the parser, and times 1e5 that is
    // 455000000. In the same way 71 degrees 15 minutes West become -712500000.
    EXPECT_EQ(p.GetY(0), 455000000.0);
    EXPECT_EQ(p.GetX(0), -712500000.0);
    EXPECT_DOUBLE_EQ(p.GetAt(0).GetAltitude(), 120.5);
    EXPECT_EQ(p.GetTime(0), Clock(10, 0, 1));
}

TEST_F(GssiImport, OutOfRangeNumbersInTheFileStillLoad) {
    // A corrupt grid origin and record clock must not push the import into overflow.
    std::string text = kContinuous;
    // The replacement also reaches beyond the int range in the second record, where 1e308 takes
    // the place of the seconds. Both are numbers in form, so no record is left out and the last
    // index stays 2.
    text.replace(text.find("XMin,0"), 6, "XMin,4294967295");
    text.replace(text.find("23:59:59.0"), 10, "23:59:1e308");
    auto doc = Open(text);
    ASSERT_NE(doc, nullptr) << messages.last();
    EXPECT_EQ(doc->m_pReadingArray->GetLastIndex(), 2);
}

// A channel value that is not a number is kept flagged; a row whose record number or
// coordinate is not a number is left out; each is told with the file and its first line.
TEST_F(GssiImport, FieldsThatAreNotNumbersAreFlaggedOrRefusedAndTold) {
    // The from text is replaced where it first occurs, and each one is found in the second record
    // only. An hour too large for an int is reported as not a number and not cut down to some
    // other hour.
    const struct {
        const char* from;
        const char* to;
        int readings;
        bool middleFlagged;
        std::string told;
    } cases[] = {
        {"1.6,2.6", "NaN,2.6", 3, true,
         " holds a value that is not a number: it is flagged; the first is line 16 "
         "\"2,0,5,23:59:59.0,NaN,2.6,3.6,M\": its C1 \"NaN\" is not a number."},
        {"2,0,5,", "2,x,5,", 2, false,
         " was left out: it cannot be read whole; the first is line 16 "
         "\"2,x,5,23:59:59.0,1.6,2.6,3.6,M\": its line coordinate \"x\" is not a number."},
        // a record's clock: never read as its leading digits, nor passed over untold
        {"23:59:59.0", "23:5x:59.0", 2, false,
         " was left out: it cannot be read whole; the first is line 16 "
         "\"2,0,5,23:5x:59.0,1.6,2.6,3.6,M\": its minute \"5x\" is not a number."},
        {"23:59:59.0", "23:59:", 2, false,
         " was left out: it cannot be read whole; the first is line 16 "
         "\"2,0,5,23:59:,1.6,2.6,3.6,M\": its second is empty."},
        {"23:59:59.0", "99999999999:59:59.0", 2, false,
         " was left out: it cannot be read whole; the first is line 16 "
         "\"2,0,5,99999999999:59:59.0,1.6,2.6,3.6,M\": its hour \"99999999999\" is not a "
         "number."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to);
        messages.Clear();
        std::string text = kContinuous;
        text.replace(text.find(c.from), std::string(c.from).size(), c.to);
        auto doc = Open(text);
        ASSERT_NE(doc, nullptr) << messages.last();
        const TReadingArray& r = *doc->m_pReadingArray;
        ASSERT_EQ(r.GetLastIndex() + 1, c.readings);
        if (c.middleFlagged) {
            // Index 1 is the damaged record. Only its C1 is flagged; C2 of the same row is still
            // stored, 2.6 as 2600.
            EXPECT_EQ(r.GetValueFlag(1, 0), 1);
            EXPECT_EQ(r.GetValue(1, 1), 2600.0);
        }
        // The complete list is compared, so one fault must give exactly one message.
        EXPECT_EQ(messages.texts(),
                  std::vector<std::string>{"1 line of " + (tmp / "survey.emi").string() + c.told});
    }
}

// The header's date times every record: one that is not a date loads nothing and says why.
TEST_F(GssiImport, AHeaderDateThatIsNotADateLoadsNothing) {
    // A letter in the day, a date without a year and a month with a fraction. Reading just the
    // leading digits would accept the first and the last.
    for (const char* date : {"05/1x/2010", "05/12", "5.5/12/2010"}) {
        SCOPED_TRACE(date);
        messages.Clear();
        std::string text = kContinuous;
        text.replace(text.find("05/12/2010"), 10, date);
        EXPECT_EQ(Open(text), nullptr);
        // front() must not be called on an empty list, so this check ends the test first.
        ASSERT_FALSE(messages.texts().empty());
        // rfind with position 0 looks at the start of the text alone, so a result of 0 means that
        // the message begins with the date as it was written.
        EXPECT_EQ(messages.texts().front().rfind("The date \"" + std::string(date) + "\"", 0), 0u)
            << messages.texts().front();
    }
}

TEST_F(GssiImport, UnreadableDataFileIsNamed) {
    SurveyDoc doc;
    CGSSIProfilerHeader header;
    SilentProgress progress;
    const std::string path = (tmp / "gone.emi").string();
    DocumentLoad load;
    // Calls the loader directly with a path where no file was written. It has to report nothing
    // loaded and name the path to the user.
    EXPECT_EQ(LoadGssiData(doc, path, header, false, progress, load).loaded, 0);
    EXPECT_TRUE(messages.Saw(path));
}

}  // namespace
}  // namespace tarvex::test
