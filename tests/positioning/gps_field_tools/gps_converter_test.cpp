// The GPS converter: its command, a real gpsbabel run on generated logs, stand-in converters
// for the failure, cancel and flood paths, the time zones and the column-file conversion.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "model/time/seconds_date_text.h"
#include "platform/child_process.h"
#include "positioning/gps_babel/babel_command.h"
#include "positioning/gps_babel/babel_formats.h"
#include "positioning/gps_babel/babel_output.h"
#include "positioning/gps_babel/babel_run.h"
#include "positioning/gps_babel/babel_time_zone.h"
#include "positioning/gps_field_tools/track_fixtures.h"
#include "support/scripted_messages.h"
#include "support/temp_dir.h"

namespace tarvex {
namespace {

const char* const kGpsBabel = "/usr/bin/gpsbabel";

std::string StyleFile() { return std::string(TARVEX_SOURCE_DATA_DIR) + "/babel-cvs.style"; }

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

std::size_t WordCount(const std::string& line) {
    std::istringstream in(line);
    std::string word;
    std::size_t n = 0;
    while (in >> word) ++n;
    return n;
}

TEST(GpsConverterCommand, ShowsTheQuotedCommandWithTwoBlanksBeforeTheOutputFormat) {
    GpsBabelJob job{"/usr/bin/gpsbabel", "gpx", "/data/my walk/t.gpx", "/opt/tv/babel-cvs.style", "/tmp/tvxbabel1"};
    EXPECT_EQ(BuildGpsBabelCommand(job),
              "\"/usr/bin/gpsbabel\" -t -i gpx -f \"/data/my walk/t.gpx\" -x nuketypes,waypoints,routes  -o "
              "xcsv,style=\"/opt/tv/babel-cvs.style\" -F \"/tmp/tvxbabel1\"");
    EXPECT_EQ(GpsBabelArguments(job),
              (std::vector<std::string>{"-t", "-i", "gpx", "-f", "/data/my walk/t.gpx", "-x",
                                        "nuketypes,waypoints,routes", "-o", "xcsv,style=/opt/tv/babel-cvs.style",
                                        "-F", "/tmp/tvxbabel1"}));
    job.format = "garmin";
    job.source = "usb:";
    EXPECT_EQ(BuildGpsBabelCommand(job),
              "\"/usr/bin/gpsbabel\" -t -i garmin -f usb: -x nuketypes,waypoints,routes  -o "
              "xcsv,style=\"/opt/tv/babel-cvs.style\" -F \"/tmp/tvxbabel1\"");
}

// Runs the real converter on a generated log with the zone in its environment.
class RealConverter : public ::testing::Test {
protected:
    int Run(const std::string& format, const std::string& input, const char* zone = "Asia/Kathmandu") {
        GpsBabelJob job{kGpsBabel, format, input, StyleFile(), (dir / "converted.txt").string()};
        output = job.output;
        return RunGpsBabel(job, {}, {std::string("TZ=") + zone});
    }
    test::TempDir dir;
    test::ScriptedMessages messages;
    std::string output;
};

const char* const kFirstPoint = "15.00000000 52.00000000 100.00 03/16/21 05:44:58 03/15/21 23:59:58";

TEST_F(RealConverter, NmeaLogGivesAHeaderAndOneLinePerFixInTheChildsZone) {
    ASSERT_TRUE(std::filesystem::exists(kGpsBabel)) << "gpsbabel is installed by ./dev";
    ASSERT_EQ(Run("nmea", dir.Write("track.nmea", test::MidnightTrackNmea()).string()), 1) << messages.last();
    EXPECT_EQ(messages.texts(), std::vector<std::string>{kBabelSuccessText});
    const auto lines = Lines(test::TempDir::Read(output));
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(WordCount(lines[0]), 7u);
    EXPECT_EQ(lines[1], kFirstPoint);

    const std::string surfer = (dir / "walk.dat").string();
    EXPECT_EQ(ConvertGpsBabelOutput(output, surfer, true, false, 0, 0, {}), 5);
    EXPECT_EQ(test::TempDir::Read(surfer),
              test::kMidnightTrackUtcColumns);

    const double from = DateTimeTextToSeconds("03/15/21", "23:59:59", kDateOrderMonthDayYear);
    const double to = DateTimeTextToSeconds("03/16/21", "00:00:00", kDateOrderMonthDayYear);
    EXPECT_EQ(ConvertGpsBabelOutput(output, surfer, true, true, from, to, {}), 3) << "both ends are inside";
}

TEST_F(RealConverter, GpxTrackReadsLikeTheNmeaLog) {
    ASSERT_EQ(Run("gpx", dir.Write("track.gpx", test::MidnightTrackGpx()).string()), 1) << messages.last();
    const auto lines = Lines(test::TempDir::Read(output));
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[1], kFirstPoint);
    std::string earliest, latest;
    ASSERT_EQ(ScanGpsBabelOutput(output, earliest, latest, {}), 1);
    EXPECT_EQ(earliest, kFirstPoint);
    EXPECT_EQ(latest, lines[4]);
}

TEST_F(RealConverter, WaypointsAloneAreTooSmall) {
    EXPECT_EQ(Run("gpx", dir.Write("marks.gpx", test::WaypointOnlyGpx()).string()), 0);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{kBabelTooSmallText});
}

TEST_F(RealConverter, ShiftingUtcOutputByTheZoneGivesTheZonesLocalTime) {
    ASSERT_EQ(Run("nmea", dir.Write("track.nmea", test::MidnightTrackNmea()).string(), "UTC"), 1);
    double offset = 0;
    ASSERT_EQ(GetTimeZoneOffset(true, 24, 0, offset), 1);  // "UTC +5:45"
    ASSERT_TRUE(ShiftGpsBabelTimes(output, offset));
    const auto lines = Lines(test::TempDir::Read(output));
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "LON LAT ALT LOCAL_DATE LOCAL_TIME UTC_DATE UTC_TIME");
    EXPECT_EQ(lines[1], "15.00000000 52.00000000 100.00\t03/16/21\t05:44:58.000\t03/15/21\t23:59:58");
}

TEST(GpsFormats, OnlyFormatsTheConverterListsAreOffered) {
    const std::vector<std::pair<std::string, std::string>> stored = {
        {"gpx", "GPX XML File"}, {"delbin", "DeLorme"}, {"garmin", "Garmin"}, {"nmea", "NMEA"}};
    const auto offered = OfferedBabelFormats(stored, ListedBabelFormats(kGpsBabel));
    std::vector<std::string> codes;
    for (const auto& [code, text] : offered) codes.push_back(code);
    EXPECT_EQ(codes, (std::vector<std::string>{"gpx", "garmin", "nmea"}));
    EXPECT_EQ(OfferedBabelFormats(stored, {}).size(), 4u) << "a converter that cannot be asked hides nothing";
}

TEST(GpsFormats, PortsFollowTheFormat) {
    const std::vector<std::string> serial = {"/dev/ttyS0", "/dev/ttyUSB0"};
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
    std::string Script(const std::string& body) {
        const std::string path = dir.Write("fakebabel", "#!/bin/sh\nout=\"\"\nwhile [ $# -gt 0 ]; do\n"
                                                        "  [ \"$1\" = -F ] && out=\"$2\"\n  shift\ndone\n" +
                                                            body + "\n")
                                     .string();
        ::chmod(path.c_str(), 0755);
        return path;
    }
    int Run(const std::string& body, const BabelProgress& progress = {}) {
        GpsBabelJob job{Script(body), "gpx", "in.gpx", StyleFile(), (dir / "out.txt").string()};
        return RunGpsBabel(job, progress);
    }
    test::TempDir dir;
    test::ScriptedMessages messages;
};

TEST_F(FakeConverter, AWarningFailsEvenALongOutputAndIsShown) {
    EXPECT_EQ(Run("head -c 5000 /dev/zero | tr '\\0' x > \"$out\"\necho 'Warning: track 2 truncated' >&2"), 0);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{std::string(kBabelFailedText) + "Warning: track 2 truncated\n"});
}

TEST_F(FakeConverter, NinetyNineBytesAreTooSmallAndAHundredPass) {
    EXPECT_EQ(Run("head -c 99 /dev/zero > \"$out\""), 0);
    EXPECT_EQ(messages.last(), kBabelTooSmallText);
    EXPECT_EQ(Run("head -c 100 /dev/zero > \"$out\""), 1);
    EXPECT_EQ(messages.last(), kBabelSuccessText);
}

TEST_F(FakeConverter, NoOutputFileIsReported) {
    EXPECT_EQ(Run("rm -f \"$out\""), 0);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{kBabelNoOutputText});
}

TEST_F(FakeConverter, CancelEndsAHangingConverterAndKeepsWhatItWrote) {
    std::vector<int> positions;
    const int result = Run("head -c 300 /dev/zero > \"$out\"\nexec sleep 600", [&](int position, const std::string&) {
        positions.push_back(position);
        return positions.size() == 13 ? 1 : 0;
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{kBabelCancelledText});
    EXPECT_EQ(positions, (std::vector<int>{0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 0, 10}));
}

TEST_F(FakeConverter, AMegabyteOfMessagesDoesNotStallTheWait) {
    EXPECT_EQ(Run("head -c 300 /dev/zero > \"$out\"\nhead -c 1100000 /dev/zero | tr '\\0' e >&2"), 0);
    ASSERT_EQ(messages.requests().size(), 1u);
    EXPECT_EQ(messages.last().size(), std::string(kBabelFailedText).size() + 1100000);
}

TEST_F(FakeConverter, AFailedStartIsTheOnlyMessage) {
    GpsBabelJob job{(dir / "missing-converter").string(), "gpx", "in.gpx", StyleFile(), (dir / "out.txt").string()};
    EXPECT_EQ(RunGpsBabel(job, {}), 0);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{kBabelStartFailedText});
}

TEST(ChildProcessEnd, AChildThatIgnoresTermIsKilled) {
    ChildProcess child;
    ASSERT_TRUE(child.Start("/bin/sh", {"-c", "trap '' TERM; echo ready; while :; do sleep 1; done"}));
    while (child.output().empty()) ASSERT_FALSE(child.WaitStep(100));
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
    } cases[] = {{"UTC -9:30", -34200}, {"UTC +5:45", 20700}, {"UTC +0", 0}, {"UTC -11", -39600},
                 {"UTC +14", 50400},    {"Custom (sec)", 1234.5}};
    for (const auto& c : cases) {
        const int index = static_cast<int>(std::find(items.begin(), items.end(), c.item) - items.begin());
        double offset = -1;
        EXPECT_EQ(GetTimeZoneOffset(true, index, 1234.5, offset), 1);
        EXPECT_EQ(offset, c.seconds) << c.item;
    }
    double offset = -1;
    EXPECT_EQ(GetTimeZoneOffset(false, 2, 0, offset), 0);
    EXPECT_EQ(offset, 0);
}

TEST(GpsConverterOutput, KeepsSevenWordLinesWithGoodTimesOnceEachInTimeOrder) {
    test::TempDir dir;
    const std::string output = dir.Write("out.txt",
                                         "LON LAT ALT LOCAL_DATE LOCAL_TIME UTC_DATE UTC_TIME\n"
                                         "3 3 3 03/16/21 10:00:02 03/16/21 09:00:02\n"
                                         "1 1 1 03/16/21 10:00:00 03/16/21 09:00:00\n"
                                         "9 9 9 03/16/21 10:00:00 03/16/21 09:00:00\n"   // same time: dropped
                                         "8 8 8 8 03/16/21 10:00:01 03/16/21 09:00:01\n"  // eight words
                                         "7 7 7 13/40/21 10:00:01 13/40/21 09:00:01\n"    // bad date
                                         "2 2\t2 03/16/21 10:00:01 03/16/21 09:00:01\r\n")
                                   .string();
    const std::string surfer = (dir / "s.dat").string();
    EXPECT_EQ(ConvertGpsBabelOutput(output, surfer, false, false, 0, 0, {}), 4);
    EXPECT_EQ(test::TempDir::Read(surfer),
              "LON LAT ALT LOCAL_DATE LOCAL_TIME\n"
              "1 1 1 03/16/21 10:00:00\n2 2 2 03/16/21 10:00:01\n3 3 3 03/16/21 10:00:02\n");
    EXPECT_EQ(ConvertGpsBabelOutput((dir / "none.txt").string(), surfer, false, false, 0, 0, {}), 0);
    EXPECT_EQ(ConvertGpsBabelOutput(output, surfer, false, false, 0, 0, [](int, const std::string&) { return 1; }),
              0);
}

TEST(GpsConverterOutput, ScanTellsAboutMissingEmptyAndTimelessOutput) {
    test::TempDir dir;
    test::ScriptedMessages messages;
    std::string earliest, latest;
    EXPECT_EQ(ScanGpsBabelOutput((dir / "none").string(), earliest, latest, {}), 0);
    EXPECT_EQ(ScanGpsBabelOutput(dir.Write("empty", "").string(), earliest, latest, {}), 0);
    EXPECT_EQ(ScanGpsBabelOutput(dir.Write("header", "A B C D E F G\n").string(), earliest, latest, {}), 0);
    EXPECT_EQ(messages.texts(), (std::vector<std::string>{kBabelCannotOpenText, kBabelEmptyText, kBabelEmptyText}));
}

}  // namespace
}  // namespace tarvex
