// The GPS converter: its command, a real gpsbabel run on generated logs, stand-in converters
// for the failure, cancel and flood paths, the time zones and the column-file conversion.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/child_process.h"
#include "platform/seconds_date_text.h"
#include "positioning/gps_babel/babel_command.h"
#include "positioning/gps_babel/babel_formats.h"
#include "positioning/gps_babel/babel_output.h"
#include "positioning/gps_babel/babel_run.h"
#include "positioning/gps_babel/babel_time_zone.h"
#include "positioning/gps_babel/nmea_dates.h"
#include "positioning/gps_field_tools/track_fixtures.h"
#include "support/build_paths.h"
#include "support/real_fixtures.h"
#include "support/scripted_messages.h"
#include "support/temp_dir.h"

namespace tarvex {
namespace {

// The RealConverter tests start this program, and the format test asks it for its list, so they
// depend on the version installed there. The FakeConverter tests do not use it.
const char* const kGpsBabel = "/usr/bin/gpsbabel";

std::string StyleFile() { return tarvex::test::SourceDataFolder().string() + "/babel-cvs.style"; }

// Splits at the line feed alone, so a file with CR LF endings keeps a \r at the end of each line.
// The comparisons with column files below therefore end in \r.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

// Stream extraction treats any run of blanks or tabs as one separator, so an empty field between
// two blanks is not counted as a word.
std::size_t WordCount(const std::string& line) {
    std::istringstream in(line);
    std::string word;
    std::size_t n = 0;
    while (in >> word) ++n;
    return n;
}

// The shown command and the argument list are built separately and have to be kept in step. Quotes
// appear in the shown text only: an argument handed to the child directly is one string however
// many blanks it holds, and quotes inside it would become part of the file name.
TEST(GpsConverterCommand, ShowsTheQuotedCommandWithTwoBlanksBeforeTheOutputFormat) {
    GpsBabelJob job{"/usr/bin/gpsbabel", "gpx", "/data/my walk/t.gpx", "/opt/tv/babel-cvs.style",
                    "/tmp/tvxbabel1"};
    EXPECT_EQ(BuildGpsBabelCommand(job),
              "\"/usr/bin/gpsbabel\" -t -i gpx -f \"/data/my walk/t.gpx\" -x "
              "nuketypes,waypoints,routes  -o "
              "xcsv,style=\"/opt/tv/babel-cvs.style\" -F \"/tmp/tvxbabel1\"");
    EXPECT_EQ(
        GpsBabelArguments(job),
        (std::vector<std::string>{"-t", "-i", "gpx", "-f", "/data/my walk/t.gpx", "-x",
                                  "nuketypes,waypoints,routes", "-o",
                                  "xcsv,style=/opt/tv/babel-cvs.style", "-F", "/tmp/tvxbabel1"}));
    // A device name such as usb: is shown without quotes, while the file path in the same place
    // above has them.
    job.format = "garmin";
    job.source = "usb:";
    EXPECT_EQ(BuildGpsBabelCommand(job),
              "\"/usr/bin/gpsbabel\" -t -i garmin -f usb: -x nuketypes,waypoints,routes  -o "
              "xcsv,style=\"/opt/tv/babel-cvs.style\" -F \"/tmp/tvxbabel1\"");
}

// Runs the real converter on a generated log with the zone in its environment.
class RealConverter : public ::testing::Test {
protected:
    // Runs one conversion and keeps the path of the result in output for the steps that follow.
    // The zone goes into the child's environment, so the local columns depend on it and not on the
    // machine. The default is 5:45 ahead of UTC, an offset that is not a whole hour and that puts
    // the first point's local date on another day than its UTC date.
    int Run(const std::string& format, const std::string& input,
            const char* zone = "Asia/Kathmandu") {
        GpsBabelJob job{kGpsBabel, format, input, StyleFile(), (dir / "converted.txt").string()};
        output = job.output;
        return RunGpsBabel(job, {}, {std::string("TZ=") + zone});
    }
    test::TempDir dir;
    test::ScriptedMessages messages;
    std::string output;
};

// Longitude, latitude and altitude are followed by local date and time, UTC date and time, and the
// milliseconds since 1970. 23:59:58 UTC on 15 March plus 5:45 is 05:44:58 on 16 March;
// 1615852798000 is the same moment, two seconds before midnight UTC.
const char* const kFirstPoint =
    "15.00000000 52.00000000 100.00 03/16/2021 05:44:58 03/15/2021 23:59:58 1615852798000";

TEST_F(RealConverter, NmeaLogGivesAHeaderAndOneLinePerFixInTheChildsZone) {
    ASSERT_TRUE(std::filesystem::exists(kGpsBabel)) << "gpsbabel is installed by ./dev";
    ASSERT_EQ(Run("nmea", dir.Write("track.nmea", test::MidnightTrackNmea()).string()), 1)
        << messages.last();
    EXPECT_EQ(messages.texts(), std::vector<std::string>{kBabelSuccessText});
    const auto lines = Lines(test::TempDir::Read(output));
    ASSERT_EQ(lines.size(), 5u);
    // The header names seven columns although a point line has eight words: the milliseconds at
    // the end have no title.
    EXPECT_EQ(WordCount(lines[0]), 7u);
    EXPECT_EQ(lines[1], kFirstPoint);

    const std::string surfer = (dir / "walk.dat").string();
    // The first flag selects the UTC columns and the second turns the time limits on, so the two
    // zeros are ignored here. The returned number counts lines written, the header included: four
    // points give 5.
    EXPECT_EQ(ConvertGpsBabelOutput(output, surfer, true, false, 0, 0, {}), 5);
    EXPECT_EQ(test::TempDir::Read(surfer), test::kMidnightTrackUtcColumns);

    // The four fixes run from 23:59:58 to 00:00:01. The limits name the second and the third, and
    // both are kept, which with the header makes 3.
    const double from = DateTimeTextToSeconds("03/15/21", "23:59:59", kDateOrderMonthDayYear);
    const double to = DateTimeTextToSeconds("03/16/21", "00:00:00", kDateOrderMonthDayYear);
    EXPECT_EQ(ConvertGpsBabelOutput(output, surfer, true, true, from, to, {}), 3)
        << "both ends are inside";
}

TEST_F(RealConverter, GpxTrackReadsLikeTheNmeaLog) {
    ASSERT_EQ(Run("gpx", dir.Write("track.gpx", test::MidnightTrackGpx()).string()), 1)
        << messages.last();
    const auto lines = Lines(test::TempDir::Read(output));
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[1], kFirstPoint);
    std::string earliest, latest;
    // The scan returns the complete lines of the earliest and the latest point, not just their
    // times, so callers can take either the local or the UTC columns from them.
    ASSERT_EQ(ScanGpsBabelOutput(output, earliest, latest, {}), 1);
    EXPECT_EQ(earliest, kFirstPoint);
    EXPECT_EQ(latest, lines[4]);
}

TEST_F(RealConverter, WaypointsAloneAreTooSmall) {
    // The command's filter removes waypoints and routes, so a file with nothing else leaves an
    // output below the size limit. That counts as a failed run.
    EXPECT_EQ(Run("gpx", dir.Write("marks.gpx", test::WaypointOnlyGpx()).string()), 0);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{kBabelTooSmallText});
}

// A log whose sentences carry the time of day but no date gives the converter no point: the
// user is told that, naming the file, instead of being sent to look for a track.
TEST_F(RealConverter, ALogOfTimesWithoutADateIsToldSo) {
    // In NMEA logs the GGA and GLL sentences hold the time of day only, here 23:56:00 or a second
    // later, while RMC and ZDA also carry the date, here 8 March 2019. The two hex digits after
    // the star are a checksum over the characters between the dollar sign and the star, so an
    // edited sentence needs a new one.
    const std::string gga = "$GPGGA,235600.000,5013.476,N,01710.477,E,1,09,0.8,468.7,M,0.0,M,,*50";
    const std::string gll = "$GPGLL,5013.476,N,01710.477,E,235601.000,A*2C";
    const std::string rmc = "$GPRMC,235600.000,A,5013.476,N,01710.477,E,0.0,0.0,080319,,*1F";
    const std::string zda = "$GPZDA,235600.000,08,03,2019,00,00*50";
    const struct {
        const char* what;
        std::vector<std::string> lines;
        bool undated;
    } cases[] = {
        {"GGA alone", {gga, gga}, true},
        {"GLL alone", {gll}, true},
        {"GGA and RMC", {gga, rmc}, false},
        {"GGA and ZDA", {zda, gga}, false},
        {"GGA without its time",
         {"$GPGGA,,5013.476,N,01710.477,E,1,09,0.8,468.7,M,0.0,M,,*47"},
         false},
        {"no sentence", {"hello"}, false},
    };
    // These cases call the text function directly on a file. One dated sentence anywhere is enough
    // to silence it, as is a log in which no sentence has a time.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text;
        for (const std::string& l : c.lines) text += l + "\r\n";
        const std::string log = dir.Write("log.nmea", text).string();
        const std::string told = NmeaTimesWithoutDateText(log);
        EXPECT_EQ(!told.empty(), c.undated) << told;
        if (c.undated) {
            // Searching backwards from position 0 can match at the start only, so this tests for a
            // prefix.
            EXPECT_EQ(told.rfind(log + " holds GPS times but no date", 0), 0u) << told;
            EXPECT_NE(told.find("RMC or ZDA"), std::string::npos) << told;
        }
    }
    EXPECT_EQ(NmeaTimesWithoutDateText((dir / "none.nmea").string()), "");

    TARVEX_REAL_FIXTURE_OR_SKIP(real, "nmea/gpsbabel_gga_only_midnight_rollover.nmea");
    EXPECT_EQ(Run("nmea", real.string()), 0);
    // The list holds a single text: the explanation takes the place of the general message about a
    // too small output and is not shown in addition to it.
    EXPECT_EQ(messages.texts(), std::vector<std::string>{NmeaTimesWithoutDateText(real.string())});
    EXPECT_NE(messages.last(), "") << "the real log holds GGA sentences only";
}

// A log whose fixes are all flagged void gives the converter no point either: the user hears
// that it holds no valid fix. One valid RMC sentence, or a ZDA date, is not that case.
TEST_F(RealConverter, ALogWithoutAValidFixIsToldSo) {
    const std::string gga = "$GPGGA,235600.000,5013.476,N,01710.477,E,1,09,0.8,468.7,M,0.0,M,,*50";
    const std::string rmcA = "$GPRMC,235600.000,A,5013.476,N,01710.477,E,0.0,0.0,080319,,*1F";
    // Status V marks a fix as void. This sentence still has a time and a date, so the missing date
    // of the previous test is not the reason here; the position fields are empty.
    const std::string rmcV = "$GPRMC,235601.000,V,,,,,,,080319,,*1A";
    const std::string zda = "$GPZDA,235600.000,08,03,2019,00,00*50";
    // The function speaks up when there are RMC sentences and none has status A. Valid GGA lines
    // between them do not change that, but a ZDA sentence does, since it supplies a date without
    // any RMC. A log of GGA alone has no RMC to judge and belongs to the test above.
    const struct {
        const char* what;
        std::vector<std::string> lines;
        bool told;
    } cases[] = {
        {"RMC all void", {rmcV, rmcV}, true},
        {"GGA fixes, RMC all void", {gga, rmcV, gga, rmcV}, true},
        {"one valid RMC", {rmcV, rmcA, rmcV}, false},
        {"void RMC and ZDA", {zda, rmcV}, false},
        {"GGA alone", {gga}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text;
        for (const std::string& l : c.lines) text += l + "\r\n";
        const std::string log = dir.Write("log.nmea", text).string();
        const std::string told = NmeaWithoutValidFixText(log);
        EXPECT_EQ(!told.empty(), c.told) << told;
        if (c.told) {
            EXPECT_EQ(told.rfind(log + " holds no valid fix: every RMC sentence in it is flagged "
                                       "void (status V)",
                                 0),
                      0u)
                << told;
        }
    }

    // Through the converter: the whole track flagged void.
    const std::string log =
        dir.Write("void.nmea", test::MidnightTrackNmea("150321", "160321", 'V')).string();
    // Cleared so that the list compared below holds the messages of this run alone.
    messages.Clear();
    EXPECT_EQ(Run("nmea", log), 0);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{NmeaWithoutValidFixText(log)});
    EXPECT_NE(messages.last(), "");

    // A real receiver's log, every RMC sentence void.
    TARVEX_REAL_FIXTURE_OR_SKIP(real,
                                "nmea/gpsd_GPSmap-76S_garmin_simulator_fix8_status_V_crlf.log");
    messages.Clear();
    EXPECT_EQ(Run("nmea", real.string()), 0);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{NmeaWithoutValidFixText(real.string())});
    EXPECT_NE(messages.last(), "");
}

// An RMC date has a two-digit year, which the converter puts in the 2000s: the points come out
// in the year the program reads such a year as (51-99 in the 1900s), so a track of 1998, or one
// across the turn of 2000, keeps its dates and every point. A ZDA sentence's whole year holds.
TEST_F(RealConverter, RmcYearsAreReadAsTheProgramReadsTwoDigitYears) {
    // The column file writes 1998 as 98 but 2098 as four digits, which keeps the two apart when
    // the file is read again. The pair 150350 marks the border: 50 still means 2050, while 51 and
    // above mean the 1900s. In the last row the RMC dates say 98 too, yet the ZDA year 2098 wins.
    const struct {
        const char* firstDay;  // RMC dates
        const char* nextDay;
        const char* zda;    // a ZDA sentence in front, or null
        const char* first;  // as the column file writes the dates
        const char* next;
    } cases[] = {
        {"150398", "160398", nullptr, "03/15/98", "03/16/98"},
        {"311299", "010100", nullptr, "12/31/99", "01/01/00"},
        {"150381", "160381", nullptr, "03/15/81", "03/16/81"},
        {"150350", "160350", nullptr, "03/15/50", "03/16/50"},
        {"150398", "160398", "GPZDA,235957.00,15,03,2098,00,00", "03/15/2098", "03/16/2098"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.firstDay) + (c.zda ? " with ZDA" : ""));
        messages.Clear();
        const std::string text = (c.zda ? test::NmeaSentence(c.zda) : std::string()) +
                                 test::MidnightTrackNmea(c.firstDay, c.nextDay);
        ASSERT_EQ(Run("nmea", dir.Write("track.nmea", text).string(), "UTC"), 1) << messages.last();
        const std::string surfer = (dir / "walk.dat").string();
        BabelConversionReport report;
        // Five lines are the header and all four points. In the row across the turn of 2000, a
        // wrong century on one side would move points far from their neighbours, so the dates and
        // the empty drop count are checked together.
        EXPECT_EQ(ConvertGpsBabelOutput(output, surfer, true, false, 0, 0, {}, &report), 5)
            << BabelDroppedPointsText(report, 0) << report.error;
        EXPECT_EQ(report.Dropped(), 0);
        const std::string columns = test::TempDir::Read(surfer);
        EXPECT_NE(columns.find(std::string(" ") + c.first + " 23:59:58\r\n"), std::string::npos)
            << columns;
        EXPECT_NE(columns.find(std::string(" ") + c.next + " 00:00:01\r\n"), std::string::npos)
            << columns;
        // The local times of the zone follow the UTC ones.
        std::string earliest, latest, date, time;
        ASSERT_EQ(ScanGpsBabelOutput(output, earliest, latest, {}), 1);
        // The flag false asks for the local columns. The child ran in UTC, so they must show the
        // same moment as the UTC ones and have been corrected for the century as well.
        ASSERT_TRUE(BabelLineDateTime(earliest, false, date, time));
        EXPECT_EQ(date + " " + time, std::string(c.first) + " 23:59:58");
    }
}

TEST_F(RealConverter, ShiftingUtcOutputByTheZoneGivesTheZonesLocalTime) {
    ASSERT_EQ(Run("nmea", dir.Write("track.nmea", test::MidnightTrackNmea()).string(), "UTC"), 1);
    double offset = 0;
    ASSERT_EQ(GetTimeZoneOffset(true, 24, 0, offset), 1);  // "UTC +5:45"
    // The local columns are rewritten in the output file itself, from the UTC ones plus the
    // offset. 5:45 is 20700 seconds, so 23:59:58 becomes 05:44:58 on the next day.
    ASSERT_TRUE(ShiftGpsBabelTimes(output, offset));
    const auto lines = Lines(test::TempDir::Read(output));
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "LON LAT ALT LOCAL_DATE LOCAL_TIME UTC_DATE UTC_TIME");
    // A shifted line differs in form from the converter's own: tabs separate the time fields,
    // years in this range have two digits, and the local time always shows the milliseconds here.
    // The reading functions must accept both forms.
    EXPECT_EQ(lines[1],
              "15.00000000 52.00000000 "
              "100.00\t03/16/21\t05:44:58.000\t03/15/21\t23:59:58\t1615852798000");
}

TEST_F(RealConverter, FixesFasterThanOneASecondKeepTheirFractions) {
    // Fixes a quarter of a second apart share their whole second with up to three others. If the
    // fraction were lost, they would look like repeated times and be dropped.
    ASSERT_EQ(Run("nmea", dir.Write("fast.nmea", test::FourHertzNmea(26)).string(), "UTC"), 1)
        << messages.last();
    const std::string surfer = (dir / "fast.dat").string();
    BabelConversionReport report;
    ASSERT_EQ(ConvertGpsBabelOutput(output, surfer, true, false, 0, 0, {}, &report), 27);
    EXPECT_EQ(report.Dropped(), 0);
    const auto lines = Lines(test::TempDir::Read(surfer));
    // A fix on the whole second is written without a fraction; the next one gets .250. The last of
    // the 26 fixes is 25 quarter seconds after the first, which is 6.250.
    EXPECT_EQ(lines[1], "15.00000000 52.00000000 100.00 03/16/21 10:00:00\r");
    EXPECT_EQ(lines[2], "15.00000000 52.00008333 100.00 03/16/21 10:00:00.250\r");
    EXPECT_EQ(lines[4], "15.00000000 52.00025000 100.00 03/16/21 10:00:00.750\r");
    EXPECT_EQ(lines[26], "15.00000000 52.00208333 100.00 03/16/21 10:00:06.250\r");

    // Local time shifted from UTC keeps the fractions too, and so does the span the file page
    // shows.
    ASSERT_TRUE(ShiftGpsBabelTimes(output, 3600));
    // With the UTC flag off the local columns are written. They now hold UTC plus one hour, and
    // the fraction has come through the shift.
    ASSERT_EQ(ConvertGpsBabelOutput(output, surfer, false, false, 0, 0, {}), 27);
    EXPECT_EQ(Lines(test::TempDir::Read(surfer))[2],
              "15.00000000 52.00008333 100.00 03/16/21 11:00:00.250\r");
    std::string earliest, latest, date, time;
    ASSERT_EQ(ScanGpsBabelOutput(output, earliest, latest, {}), 1);
    ASSERT_TRUE(BabelLineDateTime(latest, true, date, time));
    EXPECT_EQ(date + " " + time, "03/16/21 10:00:06.250");
}

// A track of every year the date count holds comes through the converter with its own dates
// (two-digit years up to 2050, whole ones after, as the column file's readers take them); one
// after the count's end is refused point by point, never moved to 1980.
TEST_F(RealConverter, TracksOfEveryYearTheDateCountHoldsKeepTheirDates) {
    // March 2116 still lies inside the range and March 2117 does not. The first year written in
    // full is 2051, because a two-digit 51 would be read as 1951.
    const struct {
        int year;
        const char* firstDay;  // as the column file writes 15 March, null when refused
        const char* nextDay;
    } cases[] = {{1981, "03/15/81", "03/16/81"},
                 {2049, "03/15/49", "03/16/49"},
                 {2050, "03/15/50", "03/16/50"},
                 {2051, "03/15/2051", "03/16/2051"},
                 {2099, "03/15/2099", "03/16/2099"},
                 {2116, "03/15/2116", "03/16/2116"},
                 {2117, nullptr, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.year);
        messages.Clear();
        ASSERT_EQ(
            Run("gpx", dir.Write("track.gpx", test::MidnightTrackGpx(c.year)).string(), "UTC"), 1)
            << messages.last();
        const std::string surfer = (dir / "walk.dat").string();
        BabelConversionReport report;
        const int written = ConvertGpsBabelOutput(output, surfer, true, false, 0, 0, {}, &report);
        std::string earliest, latest, date, time;
        // In the refused case all four points count as having no valid time. The report carries
        // the reason, and the scan finds no span either.
        if (!c.firstDay) {
            // No point with a time: the column file is not written at all.
            EXPECT_EQ(written, 0);
            EXPECT_EQ(report.error,
                      "No track point has a valid time: nothing was written to " + surfer + ".");
            EXPECT_EQ(report.untimed, 4);
            EXPECT_EQ(ScanGpsBabelOutput(output, earliest, latest, {}), 0);
            continue;
        }
        EXPECT_EQ(written, 5);
        EXPECT_EQ(report.Dropped(), 0);
        const std::string columns = test::TempDir::Read(surfer);
        EXPECT_NE(columns.find(std::string(" ") + c.firstDay + " 23:59:58\r\n"), std::string::npos)
            << columns;
        EXPECT_NE(columns.find(std::string(" ") + c.nextDay + " 00:00:01\r\n"), std::string::npos)
            << columns;
        ASSERT_EQ(ScanGpsBabelOutput(output, earliest, latest, {}), 1);
        ASSERT_TRUE(BabelLineDateTime(earliest, true, date, time));
        EXPECT_EQ(date + " " + time, std::string(c.firstDay) + " 23:59:58");
        // The date is turned into seconds and back. A year that had slipped by a century, or been
        // clamped to the start of the scale, would come back as a different text.
        const double seconds =
            DateTimeTextToSeconds(date.c_str(), time.c_str(), kDateOrderMonthDayYear);
        char back[kDateTextSize];
        SecondsToDateTimeText(seconds, back, nullptr, kDateOrderMonthDayYear);
        EXPECT_EQ(std::string(back), c.firstDay);
    }
}

// A track dated after the end of the program's time scale (04/06/2116 06:28:15) is named with
// its date, the line and where the scale ends, never called an empty file.
TEST_F(RealConverter, ATrackAfterTheTimeScaleIsNamedWithItsDate) {
    // The first case checks that the limit falls within a year: March 2116 is accepted in the
    // previous test, while June 2116 is past the end.
    const struct {
        std::string gpx;
        const char* date;  // of the first point, as the converter's output gives it
    } cases[] = {
        {[] {
             std::string gpx = test::MidnightTrackGpx(2116);
             // The searched text ends in the first digit of the day, so it matches both 15 and 16
             // March, and both have nine characters, the length replaced. After a replacement the
             // search resumes at the same place and no longer matches there.
             for (std::size_t at = 0; (at = gpx.find("2116-03-1", at)) != std::string::npos;)
                 gpx.replace(at, 9, "2116-06-1");
             return gpx;
         }(),
         "06/15/2116 23:59:58"},
        {test::MidnightTrackGpx(2117), "03/15/2117 23:59:58"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        const std::string track = dir.Write("track.gpx", c.gpx).string();
        ASSERT_EQ(Run("gpx", track, "UTC"), 1) << messages.last();
        // The successful run above left its own message; without clearing, the count of one below
        // would fail.
        messages.Clear();
        std::string earliest, latest;
        EXPECT_EQ(ScanGpsBabelOutput(output, earliest, latest, {}, track), 0);
        ASSERT_EQ(messages.texts().size(), 1u);
        const std::string told = messages.texts()[0];
        const std::string head = track + ": the track point dated " + c.date +
                                 " (line 2 of the converter's output " + output + ") lies after ";
        const std::string tail =
            ", where the program's time scale ends; such a date cannot be held (4 points are "
            "dated so).";
        ASSERT_EQ(told.rfind(head, 0), 0u) << told;
        // The message is checked from both ends, and the part in between is the end of the scale.
        // It must be longer than head and tail together, or the two could overlap and the cut
        // below would use a wrong length.
        ASSERT_GT(told.size(), head.size() + tail.size()) << told;
        EXPECT_EQ(told.substr(told.size() - tail.size()), tail) << told;
        // The end named is the last second the date texts are read to.
        const std::string end = told.substr(head.size(), told.size() - head.size() - tail.size());
        const std::size_t blank = end.find(' ');
        ASSERT_NE(blank, std::string::npos) << end;
        // In a date of the form MM/DD/YYYY the year starts at offset 6. It has to be written in
        // full, since two digits would be read as 2016.
        EXPECT_EQ(end.substr(6, 4), "2116") << end;
        // Turning the named end back into seconds ties the text to the constant used for the
        // limit, so the two cannot drift apart unnoticed.
        EXPECT_EQ(DateTimeTextToSeconds(end.substr(0, blank).c_str(), end.substr(blank + 1).c_str(),
                                        kDateOrderMonthDayYear),
                  kLastCountedSeconds)
            << end;
    }
}

// Real logs: a fix whose time the converter could not read comes out at midnight, hours before
// the fixes around it, and is left out (and starts no span); a log that runs over midnight
// keeps every fix.
TEST_F(RealConverter, AFixHoursOutOfOrderIsLeftOutAndMidnightIsNot) {
    TARVEX_REAL_FIXTURE_OR_SKIP(real, "");
    // The date option in the second format supplies the day for a log that has times only. Its
    // fixes run from 23:56:00 to 00:04:19, which is 499 seconds and so 500 fixes at one per
    // second, plus the header. Going past midnight must not be taken for a jump backwards.
    const struct {
        const char* format;
        const char* file;
        int written;  // points + the header
        int outOfOrder;
        const char* first;  // UTC date and time of the earliest point and the latest
        const char* last;
    } cases[] = {
        {"nmea", "nmea/gpsbabel_time_fraction_variants.nmea", 17, 3, "10/23/19 22:25:07",
         "10/23/19 22:25:24"},
        {"nmea,date=20190308", "nmea/gpsbabel_gga_only_midnight_rollover.nmea", 501, 0,
         "03/08/19 23:56:00", "03/09/19 00:04:19"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::filesystem::path file = real / c.file;
        // A file missing from the collection skips its own case, not the whole test.
        if (!std::filesystem::exists(file)) continue;
        ASSERT_EQ(Run(c.format, file.string(), "UTC"), 1) << messages.last();
        BabelConversionReport report;
        EXPECT_EQ(ConvertGpsBabelOutput(output, (dir / "real.dat").string(), true, false, 0, 0, {},
                                        &report),
                  c.written);
        EXPECT_EQ(report.outOfOrder, c.outOfOrder);
        // The total equals the out-of-order count, so no point was lost for another reason.
        EXPECT_EQ(report.Dropped(), c.outOfOrder);
        std::string earliest, latest, date, time;
        ASSERT_EQ(ScanGpsBabelOutput(output, earliest, latest, {}), 1);
        ASSERT_TRUE(BabelLineDateTime(earliest, true, date, time));
        EXPECT_EQ(date + " " + time, c.first);
        ASSERT_TRUE(BabelLineDateTime(latest, true, date, time));
        EXPECT_EQ(date + " " + time, c.last);
    }
}

// The <time> texts of a GPX file's track points (a point may be written "<trkpt .../>").
std::set<std::string> TrackPointTimes(const std::string& gpx) {
    // A set is used because the conversion writes one point for each moment: track points with the
    // same time text must count once here too, or the expected number would be too high.
    std::set<std::string> times;
    for (std::size_t at = gpx.find("<trkpt"); at != std::string::npos;
         at = gpx.find("<trkpt", at + 1)) {
        const std::size_t close = gpx.find('>', at);
        // A point closed by "/>" has no content. Without this check, the search for a time would
        // run on into the next point.
        if (close == std::string::npos || gpx[close - 1] == '/') continue;
        const std::size_t end = gpx.find("</trkpt>", close);
        const std::size_t time = gpx.find("<time>", close);
        // A time found behind the closing tag belongs to a later point or another element, so this
        // point counts as having none.
        if (time == std::string::npos || time > end) continue;
        // The 6 is the length of "<time>": the text taken runs from there to the next "<".
        times.insert(gpx.substr(time + 6, gpx.find('<', time + 6) - time - 6));
    }
    return times;
}

// Real files written by other programs: every timed track point reaches the column file,
// with or without elevation and at any rate.
TEST_F(RealConverter, RealFilesKeepEveryTimedTrackPoint) {
    TARVEX_REAL_FIXTURE_OR_SKIP(real, "");
    const struct {
        const char* format;
        const char* file;
        const char* pointsFrom;  // a GPX of the same track, for NMEA logs
    } cases[] = {
        {"gpx", "gpx/gpsbabel_gpx11_expertgps_iso8859_crlf.gpx",
         nullptr},  // 52 of 64 without <ele>
        {"gpx", "gpx/gpsbabel_gpx11_globalsat_track_subsecond.gpx", nullptr},
        {"gpx", "gpx/gpsbabel180debian_from_nmea_2004_gpx11_track.gpx", nullptr},
        {"gpx", "gpx/gpsbabel_gpx11_garmin_connect_track.gpx", nullptr},
        {"gpx", "gpx/gpsbabel_gpx10_igc_trk_rte_wpt.gpx", nullptr},
        {"gpx", "gpx/gpsbabel_gpx11_handcrafted_wpt_rte_trk_extensions.gpx", nullptr},
        {"nmea", "nmea/gpsbabel_nmea_subsecond_2007.nmea",
         "nmea/gpsbabel_nmea_subsecond_2007.expected.gpx"},
        {"nmea", "nmea/gpsbabel_nmea_2004_gga_rmc_zda.nmea",
         "nmea/gpsbabel_nmea_2004_gga_rmc_zda.expected.gpx"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::filesystem::path file = real / c.file;
        if (!std::filesystem::exists(file)) continue;
        // NMEA logs have no track point elements to count, so their expected number comes from a
        // GPX file of the same track; the GPX cases count in the input itself.
        const std::size_t timed =
            TrackPointTimes(test::TempDir::Read(real / (c.pointsFrom ? c.pointsFrom : c.file)))
                .size();
        ASSERT_GT(timed, 0u);
        ASSERT_EQ(Run(c.format, file.string(), "UTC"), 1) << messages.last();
        BabelConversionReport report;
        const int written = ConvertGpsBabelOutput(output, (dir / "real.dat").string(), true, false,
                                                  0, 0, {}, &report);
        // The additional line is the header.
        EXPECT_EQ(written, static_cast<int>(timed) + 1);
        EXPECT_EQ(report.sameTime + report.unreadable.Count(), 0);
    }
}

TEST(GpsFormats, OnlyFormatsTheConverterListsAreOffered) {
    // Each pair is a format code and its caption. The code delbin is absent from the converter's
    // own list and disappears, while the others keep their stored order.
    const std::vector<std::pair<std::string, std::string>> stored = {
        {"gpx", "GPX XML File"}, {"delbin", "DeLorme"}, {"garmin", "Garmin"}, {"nmea", "NMEA"}};
    const auto offered = OfferedBabelFormats(stored, ListedBabelFormats(kGpsBabel));
    std::vector<std::string> codes;
    for (const auto& [code, text] : offered) codes.push_back(code);
    EXPECT_EQ(codes, (std::vector<std::string>{"gpx", "garmin", "nmea"}));
    EXPECT_EQ(OfferedBabelFormats(stored, {}).size(), 4u)
        << "a converter that cannot be asked hides nothing";
}

TEST(GpsFormats, PortsFollowTheFormat) {
    const std::vector<std::string> serial = {"/dev/ttyS0", "/dev/ttyUSB0"};
    // The entry shows whether the list was touched: an unknown format returns false and leaves it
    // alone. A known format replaces it. For garmin usb: is put in front of the serial ports, mtk
    // gets the serial ports alone, and nmea is known but offers no port, which gives true with an
    // empty list.
    std::vector<std::string> ports = {"kept"};
    EXPECT_FALSE(PortsForFormat("xyz", serial, ports));
    EXPECT_EQ(ports, std::vector<std::string>{"kept"});
    ASSERT_TRUE(PortsForFormat("garmin", serial, ports));
    EXPECT_EQ(ports, (std::vector<std::string>{"usb:", "/dev/ttyS0", "/dev/ttyUSB0"}));
    ASSERT_TRUE(PortsForFormat("mtk", serial, ports));
    EXPECT_EQ(ports, serial);
    ASSERT_TRUE(PortsForFormat("nmea", serial, ports));
    EXPECT_TRUE(ports.empty());
}

// Stand-in converters: shell scripts that find their -F argument and misbehave.
class FakeConverter : public ::testing::Test {
protected:
    // The loop walks through the arguments and remembers the one after -F in $out, so a body can
    // write to, or remove, the file the program expects. The script is made executable because it
    // is started like the real converter, by its path. Each call overwrites the previous script.
    std::string Script(const std::string& body) {
        const std::string path = dir.Write("fakebabel",
                                           "#!/bin/sh\nout=\"\"\nwhile [ $# -gt 0 ]; do\n"
                                           "  [ \"$1\" = -F ] && out=\"$2\"\n  shift\ndone\n" +
                                               body + "\n")
                                     .string();
        ::chmod(path.c_str(), 0755);
        return path;
    }
    // The input name in.gpx is not created: the scripts do not read it, and the run does not need
    // it to exist. Without a progress argument the run gets an empty function.
    int Run(const std::string& body, const BabelProgress& progress = {}) {
        GpsBabelJob job{Script(body), "gpx", "in.gpx", StyleFile(), (dir / "out.txt").string()};
        return RunGpsBabel(job, progress);
    }
    test::TempDir dir;
    test::ScriptedMessages messages;
};

TEST_F(FakeConverter, AWarningFailsEvenALongOutputAndIsShown) {
    // The output of 5000 bytes is far above the size limit, yet the run fails because something
    // arrived on the error stream. That text, with its line end, is appended to the failure
    // message.
    EXPECT_EQ(Run("head -c 5000 /dev/zero | tr '\\0' x > \"$out\"\necho 'Warning: track 2 "
                  "truncated' >&2"),
              0);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{std::string(kBabelFailedText) +
                                                         "Warning: track 2 truncated\n"});
}

TEST_F(FakeConverter, NinetyNineBytesAreTooSmallAndAHundredPass) {
    // The limit is a matter of size alone: the files here hold nothing but zero bytes, and 100 of
    // them count as success. The content is first looked at when the output is scanned or
    // converted.
    EXPECT_EQ(Run("head -c 99 /dev/zero > \"$out\""), 0);
    EXPECT_EQ(messages.last(), kBabelTooSmallText);
    EXPECT_EQ(Run("head -c 100 /dev/zero > \"$out\""), 1);
    EXPECT_EQ(messages.last(), kBabelSuccessText);
}

TEST_F(FakeConverter, AFailedRunLeavesTheLastOutputAsItWasAndIsJudgedByItsOwn) {
    const std::string last(5000, 'x');
    // An earlier result lies under the target name. The scripts write to, and even delete, the
    // path they are given without harming it, so the converter works on a temporary file, and the
    // target is replaced after a run that succeeded.
    dir.Write("out.txt", last);
    // The second and third rows differ although neither writes anything. A script that just exits
    // leaves an empty file, which is too small, because the temporary file exists before the
    // converter starts. The output counts as missing when the script removes it.
    const struct {
        const char* body;
        const char* message;
    } cases[] = {
        {"head -c 10 /dev/zero > \"$out\"", kBabelTooSmallText},
        {"exit 0", kBabelTooSmallText},  // wrote nothing: the last run's output does not count
        {"rm -f \"$out\"", kBabelNoOutputText},
        {"head -c 300 /dev/zero > \"$out\"\necho 'cannot read' >&2", nullptr},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Run(c.body), 0) << c.body;
        // The last row has no message here, since its text would include what the script wrote to
        // the error stream; the return value and the kept file are what matter for it.
        if (c.message) {
            EXPECT_EQ(messages.last(), c.message) << c.body;
        }
        EXPECT_EQ(test::TempDir::Read(dir / "out.txt"), last) << c.body;
    }
    EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"fakebabel", "out.txt"}))
        << "no temporary file stays";
}

TEST_F(FakeConverter, NoOutputFileIsReported) {
    EXPECT_EQ(Run("rm -f \"$out\""), 0);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{kBabelNoOutputText});
}

TEST_F(FakeConverter, CancelEndsAHangingConverterAndKeepsWhatItWrote) {
    std::vector<int> positions;
    // The script writes 300 bytes and then hangs. With exec the shell becomes the sleep, so ending
    // the child ends the sleep as well and leaves no process behind for ten minutes.
    const int result = Run("head -c 300 /dev/zero > \"$out\"\nexec sleep 600",
                           [&](int position, const std::string&) {
                               positions.push_back(position);
                               // A return value other than 0 asks for the cancel. The position
                               // climbs in tens to 100 and starts over, since the duration is
                               // unknown: eleven calls reach 100, and the thirteenth is the second
                               // step of the next round.
                               return positions.size() == 13 ? 1 : 0;
                           });
    // A cancelled run still counts as usable when the output so far is large enough.
    EXPECT_EQ(result, 1);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{kBabelCancelledText});
    EXPECT_EQ(positions, (std::vector<int>{0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 0, 10}));
}

TEST_F(FakeConverter, AMegabyteOfMessagesDoesNotStallTheWait) {
    // A pipe holds only a limited amount, usually 64 KiB. The child blocks once it is full, so a
    // parent that waited for the end before reading would wait forever. The error stream has to be
    // emptied during the wait.
    EXPECT_EQ(Run("head -c 300 /dev/zero > \"$out\"\nhead -c 1100000 /dev/zero | tr '\\0' e >&2"),
              0);
    ASSERT_EQ(messages.requests().size(), 1u);
    // The whole text is passed on, without a cut at some buffer size.
    EXPECT_EQ(messages.last().size(), std::string(kBabelFailedText).size() + 1100000);
}

TEST_F(FakeConverter, AFailedStartIsTheOnlyMessage) {
    GpsBabelJob job{(dir / "missing-converter").string(), "gpx", "in.gpx", StyleFile(),
                    (dir / "out.txt").string()};
    // No converter ran, so there is no output file either, but the user is told of the failed
    // start and not of the missing output as well.
    EXPECT_EQ(RunGpsBabel(job, {}), 0);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{kBabelStartFailedText});
}

TEST(ChildProcessEnd, AChildThatIgnoresTermIsKilled) {
    ChildProcess child;
    // The script prints its word after the trap is set. Waiting for that output before calling
    // Terminate makes sure TERM is really ignored by then; otherwise the test could pass through
    // an ordinary end of the shell.
    ASSERT_TRUE(
        child.Start("/bin/sh", {"-c", "trap '' TERM; echo ready; while :; do sleep 1; done"}));
    while (child.output().empty()) ASSERT_FALSE(child.WaitStep(100));
    // TERM has no effect here, so Terminate must go on to a signal that cannot be ignored, and has
    // to return with the child gone. The output read before stays available.
    child.Terminate();
    EXPECT_FALSE(child.running());
    EXPECT_EQ(child.output(), "ready\n");
}

TEST(GpsTimeZones, OffsetsOfTheZoneItems) {
    const auto& items = BabelTimeZoneItems();
    ASSERT_EQ(items.size(), 43u);
    EXPECT_EQ(items[13], "UTC -2:30");
    EXPECT_EQ(items[kBabelDefaultZone], "UTC +0");
    const struct {
        const char* item;
        double seconds;
    } cases[] = {{"UTC -9:30", -34200}, {"UTC +5:45", 20700}, {"UTC +0", 0},
                 {"UTC -11", -39600},   {"UTC +14", 50400},   {"Custom (sec)", 1234.5}};
    for (const auto& c : cases) {
        // The items are looked up by their text, so the expected seconds stay tied to the label
        // and not to a position. A negative zone applies the sign to its minutes as well: -9:30 is
        // -(9 * 3600 + 30 * 60) = -34200.
        const int index =
            static_cast<int>(std::find(items.begin(), items.end(), c.item) - items.begin());
        double offset = -1;
        // The custom value is passed with every item, and only the custom item may return it.
        EXPECT_EQ(GetTimeZoneOffset(true, index, 1234.5, offset), 1);
        EXPECT_EQ(offset, c.seconds) << c.item;
    }
    double offset = -1;
    // With the correction switched off the item is ignored: the result is 0, and the offset is set
    // to 0 and not left at -1.
    EXPECT_EQ(GetTimeZoneOffset(false, 2, 0, offset), 0);
    EXPECT_EQ(offset, 0);
}

TEST(GpsConverterOutput, KeepsSevenWordLinesWithGoodTimesOnceEachInTimeOrder) {
    test::TempDir dir;
    // The points come out of time order, and numbers in the first columns tell them apart in the
    // result. Of the two lines at 10:00:00 the earlier one in the file stays. 2100 is no leap
    // year, so its 29 February is refused like 31 February. The last point has a tab and a CR LF
    // ending, and both are normalised when it is written.
    const std::string output =
        dir.Write("out.txt",
                  "LON LAT ALT LOCAL_DATE LOCAL_TIME UTC_DATE UTC_TIME\n"
                  "3 3 3 03/16/21 10:00:02 03/16/21 09:00:02\n"
                  "1 1 1 03/16/21 10:00:00 03/16/21 09:00:00\n"
                  "9 9 9 03/16/21 10:00:00 03/16/21 09:00:00\n"    // same time: dropped
                  "8 8 8 8 03/16/21 10:00:01 03/16/21 09:00:01\n"  // eight words
                  "7 7 7 13/40/21 10:00:01 13/40/21 09:00:01\n"    // bad date
                  "6 6 6 02/31/24 10:00:01 02/31/24 09:00:01\n"    // no such day
                  "5 5 5 02/29/2100 10:00:01 02/29/2100 09:00:01\n"
                  "2 2\t2 03/16/21 10:00:01 03/16/21 09:00:01\r\n")
            .string();
    const std::string surfer = (dir / "s.dat").string();
    BabelConversionReport report;
    // The count of 4 is the header and three points.
    EXPECT_EQ(ConvertGpsBabelOutput(output, surfer, false, false, 0, 0, {}, &report), 4);
    EXPECT_EQ(test::TempDir::Read(surfer),
              "LON LAT ALT LOCAL_DATE LOCAL_TIME\r\n"
              "1 1 1 03/16/21 10:00:00\r\n2 2 2 03/16/21 10:00:01\r\n3 3 3 03/16/21 10:00:02\r\n");
    EXPECT_EQ(report.sameTime, 1);
    EXPECT_EQ(report.untimed, 3);
    EXPECT_EQ(report.unreadable.Count(), 1);
    EXPECT_EQ(BabelDroppedPointsText(report, 4),
              "5 lines of the converter's output were left out of the 3 points written:\n"
              "3 points have no valid date and time\n"
              "1 point has the same time as an earlier point\n"
              "1 line is not a track point; the first is line 5 "
              "\"8 8 8 8 03/16/21 10:00:01 03/16/21 09:00:01\"");
    EXPECT_EQ(ConvertGpsBabelOutput((dir / "none.txt").string(), surfer, false, false, 0, 0, {}),
              0);

    // Hours back between points that agree is a damaged time; hours back for good (a clock
    // set right) and hours forward (a pause) are not.
    const std::string damaged = dir.Write("damaged.txt",
                                          "LON LAT ALT LOCAL_DATE LOCAL_TIME UTC_DATE UTC_TIME\n"
                                          "1 1 1 03/16/21 22:00:00 03/16/21 22:00:00\n"
                                          "2 2 2 03/16/21 00:00:00 03/16/21 00:00:00\n"
                                          "3 3 3 03/16/21 22:00:01 03/16/21 22:00:01\n"
                                          "4 4 4 03/16/21 10:00:00 03/16/21 10:00:00\n"
                                          "5 5 5 03/16/21 10:00:01 03/16/21 10:00:01\n"
                                          "6 6 6 03/16/21 20:00:00 03/16/21 20:00:00\n"
                                          "7 7 7 03/16/21 01:00:00 03/16/21 01:00:00\n")
                                    .string();
    // Seven points less two, plus the header, make 6. Point 2 is at midnight between two points
    // around 22:00 and goes. Point 4 is twelve hours back, but point 5 follows on from it, so the
    // clock was changed and both stay. Point 6 is a jump forward and stays. Point 7 is nineteen
    // hours back with nothing after it to confirm the new time, so it goes.
    EXPECT_EQ(ConvertGpsBabelOutput(damaged, surfer, false, false, 0, 0, {}, &report), 6);
    EXPECT_EQ(report.outOfOrder, 2);
    EXPECT_EQ(test::TempDir::Read(surfer).find("\n2 2 2"), std::string::npos);
    EXPECT_EQ(test::TempDir::Read(surfer).find("\n7 7 7"), std::string::npos);
    EXPECT_EQ(BabelDroppedPointsText(report, 6),
              "2 lines of the converter's output were left out of the 5 points written:\n"
              "2 points have times hours before the points around them");
    std::string earliest, latest;
    ASSERT_EQ(ScanGpsBabelOutput(damaged, earliest, latest, {}), 1);
    // The span follows the times and not the order in the file: of the points kept, number 4 at
    // 10:00:00 is the earliest and number 3 at 22:00:01 the latest.
    EXPECT_EQ(earliest.substr(0, 2), "4 ");
    EXPECT_EQ(latest.substr(0, 2), "3 ");
    // A progress function that asks for the cancel at once makes the conversion return 0.
    EXPECT_EQ(ConvertGpsBabelOutput(output, surfer, false, false, 0, 0,
                                    [](int, const std::string&) { return 1; }),
              0);
}

// Lines as the style writes them: a point without elevation is one word short, and the
// last word (milliseconds since 1970) carries the fraction of a second.
TEST(GpsConverterOutput, PointsWithoutAltitudeAndFractionsOfASecondAreKept) {
    test::TempDir dir;
    // A missing altitude is written as 0.00 so that the columns stay in place. The fraction comes
    // from the last three digits of the milliseconds: 1615885202250 gives .250. The points at 02,
    // 02.250 and 02.500 are therefore three moments, and the second one at 02.500 is the repeat. A
    // fraction already in the time text is kept as written. A time of zero means that the file had
    // none, and a negative last word makes the line unreadable.
    const struct {
        const char* line;
        const char* column;  // the column file's line, or null when the point is left out
    } cases[] = {
        {"1 2 3.50 03/16/21 10:00:00 03/16/21 09:00:00 1615885200000",
         "1 2 3.50 03/16/21 09:00:00"},
        {"1 2  03/16/21 10:00:01 03/16/21 09:00:01 1615885201000", "1 2 0.00 03/16/21 09:00:01"},
        {"1 2 03/16/21 10:00:02 03/16/21 09:00:02", "1 2 0.00 03/16/21 09:00:02"},
        {"1 2 4 03/16/21 10:00:02 03/16/21 09:00:02 1615885202250", "1 2 4 03/16/21 09:00:02.250"},
        {"1 2 4 03/16/21 10:00:02 03/16/21 09:00:02 1615885202500", "1 2 4 03/16/21 09:00:02.500"},
        {"5 5 5 03/16/21 10:00:02 03/16/21 09:00:02 1615885202500",
         nullptr},  // the same time exactly
        {"1 2 4 03/16/21 10:00:03 03/16/21 09:00:03.5", "1 2 4 03/16/21 09:00:03.5"},
        {"1 2  01/01/70 00:00:00 01/01/70 00:00:00 0", nullptr},    // no time in the file read
        {"1 2 4 03/16/21 10:00:04 03/16/21 09:00:04 -5", nullptr},  // not a point line
    };
    // The input and the expected file grow together from the table, so a new row needs no other
    // change than the counts below.
    std::string text = "LON LAT ALT LOCAL_DATE LOCAL_TIME UTC_DATE UTC_TIME\n",
                expected = "LON LAT ALT UTC_DATE UTC_TIME\r\n";
    int kept = 0;
    for (const auto& c : cases) {
        text += std::string(c.line) + "\n";
        if (c.column) expected += std::string(c.column) + "\r\n";
        kept += c.column ? 1 : 0;
    }
    const std::string surfer = (dir / "s.dat").string();
    BabelConversionReport report;
    EXPECT_EQ(ConvertGpsBabelOutput(dir.Write("out.txt", text).string(), surfer, true, false, 0, 0,
                                    {}, &report),
              kept + 1);
    EXPECT_EQ(test::TempDir::Read(surfer), expected);
    EXPECT_EQ(report.sameTime, 1);
    EXPECT_EQ(report.untimed, 1);
    EXPECT_EQ(report.unreadable.Count(), 1);
    std::string date, time;
    ASSERT_TRUE(BabelLineDateTime(cases[1].line, false, date, time));
    EXPECT_EQ(date + " " + time, "03/16/21 10:00:01");
    // The milliseconds describe the UTC moment, but their fraction is also added to the local
    // time, since the two differ by whole seconds.
    ASSERT_TRUE(BabelLineDateTime(cases[3].line, false, date, time));
    EXPECT_EQ(date + " " + time, "03/16/21 10:00:02.250");
}

// The column file goes through the saving path: an existing file survives every failure,
// and neither the converter's output nor the file read can be the column file.
TEST(GpsConverterOutput, AColumnFileReplacesItsTargetOnlyWhenComplete) {
    test::TempDir dir;
    test::ScriptedMessages messages;
    const std::string output = dir.Write("out.txt",
                                         "LON LAT ALT LOCAL_DATE LOCAL_TIME UTC_DATE UTC_TIME\n"
                                         "1 1 1 03/16/21 10:00:00 03/16/21 09:00:00\n"
                                         "2 2 2 03/16/21 10:00:01 03/16/21 09:00:01\n")
                                   .string();
    const std::string gpx = dir.Write("walk.gpx", "<gpx/>\n").string();
    const std::string old = dir.Write("old.dat", "what the user had\n").string();
    // The link gives the source file a second name, so comparing path texts alone would not
    // recognise it as the file that was read.
    std::filesystem::create_symlink(gpx, dir / "link.gpx");
    // The function lets the other steps pass and cancels when 50 percent is reported, so the
    // conversion is already under way by then.
    const auto cancelWhileWriting = [](int percent, const std::string&) {
        return percent == 50 ? 1 : 0;
    };
    BabelConversionReport report;
    EXPECT_EQ(ConvertGpsBabelOutput(output, old, false, false, 0, 0, cancelWhileWriting, &report),
              0);
    EXPECT_EQ(test::TempDir::Read(old), "what the user had\n")
        << "a cancel mid-way keeps the old file";
    // Three targets are refused: the file the user converted, a link to it, and the converter's
    // output. The list at the end of the call names the files that must not be overwritten. The
    // error repeats the target as the caller gave it, also for the link.
    for (const std::string& target : {gpx, (dir / "link.gpx").string(), output}) {
        EXPECT_EQ(ConvertGpsBabelOutput(output, target, false, false, 0, 0, {}, &report, {gpx}), 0)
            << target;
        EXPECT_NE(report.error.find(target), std::string::npos) << report.error;
    }
    EXPECT_EQ(test::TempDir::Read(gpx), "<gpx/>\n");
    EXPECT_EQ(test::TempDir::Read(output).substr(0, 3), "LON");
    EXPECT_EQ(dir.Entries(),
              (std::vector<std::string>{"link.gpx", "old.dat", "out.txt", "walk.gpx"}))
        << "no temporary file stays behind";
    // The same call without the cancel succeeds and replaces the old content, which shows that the
    // refusals above came from the cancel and the targets and not from the data. The result 3 is
    // the header and two points.
    EXPECT_EQ(ConvertGpsBabelOutput(output, old, false, false, 0, 0, {}, &report), 3);
    EXPECT_EQ(test::TempDir::Read(old),
              "LON LAT ALT LOCAL_DATE LOCAL_TIME\r\n1 1 1 03/16/21 10:00:00\r\n"
              "2 2 2 03/16/21 10:00:01\r\n");
}

// A disk that fills up during the write: the message names the file, the old file stays.
TEST(GpsConverterOutput, AFullDiskLeavesTheOldColumnFile) {
    test::TempDir dir;
    std::string text = "LON LAT ALT LOCAL_DATE LOCAL_TIME UTC_DATE UTC_TIME\n";
    // The points are one second apart, so none is dropped as a repeat, and i = 499 gives 08:19. A
    // written line takes about 50 bytes, so the column file would need some 25000, well beyond the
    // limit of 4096 set below.
    for (int i = 0; i < 500; ++i) {
        char line[96];
        std::snprintf(line, sizeof line,
                      "15.%08d 52.00000000 100.00 03/16/21 10:%02d:%02d 03/16/21 09:%02d:%02d\n", i,
                      i / 60, i % 60, i / 60, i % 60);
        text += line;
    }
    const std::string output = dir.Write("out.txt", text).string();
    const std::string old = dir.Write("old.dat", "what the user had\n").string();
    // The limit applies to a whole process, and a lowered hard limit cannot be raised again
    // without privileges, so it must not be set in the test process itself. The child leaves
    // through _exit with 0 or 1 as its verdict and does not return into the test runner.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A file-size limit stands in for the full disk, in a child of its own.
        ::signal(SIGXFSZ, SIG_IGN);
        // Going past the file size limit normally ends the process by SIGXFSZ. Because that signal
        // is ignored, the write fails with an error instead, which the conversion has to notice
        // and report as it would on a full disk.
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        BabelConversionReport report;
        const int written = ConvertGpsBabelOutput(output, old, false, false, 0, 0, {}, &report);
        ::_exit(written == 0 && report.error.find(old) != std::string::npos ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Both conditions matter: a child killed by a signal has no exit code to read.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "refused, naming the file";
    // The parent looks at the folder after the child has ended, so the old file and the absence of
    // leftovers are judged from outside the failed process.
    EXPECT_EQ(test::TempDir::Read(old), "what the user had\n");
    EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"old.dat", "out.txt"}))
        << "no temporary file stays";
}

TEST(GpsConverterOutput, ScanTellsAboutMissingEmptyAndTimelessOutput) {
    test::TempDir dir;
    test::ScriptedMessages messages;
    std::string earliest, latest;
    // A file that cannot be opened has its own message, while an empty file and one with nothing
    // but a header count as the same thing: no point in it.
    EXPECT_EQ(ScanGpsBabelOutput((dir / "none").string(), earliest, latest, {}), 0);
    EXPECT_EQ(ScanGpsBabelOutput(dir.Write("empty", "").string(), earliest, latest, {}), 0);
    EXPECT_EQ(
        ScanGpsBabelOutput(dir.Write("header", "A B C D E F G\n").string(), earliest, latest, {}),
        0);
    EXPECT_EQ(messages.texts(),
              (std::vector<std::string>{kBabelCannotOpenText, kBabelEmptyText, kBabelEmptyText}));
}

}  // namespace
}  // namespace tarvex
