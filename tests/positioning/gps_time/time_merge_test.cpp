// Re-timing logger files with GPS time: the pairs of logger and GPS time, the day change of
// GPS messages without a date, pulse-per-second markers, the rewritten fields and the
// failures the user is told about.
#include "positioning/gps_time/time_merge.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/pcre_dyn_wrapper.h"
#include "positioning/gps_time/corr_name.h"
#include "support/temp_dir.h"

namespace tarvex {
namespace {

// Logger lines start "hh:mm:ss.ss mm/dd/yy"; GPS messages are GGA sentences without a date.
constexpr const char* kLogger =
    R"(^(?<hh>\d\d):(?<mm>\d\d):(?<ss>\d\d(\.\d+)?) (?<mt>\d\d)/(?<dd>\d\d)/(?<yy>\d\d(\d\d)?))";
constexpr const char* kGga = R"(GGA,(?<hh>\d\d)(?<mm>\d\d)(?<ss>\d\d))";

std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    return text;
}

std::vector<std::string> ReadLines(const std::filesystem::path& path) {
    std::vector<std::string> lines;
    const std::string text = test::TempDir::Read(path);
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start) + "<no line end>");
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

class TimeMerge : public ::testing::Test {
protected:
    void SetUp() override {
        if (pcre.Load(kPcre2LibraryName) != 1) GTEST_SKIP() << "PCRE2 is not installed";
        setup.dataPattern = kLogger;
        setup.gpsPattern = kGga;
        setup.defaultDate = "03/15/24";
        setup.outputs = {(dir / "out.txt").string()};
    }
    void Input(const std::string& name, const std::vector<std::string>& lines) {
        setup.inputs.push_back(dir.Write(name, Lines(lines)).string());
    }
    int Run() { return MergeGpsAndDataTimes(pcre, setup, error, progress); }
    std::vector<std::string> Output() { return ReadLines(dir / "out.txt"); }

    CPcreDynWrapper pcre;
    test::TempDir dir;
    TimeMergeSetup setup;
    std::string error;
    TimeMergeProgress progress;
};

// Logger time 100 s is GPS time 200 s and 110 s is 210 s.
const std::vector<std::string> kTwoPairs = {
    "00:01:40.00 03/15/24 $GPGGA,000320,4530.5,S",
    "00:01:50.00 03/15/24 $GPGGA,000330,4530.5,S",
};

TEST_F(TimeMerge, DataLinesGetTheInterpolatedGpsTime) {
    Input("a.txt",
          {kTwoPairs[0], "00:01:45.00 03/15/24 MAG 48000.1", kTwoPairs[1],
           "00:02:00.00 03/15/24 MAG 48000.2", "00:01:35.00 03/15/24 MAG 48000.3", "no time here"});
    ASSERT_EQ(Run(), 1) << error;
    EXPECT_EQ(error, "");
    EXPECT_EQ(Output(),
              (std::vector<std::string>{
                  "00:03:15.00 03/15/24 MAG 48000.3",  // extrapolated before the first pair
                  "00:03:20.00 03/15/24 $GPGGA,000320,4530.5,S", "00:03:25.00 03/15/24 MAG 48000.1",
                  "00:03:30.00 03/15/24 $GPGGA,000330,4530.5,S",
                  "00:03:40.00 03/15/24 MAG 48000.2",  // and after the last
              }));
}

TEST_F(TimeMerge, ContentOrderStampsAndBiasChoices) {
    struct Case {
        const char* what;
        int content, reverse, stamps;
        double bias;
        std::vector<std::string> expected;
    } cases[] = {
        {"data only", 1, 0, 0, 0, {"00:03:15.00 03/15/24 MAG 1", "00:03:25.00 03/15/24 MAG 2"}},
        {"reverse", 1, 1, 0, 0, {"00:03:25.00 03/15/24 MAG 2", "00:03:15.00 03/15/24 MAG 1"}},
        {"time stamps and bias",
         1,
         0,
         1,
         2.5,
         {"00:03:17.50 03/15/24 MAG 1 03/15/24 00:03:17.500",
          "00:03:27.50 03/15/24 MAG 2 03/15/24 00:03:27.500"}},
    };
    // Two inputs into one output: the lines of both files in one logger-time order.
    Input("a.txt", {kTwoPairs[0], kTwoPairs[1]});
    Input("b.txt", {"00:01:45.00 03/15/24 MAG 2", "00:01:35.00 03/15/24 MAG 1"});
    for (const Case& c : cases) {
        setup.outputContent = c.content;
        setup.reverse = c.reverse;
        setup.timeStamps = c.stamps;
        setup.timeBias = c.bias;
        ASSERT_EQ(Run(), 1) << c.what << ": " << error;
        EXPECT_EQ(Output(), c.expected) << c.what;
    }
}

TEST_F(TimeMerge, GpsTimesWithoutADateFollowMidnight) {
    Input("a.txt", {"23:59:59.50 03/15/24 $GPGGA,235959,1", "00:00:00.50 03/16/24 $GPGGA,000000,1",
                    "00:00:00.75 03/16/24 MAG 7"});
    setup.outputContent = 1;
    ASSERT_EQ(Run(), 1) << error;
    EXPECT_EQ(Output(), std::vector<std::string>{"00:00:00.25 03/16/24 MAG 7"});
}

TEST_F(TimeMerge, PulsesTakeTheTimeOfTheirMessage) {
    struct Case {
        int alignment;
        const char* expected;
    } cases[] = {{0, "00:00:10.50 03/15/24 MAG"}, {1, "00:00:09.50 03/15/24 MAG"}};
    Input("a.txt", {"00:00:09.90 03/15/24 PPS", "00:00:10.20 03/15/24 $GPGGA,000010",
                    "00:00:10.40 03/15/24 MAG", "00:00:10.90 03/15/24 PPS",
                    "00:00:11.20 03/15/24 $GPGGA,000011", "00:00:11.90 03/15/24 PPS"});
    setup.ppsPattern = R"(^\S+ \S+ PPS)";
    setup.outputContent = 1;
    for (const Case& c : cases) {
        setup.ppsAlignment = c.alignment;
        ASSERT_EQ(Run(), 1) << error;
        EXPECT_EQ(Output(), std::vector<std::string>{c.expected}) << c.alignment;
    }
}

TEST_F(TimeMerge, FieldsKeepTheirWidthAndNeverShowSixtySeconds) {
    Input("a.txt", {kTwoPairs[0], kTwoPairs[1], "00:02:19.9 03/15/2024 one decimal",
                    "00:01:45.25 03/15/2024 two decimals"});
    setup.outputContent = 1;
    setup.timeBias = 0.06;
    ASSERT_EQ(Run(), 1) << error;
    EXPECT_EQ(Output(), (std::vector<std::string>{"00:03:25.31 03/15/2024 two decimals",
                                                  "00:04:00.0 03/15/2024 one decimal"}));
}

// Loggers that write whole years: over each New Year's Eve the rewritten line and the
// appended stamp keep the year, the stamp in two digits only up to 2050. (The merge counts
// seconds from 1980 in 32 bits: it reaches April 2116.)
TEST_F(TimeMerge, WholeYearsGoOnOverNewYearsEve) {
    const struct {
        const char* lastDay;
        const char* line;
        const char* stamp;
    } cases[] = {
        {"12/31/1981", "01/01/1982", "01/01/82"},   {"12/31/1999", "01/01/2000", "01/01/00"},
        {"12/31/2049", "01/01/2050", "01/01/50"},   {"12/31/2050", "01/01/2051", "01/01/2051"},
        {"12/31/2099", "01/01/2100", "01/01/2100"}, {"12/31/2115", "01/01/2116", "01/01/2116"}};
    setup.outputContent = 1;
    setup.timeStamps = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lastDay);
        const std::string day = c.lastDay;
        setup.defaultDate = day;
        setup.inputs.clear();
        Input("a.txt",
              {"23:59:50.00 " + day + " $GPGGA,235955,1", "23:59:52.00 " + day + " $GPGGA,235957,1",
               "23:59:58.00 " + day + " MAG 1"});
        ASSERT_EQ(Run(), 1) << error;
        EXPECT_EQ(Output(), std::vector<std::string>{std::string("00:00:03.00 ") + c.line +
                                                     " MAG 1 " + c.stamp + " 00:00:03.000"});
    }
}

TEST_F(TimeMerge, ACancelKeepsTheOldOutputAndTheLinesWrittenBesideIt) {
    Input("a.txt", {kTwoPairs[0], "00:01:41.00 03/15/24 A", "00:01:42.00 03/15/24 B", kTwoPairs[1],
                    "00:01:51.00 03/15/24 C"});
    dir.Write("out.txt", "old\n");
    std::vector<std::string> reports;
    progress = [&](int, const char* text) {
        reports.emplace_back(text);
        // The third line to correct is never written.
        return std::count(reports.begin(), reports.end(), "Correcting time stamps...") == 3 ? 1 : 0;
    };
    EXPECT_EQ(Run(), 0) << error;
    EXPECT_EQ(test::TempDir::Read(dir / "out.txt"), "old\n");
    EXPECT_EQ(ReadLines(dir / "out-cut-short.txt"),
              (std::vector<std::string>{"00:03:20.00 03/15/24 $GPGGA,000320,4530.5,S",
                                        "00:03:21.00 03/15/24 A"}));
    EXPECT_NE(error.find((dir / "out-cut-short.txt").string()), std::string::npos) << error;
    EXPECT_EQ(reports.back(), "Correcting time stamps...");
}

// Each input to its own output: one whose input gives no line keeps its complete older file,
// and the run is no success.
TEST_F(TimeMerge, AnInputThatGivesNoLineLeavesItsOutputAsItWas) {
    Input("a.txt", {kTwoPairs[0], "00:01:45.00 03/15/24 MAG", kTwoPairs[1]});
    Input("b.txt", {"no stamp here"});
    const auto a = dir / "a.corr.txt";
    const auto b = dir.Write("b.corr.txt", "an earlier complete merge\r\n");
    setup.outputs = {a.string(), b.string()};
    setup.outputContent = 1;
    EXPECT_EQ(Run(), 0) << error;
    EXPECT_EQ(ReadLines(a), std::vector<std::string>{"00:03:25.00 03/15/24 MAG"});
    EXPECT_EQ(test::TempDir::Read(b), "an earlier complete merge\r\n");
    EXPECT_NE(error.find(b.string()), std::string::npos) << error;
}

// Two outputs on one file, or an output that is an input under another name: refused before
// anything is written, in one message naming both files.
TEST_F(TimeMerge, OutputsThatAreOneFileOrAnInputAreRefused) {
    Input("a.txt", kTwoPairs);
    Input("b.txt", {kTwoPairs[0], "00:01:45.00 03/15/24 MAG", kTwoPairs[1]});
    std::filesystem::create_symlink("a.txt", dir / "link.txt");
    const auto old = dir.Write("out.txt", "old\r\n");
    struct Case {
        std::vector<std::string> outputs;
        std::string first, second;  // the two names the message gives
    };
    const std::string out = old.string(), other = (dir / "sub" / ".." / "out.txt").string();
    std::filesystem::create_directory(dir / "sub");
    const Case cases[] = {
        {{out, other}, out, other},
        {{(dir / "new.txt").string(), (dir / "./new.txt").string()},
         (dir / "new.txt").string(),
         (dir / "./new.txt").string()},
        {{(dir / "link.txt").string(), out}, (dir / "link.txt").string(), setup.inputs[0]},
    };
    for (const Case& c : cases) {
        setup.outputs = c.outputs;
        EXPECT_EQ(Run(), -1);
        EXPECT_NE(error.find(c.first), std::string::npos) << error;
        EXPECT_NE(error.find(c.second), std::string::npos) << error;
        EXPECT_EQ(error.find("Operation failure"), std::string::npos) << error;
        EXPECT_EQ(test::TempDir::Read(old), "old\r\n");
        EXPECT_EQ(test::TempDir::Read(setup.inputs[0]), Lines(kTwoPairs));
        EXPECT_FALSE(std::filesystem::exists(dir / "new.txt"));
    }
}

TEST_F(TimeMerge, FailuresNameTheirReason) {
    const std::string failure =
        "Operation failure. No data transfered to output files!\nPlease check your settings!";
    Input("a.txt", {kTwoPairs[0], "00:01:45.00 03/15/24 MAG"});
    dir.Write("out.txt", "old\n");

    // A single GPS pair brackets nothing: the file keeps its old text, and the lines are named.
    EXPECT_EQ(Run(), -1);
    EXPECT_EQ(error, failure + "\n2 lines of " + setup.inputs[0] +
                         " were left out: they cannot be read whole; the first is line 1 \"" +
                         kTwoPairs[0] + "\": no two GPS times lie around it to correct it.");
    EXPECT_EQ(test::TempDir::Read(dir / "out.txt"), "old\n");

    setup.outputs = {(dir / "1.txt").string(), (dir / "2.txt").string()};
    EXPECT_EQ(Run(), -1);
    EXPECT_EQ(error, "Number or output files should be the same as input files or one!");

    setup.outputs = {(dir / "out.txt").string()};
    setup.gpsPattern = "GGA,(?<hh>";
    EXPECT_EQ(Run(), -1);
    EXPECT_EQ(error.rfind("PCRE compilation failed at offset ", 0), 0u) << error;

    setup.gpsPattern = kGga;
    setup.inputs.push_back((dir / "missing.txt").string());
    EXPECT_EQ(Run(), -1);
    EXPECT_EQ(error, "Cannot open data file.");

    setup.inputs = {dir.Write("b.txt", Lines(kTwoPairs)).string()};
    // An output that cannot be made is named with the reason.
    setup.outputs = {(dir / "no-such-folder" / "out.txt").string()};
    EXPECT_EQ(Run(), -1);
    EXPECT_EQ(error,
              failure + "\nCannot write " + setup.outputs[0] + ": No such file or directory");
    setup.outputs = setup.inputs;  // never over its own input
    EXPECT_EQ(Run(), -1);
    EXPECT_EQ(error,
              "The output file " + setup.inputs[0] + " is the input file " + setup.inputs[0] + ".");
    EXPECT_EQ(test::TempDir::Read(setup.inputs[0]), Lines(kTwoPairs));
    const auto locked = dir.Write("locked.txt", "earlier");
    std::filesystem::permissions(locked, std::filesystem::perms::owner_read);
    setup.outputs = {locked.string()};
    EXPECT_EQ(Run(), -1);
    EXPECT_EQ(error, failure + "\nCannot write " + locked.string() + ": it is write-protected");
    EXPECT_EQ(test::TempDir::Read(locked), "earlier");
}

// A stamp the time scale refuses is never taken as a logger time (it read as 0, the start of
// the scale, and came out as a 1980 line): the line is left out and told, once a run.
TEST_F(TimeMerge, LinesWhoseStampCannotBeReadAreLeftOutAndTold) {
    const struct {
        const char* what;
        std::vector<std::string> a, b;
        std::vector<std::string> out;
        std::string notice;  // with A and B for the files
    } cases[] = {
        {"hour 25 and a logger clock reset to 1980",
         {kTwoPairs[0], "25:00:03.0 06/15/24 bad 99", "00:01:45.00 03/15/24 MAG 1",
          "00:01:42.00 01/01/80 reset", kTwoPairs[1]},
         {},
         {"00:03:25.00 03/15/24 MAG 1"},
         "2 lines of A were left out: they cannot be read whole; the first is line 2 "
         "\"25:00:03.0 06/15/24 bad 99\": its date or time cannot be read."},
        {"a day beyond its month is refused, not moved into the next",
         {kTwoPairs[0], "00:01:45.00 02/29/23 MAG 1", "00:01:45.50 04/31/24 MAG 2", kTwoPairs[1],
          "00:01:46.00 03/15/24 MAG 5"},
         {},
         {"00:03:26.00 03/15/24 MAG 5"},
         "2 lines of A were left out: they cannot be read whole; the first is line 2 "
         "\"00:01:45.00 02/29/23 MAG 1\": its date or time cannot be read."},
        {"a GPS time out of range gives no pair",
         {kTwoPairs[0], "00:01:45.00 03/15/24 $GPGGA,250325,4530.5,S", kTwoPairs[1],
          "00:01:49.00 03/15/24 MAG 5"},
         {},
         {"00:03:29.00 03/15/24 MAG 5"},
         "1 line of A holds a value that is not a number: it is flagged; the first is line 2 "
         "\"00:01:45.00 03/15/24 $GPGGA,250325,4530.5,S\": its GPS date or time cannot be "
         "read: it gives no GPS time."},
        {"each file told on its own, in file order",
         {kTwoPairs[0], "00:01:45.00 13/15/24 MAG 1"},
         {"00:01:46.00 03/15/24 MAG 2", "00:01:45.00 03/15/24 MAG 3", "00:01:48.00 03/15/80 old",
          "00:01:46.00 03/15/24 ok", "00:01:47.00 03/15/24 MAG 4"},
         {"00:03:25.00 03/15/24 MAG 3", "00:03:26.00 03/15/24 MAG 2", "00:03:26.00 03/15/24 ok",
          "00:03:27.00 03/15/24 MAG 4"},
         "1 line of A was left out: it cannot be read whole; the first is line 2 "
         "\"00:01:45.00 13/15/24 MAG 1\": its date or time cannot be read.\n1 line of B was "
         "left out: it cannot be read whole; the first is line 4 \"00:01:48.00 03/15/80 old\": "
         "its date or time cannot be read."},
    };
    setup.outputContent = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        setup.inputs = {dir.Write("a.txt", Lines(c.a)).string()};
        std::vector<std::string> b = c.b;
        if (!b.empty()) {
            b.insert(b.begin(), kTwoPairs[1]);
            setup.inputs.push_back(dir.Write("b.txt", Lines(b)).string());
        }
        std::string notice = "left over";
        ASSERT_EQ(MergeGpsAndDataTimes(pcre, setup, error, progress, &notice), 1) << error;
        EXPECT_EQ(error, "");
        EXPECT_EQ(Output(), c.out);
        std::string expected = c.notice;
        expected.replace(expected.find(" A "), 3, " " + setup.inputs[0] + " ");
        if (!b.empty()) expected.replace(expected.find(" B "), 3, " " + setup.inputs[1] + " ");
        EXPECT_EQ(notice, expected);
    }

    // Nothing left to write: the failure says why.
    setup.inputs = {
        dir.Write("a.txt", Lines({kTwoPairs[0], kTwoPairs[1], "25:00:03.0 06/15/24 bad 99"}))
            .string()};
    std::string notice;
    EXPECT_EQ(MergeGpsAndDataTimes(pcre, setup, error, progress, &notice), -1);
    EXPECT_EQ(notice, "");
    EXPECT_NE(error.find("\n1 line of " + setup.inputs[0] +
                         " was left out: it cannot be read whole; the first is line 3 "
                         "\"25:00:03.0 06/15/24 bad 99\": its date or time cannot be read."),
              std::string::npos)
        << error;
}

// One valid logger file, then variants with one fault each: the damaged line is left out and
// told with its number, every other line comes out as from the valid file, and a file whose
// lines end in a lone CR, or that starts with a byte-order mark, reads line by line.
TEST_F(TimeMerge, DamagedLinesAreLeftOutAndTold) {
    const std::string first = "00:01:40.00 03/15/24 $GPGGA,000320,4530.5,S";
    const std::string data = "00:01:45.00 03/15/24 MAG 1";
    const std::string last = "00:01:50.00 03/15/24 $GPGGA,000330,4530.5,S";
    const std::string after = "00:01:49.00 03/15/24 MAG 2";
    const std::vector<std::string> all = {
        "00:03:20.00 03/15/24 $GPGGA,000320,4530.5,S", "00:03:25.00 03/15/24 MAG 1",
        "00:03:29.00 03/15/24 MAG 2", "00:03:30.00 03/15/24 $GPGGA,000330,4530.5,S"};
    const std::string valid = first + "\r\n" + data + "\r\n" + last + "\r\n" + after + "\r\n";
    const struct {
        const char* what;
        std::string file;
        std::vector<std::string> out;
        std::string notice;  // with A for the file
    } cases[] = {
        {"valid", valid, all, ""},
        {"LF line ends", first + "\n" + data + "\n" + last + "\n" + after + "\n", all, ""},
        {"lone CR line ends", first + "\r" + data + "\r" + last + "\r" + after + "\r", all, ""},
        {"a byte-order mark before the first line", "\xEF\xBB\xBF" + valid, all, ""},
        {"blank lines and no end on the last",
         first + "\r\n\r\n" + data + "\r\n  \r\n" + last + "\r\n" + after, all, ""},
        {"a line cut in its stamp",
         first + "\r\n00:01:4\r\n" + last + "\r\n" + after + "\r\n",
         {all[0], all[2], all[3]},
         "1 line of A was left out: it cannot be read whole; the first is line 2 \"00:01:4\": "
         "the data pattern reads no date and time in it."},
        {"a garbage line",
         first + "\r\n" + data + "\r\n\xFF\xFE\xA7\xFF garbage\r\n" + last + "\r\n" + after +
             "\r\n",
         all,
         "1 line of A was left out: it cannot be read whole; the first is line 3 "
         "\"\xFF\xFE\xA7\xFF garbage\": the data pattern reads no date and time in it."},
        {"a NUL byte in a data line",
         first + "\r\n" + std::string("00:01:45.00 03/15/24 MAG\0 1", 27) + "\r\n" + last + "\r\n" +
             after + "\r\n",
         {all[0], all[2], all[3]},
         "1 line of A was left out: it cannot be read whole; the first is line 2 "
         "\"00:01:45.00 03/15/24 MAG\\x00 1\": it holds the byte \\x00."},
        {"a cut last line", valid + "00:01:4", all,
         "1 line of A was left out: it cannot be read whole; the first is line 5 \"00:01:4\": "
         "the data pattern reads no date and time in it."},
        {"seconds 75",
         first + "\r\n" + data + "\r\n00:01:75.00 03/15/24 MAG 3\r\n" + last + "\r\n" + after +
             "\r\n",
         all,
         "1 line of A was left out: it cannot be read whole; the first is line 3 "
         "\"00:01:75.00 03/15/24 MAG 3\": its date or time cannot be read."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        setup.inputs = {dir.Write("a.txt", c.file).string()};
        std::string notice = "left over";
        ASSERT_EQ(MergeGpsAndDataTimes(pcre, setup, error, progress, &notice), 1) << error;
        EXPECT_EQ(error, "");
        EXPECT_EQ(Output(), c.out);
        std::string expected = c.notice;
        if (!expected.empty())
            expected.replace(expected.find(" A "), 3, " " + setup.inputs[0] + " ");
        EXPECT_EQ(notice, expected);
    }

    // A run that writes nothing says so with what it left out, and is no success.
    setup.inputs = {dir.Write("a.txt", "garbage\r\n\x01\x02\r\n").string()};
    std::string notice;
    EXPECT_EQ(MergeGpsAndDataTimes(pcre, setup, error, progress, &notice), -1);
    EXPECT_EQ(notice, "");
    EXPECT_EQ(error,
              "Operation failure. No data transfered to output files!\nPlease check your "
              "settings!\n2 lines of " +
                  setup.inputs[0] +
                  " were left out: they cannot be read whole; the first is line 1 "
                  "\"garbage\": the data pattern reads no date and time in it.");
}

// A logger file with a GGA every 2 s from 10:00:20 to 10:00:40 (GPS time 100 s ahead of
// the logger) and a reading at every odd second between them.
std::vector<std::string> LoggerWithGgaEveryTwoSeconds() {
    std::vector<std::string> lines;
    for (int s = 20; s <= 40; ++s) {
        char text[64];
        if (s % 2 == 0)
            std::snprintf(text, sizeof text, "10:00:%02d.00 03/15/24 $GPGGA,1002%02d,5218.0", s,
                          s - 20);
        else
            std::snprintf(text, sizeof text, "10:00:%02d.00 03/15/24 MAG 480%02d", s, s);
        lines.push_back(text);
    }
    return lines;
}

TEST_F(TimeMerge, ALoneLineOutOfTimeOrderIsLeftOutAndTold) {
    const std::vector<std::string> clean = LoggerWithGgaEveryTwoSeconds();
    setup.inputs = {dir.Write("a.txt", Lines(clean)).string()};
    ASSERT_EQ(Run(), 1) << error;
    const std::vector<std::string> cleanOut = Output();
    ASSERT_EQ(cleanOut[9], "10:02:09.00 03/15/24 MAG 48029");
    const struct {
        const char* what;
        std::size_t line;  // from 0
        std::string text;
    } cases[] = {
        {"a GPS time an hour back", 10, "10:00:30.00 03/15/24 $GPGGA,090210,5218.0"},
        {"a GPS time a minute ahead", 10, "10:00:30.00 03/15/24 $GPGGA,100310,5218.0"},
        {"a GPS line dated the next day", 18, "10:00:38.00 03/16/24 $GPGGA,100218,5218.0"},
        {"a reading dated the day before", 9, "10:00:29.00 03/14/24 MAG 48029"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> damaged = clean;
        damaged[c.line] = c.text;
        setup.inputs = {dir.Write("a.txt", Lines(damaged)).string()};
        std::string notice;
        ASSERT_EQ(MergeGpsAndDataTimes(pcre, setup, error, progress, &notice), 1) << error;
        // Every other line keeps the time the undamaged file gives it.
        std::vector<std::string> expected = cleanOut;
        expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(c.line));
        EXPECT_EQ(Output(), expected);
        EXPECT_EQ(notice, "1 line of " + setup.inputs[0] +
                              " was left out: it cannot be read whole; the first is line " +
                              std::to_string(c.line + 1) + " \"" + c.text +
                              "\": its time runs against the records before and after it.");
    }

    // A logger clock set back an hour goes on from its new time: those lines are data.
    std::vector<std::string> reset = clean;
    for (std::size_t k = 15; k < reset.size(); ++k) reset[k][1] = '9';
    setup.inputs = {dir.Write("a.txt", Lines(reset)).string()};
    std::string notice;
    ASSERT_EQ(MergeGpsAndDataTimes(pcre, setup, error, progress, &notice), 1) << error;
    EXPECT_EQ(notice, "");
    EXPECT_EQ(Output().size(), clean.size());
}

// Patterns whose groups take any text: a field that is not a number refuses its line with
// the field named (never read as 0 or as its leading digits), and a GGA whose time field is
// not a number gives no GPS time; the lines around it come out as from the valid file.
TEST_F(TimeMerge, TimeFieldsThatAreNotNumbersAreToldByName) {
    setup.dataPattern =
        R"(^(?<hh>[^:]*):(?<mm>[^:]*):(?<ss>[^ ]*) (?<mt>[^/]*)/(?<dd>[^/]*)/(?<yy>\S*))";
    setup.gpsPattern = R"(GGA,(?<hh>[^,]{2})(?<mm>[^,]{2})(?<ss>[^,]*))";
    const std::vector<std::string> clean = LoggerWithGgaEveryTwoSeconds();
    setup.inputs = {dir.Write("a.txt", Lines(clean)).string()};
    ASSERT_EQ(Run(), 1) << error;
    const std::vector<std::string> cleanOut = Output();
    const struct {
        const char* what;
        std::string text;  // in place of line 10, a reading
        std::string reason;
    } refused[] = {
        {"seconds NaN", "10:00:NaN 03/15/24 MAG 48029", "its second \"NaN\" is not a number"},
        {"seconds empty", "10:00: 03/15/24 MAG 48029", "its second is empty"},
        {"minute cut", "10:0x:29.00 03/15/24 MAG 48029", "its minute \"0x\" is not a number"},
        {"huge hour", "99999999999999999999:00:29.00 03/15/24 MAG 48029",
         "its hour \"99999999999999999999\" is not a number"},
        {"huge seconds", "10:00:1e300 03/15/24 MAG 48029", "its second 1e300 is out of range"},
        {"day with a decimal comma", "10:00:29.00 03/1,5/24 MAG 48029",
         "its day \"1,5\" is not a number"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> damaged = clean;
        damaged[9] = c.text;
        setup.inputs = {dir.Write("a.txt", Lines(damaged)).string()};
        std::string notice;
        ASSERT_EQ(MergeGpsAndDataTimes(pcre, setup, error, progress, &notice), 1) << error;
        std::vector<std::string> expected = cleanOut;
        expected.erase(expected.begin() + 9);
        EXPECT_EQ(Output(), expected);
        EXPECT_EQ(notice, "1 line of " + setup.inputs[0] +
                              " was left out: it cannot be read whole; the first is line 10 \"" +
                              c.text + "\": " + c.reason + ".");
    }

    // A GGA whose time is not a number times nothing: the lines around it keep their times.
    std::vector<std::string> damaged = clean;
    damaged[10] = "10:00:30.00 03/15/24 $GPGGA,1002x0,5218.0";
    setup.inputs = {dir.Write("a.txt", Lines(damaged)).string()};
    std::string notice;
    ASSERT_EQ(MergeGpsAndDataTimes(pcre, setup, error, progress, &notice), 1) << error;
    std::vector<std::string> expected = cleanOut;
    expected[10] = "10:02:10.00 03/15/24 $GPGGA,1002x0,5218.0";
    EXPECT_EQ(Output(), expected);
    EXPECT_EQ(notice, "1 line of " + setup.inputs[0] +
                          " holds a value that is not a number: it is flagged; the first is "
                          "line 11 \"10:00:30.00 03/15/24 $GPGGA,1002x0,5218.0\": its second "
                          "\"x0\" is not a number.");
}

TEST_F(TimeMerge, OverlongLinesAreSplit) {
    Input("a.txt", {kTwoPairs[0], kTwoPairs[1], "00:01:45.00 03/15/24 " + std::string(2100, 'x')});
    setup.outputContent = 1;
    ASSERT_EQ(Run(), 1) << error;
    const auto out = Output();
    ASSERT_EQ(out.size(), 1u);  // the tail of the line has no logger time and is dropped
    EXPECT_EQ(out[0].size(), 2045u);
}

TEST(CorrectedFileName, CorrGoesBeforeTheExtensionOfTheFileName) {
    struct Case {
        const char* path;
        const char* expected;
    } cases[] = {{"/tmp/x/base.dat", "/tmp/x/base.corr.dat"},
                 {"/tmp/x/base", "/tmp/x/base.corr"},
                 {"/data/v1.2/base", "/data/v1.2/base.corr"},  // a dotted folder is no extension
                 {"base.tar.gz", "base.tar.corr.gz"}};
    for (const Case& c : cases) EXPECT_EQ(CorrectedFileName(c.path), c.expected);
}

}  // namespace
}  // namespace tarvex
