// Whole interpolation runs over generated files: the four output formats byte for byte,
// line numbers, additional channels, descending files, block boundaries and the errors.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/record_text.h"
#include "positioning/gps_interpolation/formatted_interpolator.h"
#include "positioning/gps_interpolation/gps_fix.h"
#include "positioning/gps_interpolation/text_lines.h"
#include "positioning/projection.h"
#include "support/fresh_app_state.h"
#include "support/interpolation_files.h"
#include "support/real_fixtures.h"
#include "support/temp_dir.h"

namespace tarvex {
namespace {

using test::DataLine;
using test::TempDir;

// Keeps the messages instead of printing them.
class RecordingInterpolator : public CFormattedInterpolator {
public:
    // Both lists fill in the order in which the engine reports. A refused run puts its whole story
    // into one error text, so many tests expect errors to hold one entry and notices to stay
    // empty.
    std::vector<std::string> errors, notices;
    // Counts the progress calls. The run over a few megabytes reads it as the number of blocks
    // processed: above 60 with the default block size, and 1 when the block is larger than the
    // data.
    int blocks = 0;

protected:
    void OnError(const std::string& message) override { errors.push_back(message); }
    void OnNotice(const std::string& message) override { notices.push_back(message); }
    // Returning 0 lets the run go on; the tests that expect complete output rely on it.
    int OnProgress(double, int, int) override {
        ++blocks;
        return 0;
    }
};

// The spacing is part of the expected bytes: two blanks after GAP and one at the end. The text
// after it differs by format: "DATA " for the original format, kSurferColumns for the Surfer and
// Geosoft ones.
constexpr const char* kGeoHeader = "Longitude Latitude GPS_HEIGHT GAP  GPS-QC LINE ";
// It starts with a blank of its own, so together with the blank that ends kGeoHeader the header
// shows two blanks before DATA_1. Four names appear because the first data record holds four
// values.
constexpr const char* kSurferColumns = " DATA_1 DATA_2 DATA_3 DATA_4 DATE TIME\r\n";

class Interpolation : public ::testing::Test {
protected:
    // Parsing patterns are switched off first, so fixes are read by their comma fields unless a
    // test asks for patterns. The log has a fix each second from 10:11:10 to 10:11:20, while the
    // records lie at half seconds. The record at 10:11:12.50 is midway between longitudes 15.52
    // and 15.53 and so gets 15.525, with latitude 52.025 and height 102.5.
    void SetUp() override {
        test::UseGpsPatterns(false);
        gps = dir.Write("gps.txt", test::GpsLog(36670, 36680));
        data = dir.Write("data.txt", DataLine(36672, 1.5) + "\r\n" + DataLine(36673, 2.5) + "\r\n" +
                                         DataLine(36674, 3.5) + "\r\n");
    }
    void TearDown() override { ReleaseProjection(); }

    // Loads, runs and returns the output's bytes.
    std::string Run(RecordingInterpolator& engine, int format, int digits = 2,
                    const std::string& lines = "",
                    int blockSize = CLoadableInterpolator::kDefaultBlockSize) {
        // The paths are read from the fixture's members at the time of the call, so a test changes
        // its input by assigning data, gps or output beforehand. The 100000 seconds allowed
        // between two fixes are far more than these logs span, which keeps the GAP column at 0.
        if (!engine.Load(data.string(), gps.string(), lines, output.string(), 100000.0, blockSize))
            return "load failed";
        // The format is set between Load and Run, as in the tests that drive the engine by hand. A
        // format of -1 passes through here too and behaves like none chosen.
        engine.SetFormat(format, digits);
        if (!engine.Run()) return "run failed";
        // The bytes are returned by value, so a later run that overwrites the same output file
        // doesn't change a result a test has kept.
        return TempDir::Read(output);
    }

    test::FreshAppState fresh;
    // It must be declared before output, whose initializer uses it: members are initialized in the
    // order of their declaration.
    TempDir dir;
    std::filesystem::path gps, data, output = dir / "out.txt";
};

// A run the user stops (its writer says no more) still tells, after the stop, the lines its
// data file left out.
TEST_F(Interpolation, AStoppedRunStillTellsWhatItLeftOut) {
    class StoppedInterpolator : public RecordingInterpolator {
    protected:
        // A return of 0 from the block writer ends the run early, and Run then reports failure
        // although nothing is wrong with the files.
        int OnWriteBlock(const TBlock&) override { return 0; }
    };
    // The two-digit year 51 is taken as 1951, while the 19 of the good records is taken as 2019.
    // Years before 1970 are refused, so this record is left out before anything is written.
    const std::string dated1951 = "1.5 2 3 4 01/02/51 10:11:13.50";
    data = dir.Write("data.txt", dated1951 + "\r\n" + DataLine(36673, 2.5) + "\r\n");
    StoppedInterpolator engine;
    EXPECT_EQ(Run(engine, CFormattedInterpolator::kOriginal), "run failed");
    // This has to end the test on failure, because the next check indexes the first error.
    ASSERT_EQ(engine.errors.size(), 1u);
    EXPECT_NE(engine.errors[0].find("The interpolation was stopped."), std::string::npos)
        << engine.errors[0];
    EXPECT_EQ(engine.notices,
              std::vector<std::string>{"1 line of " + data.string() +
                                       " was left out: it cannot be read whole; the first is "
                                       "line 1 \"" +
                                       dated1951 + "\": its year 1951 is before 1970."});
}

// In this format the record's own text follows the position unchanged: "1.5 2 3 4" keeps its
// spelling and the digits setting has no effect on it. Before it come longitude and latitude with
// ten decimals, height with three, then gap, quality and line number, which is 0 without a line
// file.
TEST_F(Interpolation, OriginalFormat) {
    RecordingInterpolator engine;
    EXPECT_EQ(Run(engine, CFormattedInterpolator::kOriginal),
              std::string(kGeoHeader) + "DATA \r\n" +
                  "15.5250000000 52.0250000000 102.500 0 1 0 1.5 2 3 4 12/31/19 10:11:12.50\r\n"
                  "15.5350000000 52.0350000000 103.500 0 1 0 2.5 2 3 4 12/31/19 10:11:13.50\r\n"
                  "15.5450000000 52.0450000000 104.500 0 1 0 3.5 2 3 4 12/31/19 10:11:14.50\r\n");
    EXPECT_TRUE(engine.errors.empty());
    // No format chosen writes the same.
    RecordingInterpolator unchosen;
    // Read before the second run, because that run writes to the same output file.
    const std::string original = TempDir::Read(output);
    EXPECT_EQ(Run(unchosen, -1), original);
}

// Unlike the original format, this one parses the values and prints them again with the chosen
// digits, so "2" becomes "2.00". Date and time are kept as text, and a blank stands before the
// line end.
TEST_F(Interpolation, SurferFormat) {
    RecordingInterpolator engine;
    EXPECT_EQ(Run(engine, CFormattedInterpolator::kSurfer, 2),
              std::string(kGeoHeader) + kSurferColumns +
                  "15.5250000000 52.0250000000 102.500 0 1 0  1.50 2.00 3.00 4.00 12/31/19 "
                  "10:11:12.50 \r\n"
                  "15.5350000000 52.0350000000 103.500 0 1 0  2.50 2.00 3.00 4.00 12/31/19 "
                  "10:11:13.50 \r\n"
                  "15.5450000000 52.0450000000 104.500 0 1 0  3.50 2.00 3.00 4.00 12/31/19 "
                  "10:11:14.50 \r\n");
}

// The Surfer and Geosoft columns hold numbers only: a data record whose field is not a number,
// or that has a field too few or too many, is left out and told, never written with its
// values moved into other columns or as 0.
TEST_F(Interpolation, SurferRecordsWhoseValuesAreNotNumbersAreLeftOutAndTold) {
    const std::string first = DataLine(36672, 1.5), last = DataLine(36674, 3.5);
    const std::string kept1 =
        "15.5250000000 52.0250000000 102.500 0 1 0  1.50 2.00 3.00 4.00 12/31/19 10:11:12.50 \r\n";
    const std::string kept3 =
        "15.5450000000 52.0450000000 104.500 0 1 0  3.50 2.00 3.00 4.00 12/31/19 10:11:14.50 \r\n";
    const std::string surfer = std::string(kGeoHeader) + kSurferColumns;
    const std::string geosoft = "/ " + surfer + "LINE 0\r\n";
    const struct {
        int format;
        std::vector<std::string> records;
        // Counted from 1, as in the notice, so the matching entry of records is at refusedLine -
        // 1.
        int refusedLine;
        std::string reason, output;
    } cases[] = {
        {CFormattedInterpolator::kSurfer,
         {first, "2.5 NaN 3 4 12/31/19 10:11:13.50", last},
         2,
         "its DATA_2 \"NaN\" is not a number",
         surfer + kept1 + kept3},
        {CFormattedInterpolator::kSurfer,
         {first, "2.5 2 3 4x 12/31/19 10:11:13.50", last},
         2,
         "its DATA_4 \"4x\" is not a number",
         surfer + kept1 + kept3},
        {CFormattedInterpolator::kSurfer,
         {first, "2,5 2 3 4 12/31/19 10:11:13.50", last},
         2,
         "its DATA_1 \"2,5\" is not a number",
         surfer + kept1 + kept3},
        {CFormattedInterpolator::kSurfer,
         {first, "2.5 2 3 12/31/19 10:11:13.50", last},
         2,
         "it has 3 data values where the first record has 4",
         surfer + kept1 + kept3},
        {CFormattedInterpolator::kSurfer,
         {first, "2.5 2 3 4 5 12/31/19 10:11:13.50", last},
         2,
         "it has 5 data values where the first record has 4",
         surfer + kept1 + kept3},
        // The first record still names the columns; the time may come before the date.
        {CFormattedInterpolator::kSurfer,
         {"1.5 2 nan 4 10:11:12.50 12/31/19", DataLine(36673, 2.5), last},
         1,
         "its DATA_3 \"nan\" is not a number",
         surfer +
             "15.5350000000 52.0350000000 103.500 0 1 0  2.50 2.00 3.00 4.00 12/31/19 "
             "10:11:13.50 \r\n" +
             kept3},
        {CFormattedInterpolator::kGeosoft,
         {first, "2.5 2 3 NaN 12/31/19 10:11:13.50", last},
         2,
         "its DATA_4 \"NaN\" is not a number",
         geosoft + kept1 + kept3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.records[std::size_t(c.refusedLine - 1)]);
        data = dir.Write("data.txt",
                         c.records[0] + "\r\n" + c.records[1] + "\r\n" + c.records[2] + "\r\n");
        RecordingInterpolator engine;
        EXPECT_EQ(Run(engine, c.format, 2), c.output);
        // The two counts account for all three records of the file, so a refused record is neither
        // lost silently nor counted twice.
        EXPECT_EQ(engine.WrittenCount(), 2);
        EXPECT_EQ(engine.LeftOutCount(), 1);
        EXPECT_TRUE(engine.errors.empty());
        EXPECT_EQ(engine.notices,
                  std::vector<std::string>{
                      "1 line of " + data.string() +
                      " was left out: it cannot be read whole; the first is line " +
                      std::to_string(c.refusedLine) + " \"" +
                      c.records[std::size_t(c.refusedLine - 1)] + "\": " + c.reason + "."});
    }
}

TEST_F(Interpolation, GeosoftFormatMarksLinesAndOmitsRecordsBetweenThem) {
    data = dir.Write("data.txt", DataLine(36672, 1.5) + "\n" + DataLine(36673, 2.5) + "\n" +
                                     DataLine(36674, 3.5) + "\n" + DataLine(36675, 4.5) + "\n");
    const auto lines = dir.Write("lines.txt",
                                 "START 1 7 12/31/19 10:11:12\r\nEND 1 7 12/31/19 10:11:13.90\r\n"
                                 "START 2 8 12/31/19 10:11:15\r\nEND 2 8 12/31/19 10:11:16\r\n");
    RecordingInterpolator engine;
    EXPECT_EQ(
        Run(engine, CFormattedInterpolator::kGeosoft, 1, lines.string()),
        std::string("/ ") + kGeoHeader + kSurferColumns +
            "LINE 7\r\n"
            "15.5250000000 52.0250000000 102.500 0 1 7  1.5 2.0 3.0 4.0 12/31/19 10:11:12.50 \r\n"
            "15.5350000000 52.0350000000 103.500 0 1 7  2.5 2.0 3.0 4.0 12/31/19 10:11:13.50 \r\n"
            "LINE 8\r\n"
            "15.5550000000 52.0550000000 105.500 0 1 8  4.5 2.0 3.0 4.0 12/31/19 10:11:15.50 \r\n");
}

TEST_F(Interpolation, BinaryRecordsInGr820Format) {
    // The length is given explicitly because the bytes include a zero, at which a plain C string
    // would end. In binary data no line end separates records: each record here closes with its
    // date and time text, and the next one begins right after it.
    const std::string r1 = std::string("\x01\x00\xff", 3) + "12/31/19 10:11:12.50";
    const std::string r2 =
        std::string(2500, '\x07') + "12/31/19 10:11:13.50";  // longer than 2000 bytes
    data = dir.Write("data.bin", r1 + r2);
    RecordingInterpolator engine;
    // The flag is set before Run, which calls Load first, so the engine already knows the kind of
    // data while loading.
    engine.m_bBinary = 1;
    // This format writes neither a header nor line ends: the position text is followed directly by
    // the record's raw bytes, including the zero byte and the 2500 bytes of filler.
    EXPECT_EQ(Run(engine, CFormattedInterpolator::kGr820Binary, 0),
              "15.5250000000 52.0250000000 102.500 0 1 0 " + r1 +
                  "15.5350000000 52.0350000000 103.500 0 1 0 " + r2);
    EXPECT_TRUE(engine.errors.empty());

    // The original format on the same binary data adds the text header, but the records still
    // follow each other without line ends, because a CR LF would be taken for bytes of the record.
    RecordingInterpolator original;
    original.m_bBinary = 1;
    EXPECT_EQ(Run(original, CFormattedInterpolator::kOriginal, 0),
              std::string(kGeoHeader) + "DATA \r\n" + "15.5250000000 52.0250000000 102.500 0 1 0 " +
                  r1 + "15.5350000000 52.0350000000 103.500 0 1 0 " + r2);
}

TEST_F(Interpolation, ARecordLongerThanTheBlockIsAnErrorAndTheOldOutputStays) {
    // With 5000 bytes before its stamp, the record can't fit in the block of 2048 passed below. A
    // binary record has no other mark of its end, so the run fails instead of cutting it.
    data = dir.Write("data.bin", std::string(5000, 'x') + "12/31/19 10:11:12.50");
    dir.Write("out.txt", "previous output\n");
    RecordingInterpolator engine;
    engine.m_bBinary = 1;
    EXPECT_EQ(Run(engine, CFormattedInterpolator::kGr820Binary, 0, "", 2048), "run failed");
    ASSERT_EQ(engine.errors.size(), 1u);
    EXPECT_EQ(engine.errors[0], "A data record is longer than the data block of 2048 bytes");
    EXPECT_EQ(TempDir::Read(output), "previous output\n");
    // The folder must hold the same four files as before the run, so a failed run leaves no
    // temporary file behind. data.txt is there because SetUp wrote it.
    EXPECT_EQ(dir.Entries(),
              (std::vector<std::string>{"data.bin", "data.txt", "gps.txt", "out.txt"}));
}

// A text record is read whole whatever its length, also when it is longer than the block.
TEST_F(Interpolation, TextLinesOfAnyLengthAreKeptWhole) {
    std::string values;
    // Each pass adds a digit and a blank, so the record has 6000 bytes before its four usual
    // values, more than the 4096 of the smaller block tried below. The original format doesn't
    // count values, so a record with thousands of them is accepted.
    for (int i = 0; i < 3000; ++i) values += std::to_string(i % 10) + " ";
    const std::string longLine = values + DataLine(36673, 2.5);
    data = dir.Write("data.txt", DataLine(36672, 1.5) + "\r\n" + longLine + "\r\n" +
                                     DataLine(36674, 3.5) + "\r\n");
    // The same bytes are expected for both sizes: for text, the block size may change how the work
    // is divided but not what is written.
    for (const int blockSize : {CLoadableInterpolator::kDefaultBlockSize, 4096}) {
        SCOPED_TRACE(blockSize);
        RecordingInterpolator engine;
        EXPECT_EQ(
            Run(engine, CFormattedInterpolator::kOriginal, 2, "", blockSize),
            std::string(kGeoHeader) + "DATA \r\n" +
                "15.5250000000 52.0250000000 102.500 0 1 0 1.5 2 3 4 12/31/19 10:11:12.50\r\n"
                "15.5350000000 52.0350000000 103.500 0 1 0 " +
                longLine +
                "\r\n"
                "15.5450000000 52.0450000000 104.500 0 1 0 3.5 2 3 4 12/31/19 10:11:14.50\r\n");
        EXPECT_TRUE(engine.errors.empty());
    }
}

// Angles are interpolated along the shorter way round. From 10 to 50 the middle is 30. From 50 to
// 300 the shorter way is 110 degrees back, so the middle is 50 - 55 = -5, where a plain mean would
// give 175. From 300 to 40 it goes 100 degrees forward through north, and the middle, 350, is
// written as -10.
TEST_F(Interpolation, AdditionalHeadingChannel) {
    const auto aux = dir.Write("heading.txt",
                               "12/31/19 10:11:12 HDG 10\n12/31/19 10:11:13 HDG 50\n"
                               "12/31/19 10:11:14 HDG 300\n12/31/19 10:11:15 HDG 40\n");
    RecordingInterpolator engine;
    // The engine is driven by hand here because the additional file has to be set between Load and
    // Run, which the fixture's Run doesn't allow for.
    ASSERT_TRUE(engine.Load(data.string(), gps.string(), "", output.string(), 100000.0, 32768));
    TAuxFileSpec spec;
    spec.path = aux.string();
    // Column 6 reaches the number after HDG in these rows, and column 7, used by the next test,
    // the number after that.
    spec.columns = {6};
    spec.names = "Heading";
    spec.angle = true;
    ASSERT_TRUE(engine.SetAuxFiles({spec}));
    // Sets the decimals of the additional channels on their own; the digits given to SetFormat
    // don't govern them.
    engine.m_nAuxDigits = 2;
    engine.SetFormat(CFormattedInterpolator::kOriginal, 2);
    ASSERT_TRUE(engine.Run());
    EXPECT_EQ(
        TempDir::Read(output),
        std::string(kGeoHeader) + " Heading DATA \r\n" +
            "15.5250000000 52.0250000000 102.500 0 1 0 30.00 1.5 2 3 4 12/31/19 10:11:12.50\r\n"
            "15.5350000000 52.0350000000 103.500 0 1 0 -5.00 2.5 2 3 4 12/31/19 10:11:13.50\r\n"
            "15.5450000000 52.0450000000 104.500 0 1 0 -10.00 3.5 2 3 4 12/31/19 10:11:14.50\r\n");
}

// One-fault variants of an additional file's row: a chosen number that is not one, or that the
// row lacks, leaves the row out and the run tells it; the records between its neighbours get
// the values interpolated between those, never the damaged row's leading digits or the
// previous row's value.
TEST_F(Interpolation, AdditionalRowsWhoseChosenNumbersAreNotNumbersAreLeftOutAndTold) {
    // The damaged row stands at 10:11:13 between 120 at second 12 and 140 at second 14. With it
    // left out, the record at 12.50 gets 120 + 20 * 0.5 / 2 = 125 and the one at 13.50 gets 135.
    // In the third case the heading is good but the second number is missing, and the whole row
    // still goes.
    const struct {
        const char* row;
        const char* why;
    } cases[] = {
        {"12/31/19 10:11:13 HDG 1x0 5", "its Heading \"1x0\" is not a number"},
        {"12/31/19 10:11:13 HDG 1.3.0 5", "its Heading \"1.3.0\" is not a number"},
        {"12/31/19 10:11:13 HDG 130", "its Five is missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        const auto aux = dir.Write("heading.txt", std::string("12/31/19 10:11:11 HDG 110 5\n"
                                                              "12/31/19 10:11:12 HDG 120 5\n") +
                                                      c.row +
                                                      "\n12/31/19 10:11:14 HDG 140 5\n"
                                                      "12/31/19 10:11:15 HDG 150 5\n");
        RecordingInterpolator engine;
        ASSERT_TRUE(engine.Load(data.string(), gps.string(), "", output.string(), 100000.0, 32768));
        TAuxFileSpec spec;
        spec.path = aux.string();
        spec.columns = {6, 7};
        // The names are separated by commas and matched to the columns in order, so a notice can
        // say which value was at fault. In the header each name has a blank on both sides, which
        // leaves two between Heading and Five.
        spec.names = "Heading,Five";
        ASSERT_TRUE(engine.SetAuxFiles({spec}));
        engine.m_nAuxDigits = 2;
        engine.SetFormat(CFormattedInterpolator::kOriginal, 2);
        ASSERT_TRUE(engine.Run());
        EXPECT_EQ(TempDir::Read(output),
                  std::string(kGeoHeader) + " Heading  Five DATA \r\n" +
                      "15.5250000000 52.0250000000 102.500 0 1 0 125.00 5.00 1.5 2 3 4 12/31/19 "
                      "10:11:12.50\r\n"
                      "15.5350000000 52.0350000000 103.500 0 1 0 135.00 5.00 2.5 2 3 4 12/31/19 "
                      "10:11:13.50\r\n"
                      "15.5450000000 52.0450000000 104.500 0 1 0 145.00 5.00 3.5 2 3 4 12/31/19 "
                      "10:11:14.50\r\n");
        EXPECT_EQ(engine.notices,
                  std::vector<std::string>{"1 line of " + aux.string() +
                                           " was left out: it cannot be read whole; the first "
                                           "is line 3 \"" +
                                           c.row + "\": " + c.why + "."});
    }
}

TEST_F(Interpolation, RecordsOutsideTheFixesAndTheirSkipping) {
    // The fixes run from 36670 to 36680. The first record, at 36669.50, is half a second too early
    // and the last, at 36680.50, half a second too late. There is no extrapolation: both get the
    // filler position and quality 0, and keep their place in the output.
    data = dir.Write("data.txt", DataLine(36669, 1.5) + "\n" + DataLine(36672, 2.5) + "\n" +
                                     DataLine(36680, 3.5) + "\n");
    RecordingInterpolator engine;
    EXPECT_EQ(Run(engine, CFormattedInterpolator::kOriginal),
              std::string(kGeoHeader) + "DATA \r\n" +
                  "-99999999.0000000000 -99999999.0000000000 -99999999.000 0 0 0 1.5 2 3 4 "
                  "12/31/19 10:11:09.50\r\n"
                  "15.5250000000 52.0250000000 102.500 0 1 0 2.5 2 3 4 12/31/19 10:11:12.50\r\n"
                  "-99999999.0000000000 -99999999.0000000000 -99999999.000 0 0 0 3.5 2 3 4 "
                  "12/31/19 10:11:20.50\r\n");
    // The run says so, as every run tells what it could not place.
    EXPECT_EQ(engine.notices, std::vector<std::string>{"2 records were written without a position: "
                                                       "outside the fixes of " +
                                                       gps.string() + "."});
    RecordingInterpolator skipping;
    ASSERT_TRUE(skipping.Load(data.string(), gps.string(), "", output.string(), 100000.0, 32768));
    TGpsProjection p;
    // With this set, records without a position are dropped instead of written with the filler,
    // and they count as left out. It has to be set on the loaded engine before Run.
    p.skipWithoutPosition = 1;
    skipping.Gps().SetProjection(p);
    ASSERT_TRUE(skipping.Run());
    EXPECT_EQ(TempDir::Read(output),
              std::string(kGeoHeader) + "DATA \r\n" +
                  "15.5250000000 52.0250000000 102.500 0 1 0 2.5 2 3 4 12/31/19 10:11:12.50\r\n");
    EXPECT_EQ(skipping.LeftOutCount(), 2);
}

// Records and line-file lines refused for their date are told once a run, with the file and
// the first of them; a run that writes no record fails and says why.
TEST_F(Interpolation, WhatARunLeavesOutIsTold) {
    const std::string good = DataLine(36672, 2.5);
    const std::string dated1951 = "1.5 2 3 4 01/02/51 10:11:13.50";
    const std::string written =
        std::string(kGeoHeader) + "DATA \r\n" +
        "15.5250000000 52.0250000000 102.500 0 1 0 2.5 2 3 4 12/31/19 10:11:12.50\r\n";
    const std::string d = (dir / "data.txt").string(), l = (dir / "lines.txt").string(),
                      o = output.string();
    // Kept in memory because every case rewrites gps.txt, with its own extra lines before this
    // log.
    const std::string gpsLog = TempDir::Read(gps);
    // A run whose one record lies on no line, and a line file without an entry.
    const std::string onNoLine = "No record was written to " + o + ".\n1 line of " + d +
                                 " was left out: it cannot be read whole; the first is line 1 \"" +
                                 good + "\": it lies on no line of " + l + ".\n";
    // Builds the last part of the error for a line file from which no entry could be used. It
    // shows the expected form of an entry and quotes the file's first line.
    const auto noneAccepted = [&](const std::string& first) {
        return "No line of the line file " + l +
               " was accepted (\"<name> <name> <line number> ... mm/dd/yy hh:mm:ss\"); the "
               "first is line 1 \"" +
               first + "\".";
    };
    // The bad fix is an extra line before the log, which still holds a good fix for the same
    // second, so the positions written stay those of an undamaged log.
    std::string fix1951 = test::GgaLine(36671, 52.01, 15.51, 101);
    fix1951.replace(fix1951.find("12/31/19"), 8, "01/02/51");
    struct Case {
        const char* what;
        std::string data, lines;
        std::string result;         // the output, or "run failed"
        std::string told;           // the notice or the error
        std::string gpsLines = "";  // before the fixes of the log
    } cases[] = {
        {"a record dated 1951",
         "X Y DATE TIME\n" + good + "\n" + dated1951 + "\n" + dated1951 + "\n", "", written,
         "2 lines of " + d + " were left out: they cannot be read whole; the first is line 3 \"" +
             dated1951 + "\": its year 1951 is before 1970."},
        {"every record dated 1951", dated1951 + "\n", "", "run failed",
         "No record was written to " + o + ": no record of " + d +
             " has a date and time that can be read.\n1 line of " + d +
             " was left out: it cannot be read whole; the first is line 1 \"" + dated1951 +
             "\": its year 1951 is before 1970."},
        {"no record with a stamp", "X Y DATE TIME\n", "", "run failed",
         "No record was written to " + o + ": " + d + " holds no record with a date and time."},
        {"a line file without an entry", good + "\n", "START 1 7 12/31/19\nEND 7\n", "run failed",
         onNoLine + "1 line of " + l +
             " was left out: it cannot be read whole; the first is line 1 \"START 1 7 12/31/19\": "
             "it "
             "has no time after its date.\n" +
             noneAccepted("START 1 7 12/31/19")},
        {"a line file dated 1951", good + "\n",
         "START 1 7 12/31/51 10:11:12\nEND 1 7 12/31/51 10:11:13\n", "run failed",
         onNoLine + "2 lines of " + l +
             " were left out: they cannot be read whole; the first is line 1 \"START 1 7 12/31/51 "
             "10:11:12\": its year 1951 is before 1970.\n" +
             noneAccepted("START 1 7 12/31/51 10:11:12")},
        {"a fix dated 1951", good + "\n", "", written,
         "1 line of " + gps.string() +
             " was left out: it cannot be read whole; the first is line 1 \"" + fix1951 +
             "\": its year 1951 is before 1970.",
         fix1951 + "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        data = dir.Write("data.txt", c.data);
        // An earlier case's line file may remain on disk, but it has no effect, since its path is
        // passed only when the case has lines of its own.
        if (!c.lines.empty()) dir.Write("lines.txt", c.lines);
        dir.Write("gps.txt", c.gpsLines + gpsLog);
        // A failed run leaves an existing output alone, so the file of the case before must go
        // first, or the check that no file was created would find that one.
        std::filesystem::remove(output);
        RecordingInterpolator engine;
        EXPECT_EQ(Run(engine, CFormattedInterpolator::kOriginal, 2, c.lines.empty() ? "" : l),
                  c.result);
        // A run that wrote something tells what it left out as a notice. A run that wrote nothing
        // puts the same text into its one error, and the notices must then be empty so that
        // nothing is told twice.
        const std::vector<std::string>& told =
            c.result == "run failed" ? engine.errors : engine.notices;
        EXPECT_EQ(told,
                  c.told.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.told});
        if (c.result == "run failed") {
            EXPECT_TRUE(engine.notices.empty());
            EXPECT_FALSE(std::filesystem::exists(output)) << "no header-only file";
        } else {
            EXPECT_TRUE(engine.errors.empty());
        }
    }
}

// One valid set of files (fixes every second, records every second between them, two survey
// lines) and minimal damaged variants of it, each run in one block and in many small ones:
// every record that can be read whole and lies within the fixes and on a line is written
// with the position it has in the valid run, whichever order the files run in; a damaged record
// is left out alone, and what was left out is told.
TEST_F(Interpolation, DamagedVariantsOfOneValidSet) {
    constexpr int kFirstFix = 36670, kLastFix = 38670, kFirst = 36672, kLast = 38600,
                  kLine1End = 37600;
    // Holds the files as lists of lines with the line ends kept apart, so that a case can damage
    // one line or change all the ends. Each run works on its own copy of the valid set.
    struct Files {
        std::vector<std::string> gps, data, lines;
        std::string gpsEnd = "\r\n", dataEnd = "\r\n", linesEnd = "\r\n";
        bool useLines = true;
    };
    Files valid;
    for (int s = kFirstFix; s <= kLastFix; ++s) {
        // Position and height grow evenly with time. If one fix is lost, interpolating between its
        // neighbours gives the same values, so the valid run remains the yardstick.
        const double k = s - 36670;
        valid.gps.push_back(test::GgaLine(s, 52.0 + 1e-5 * k, 15.5 + 1e-5 * k, 100.0 + k));
    }
    // The second is also the record's first value, as in "37000 2 3 4 12/31/19 10:16:40.50". This
    // makes each record unique and lets its time be read back from its text.
    for (int s = kFirst; s <= kLast; ++s) valid.data.push_back(DataLine(s, s));
    // Records lie at .50, so an end at .90 includes the record of that second and the next line
    // can start with the following whole second. No valid record falls between the two lines.
    valid.lines = {"START 1 7 12/31/19 " + test::ClockText(kFirst),
                   "END 1 7 12/31/19 " + test::ClockText(kLine1End, ".90"),
                   "START 2 8 12/31/19 " + test::ClockText(kLine1End + 1),
                   "END 2 8 12/31/19 " + test::ClockText(kLast, ".90")};
    const auto join = [](const std::vector<std::string>& lines, const std::string& end) {
        std::string text;
        for (const std::string& line : lines) text += line + end;
        return text;
    };
    // Splits on CR LF whatever the input's line ends were, because text output ends its rows with
    // CR LF even for input that uses LF or CR alone.
    const auto splitRows = [](const std::string& text) {
        std::vector<std::string> rows;
        for (std::size_t p = 0, e; (e = text.find("\r\n", p)) != std::string::npos; p = e + 2)
            rows.push_back(text.substr(p, e - p));
        return rows;
    };
    // Runs the files; the output's rows without the header, or "run failed".
    const auto runFiles = [&](const Files& f, int blockSize, RecordingInterpolator& engine) {
        gps = dir.Write("gps.txt", join(f.gps, f.gpsEnd));
        data = dir.Write("data.txt", join(f.data, f.dataEnd));
        const auto lines = dir.Write("lines.txt", join(f.lines, f.linesEnd));
        std::filesystem::remove(output);
        TGpsProjection skip;
        skip.skipWithoutPosition = 1;
        // Failures come back as a single row, which can't match the number of rows expected, so
        // the comparison reports them.
        if (!engine.Load(data.string(), gps.string(), f.useLines ? lines.string() : "",
                         output.string(), 100000.0, blockSize))
            return std::vector<std::string>{"load failed"};
        engine.Gps().SetProjection(skip);
        engine.SetFormat(CFormattedInterpolator::kOriginal, 2);
        if (!engine.Run()) return std::vector<std::string>{"run failed"};
        std::vector<std::string> rows = splitRows(TempDir::Read(output));
        // Drops the header. A successful run has written one, so there is a first row to erase.
        rows.erase(rows.begin());
        return rows;
    };
    // The valid run's row of each record.
    RecordingInterpolator reference;
    // The data takes about 64 KB, so a block of 1 << 20 bytes holds all of it and the reference is
    // free of block boundaries.
    const std::vector<std::string> validRows = runFiles(valid, 1 << 20, reference);
    ASSERT_EQ(validRows.size(), std::size_t(kLast - kFirst + 1));
    ASSERT_TRUE(reference.notices.empty());
    std::map<std::string, std::string> rowOf;
    // The values before the date, such as "37000 2 3 4", are 11 characters long, so stepping back
    // 11 from the blank before the date lands on the record's first character and cuts off the
    // position.
    for (const std::string& row : validRows)
        rowOf[row.substr(row.find(" 12/31/19 ") - 11)] = row;  // keyed by its record
    const auto recordOf = [](int s) { return DataLine(s, s); };
    // Checks that the keys really equal the record texts. If the offset were wrong, the lookups
    // below would find nothing.
    ASSERT_TRUE(rowOf.count(recordOf(kFirst)));

    const std::string d = (dir / "data.txt").string(), g = (dir / "gps.txt").string(),
                      l = (dir / "lines.txt").string();
    const int gpsLineOf37000 = 37000 - kFirstFix + 1, dataLineOf37000 = 37000 - kFirst + 1;
    struct Case {
        const char* what;
        std::function<void(Files&)> damage;
        std::function<bool(int)> written;  // of the valid records, by their second
        std::string told;                  // the notice of the run
    };
    const auto all = [](int) { return true; };
    const auto but37000 = [](int s) { return s != 37000; };
    const auto line2Only = [&](int s) { return s > kLine1End; };
    const std::string lineOf37000 = recordOf(37000);
    // Built in advance because the notice must quote the fix as it reads after the damage, not as
    // it is in the valid set.
    std::string nextDayFix = valid.gps[std::size_t(gpsLineOf37000 - 1)];
    nextDayFix.replace(nextDayFix.find("12/31/19"), 8, "01/01/20");
    const Case cases[] = {
        {"the valid set", [](Files&) {}, all, ""},
        {"records newest first", [](Files& f) { std::reverse(f.data.begin(), f.data.end()); }, all,
         ""},
        {"fixes newest first", [](Files& f) { std::reverse(f.gps.begin(), f.gps.end()); }, all, ""},
        {"both newest first",
         [](Files& f) {
             std::reverse(f.data.begin(), f.data.end());
             std::reverse(f.gps.begin(), f.gps.end());
         },
         all, ""},
        {"lone CR line ends everywhere", [](Files& f) { f.gpsEnd = f.dataEnd = f.linesEnd = "\r"; },
         all, ""},
        {"LF line ends everywhere", [](Files& f) { f.gpsEnd = f.dataEnd = f.linesEnd = "\n"; }, all,
         ""},
        {"a NUL byte in a record",
         [&](Files& f) { f.data[std::size_t(dataLineOf37000 - 1)][3] = '\0'; }, but37000,
         "1 line of " + d + " was left out: it cannot be read whole; the first is line " +
             std::to_string(dataLineOf37000) +
             " \"370\\x000 2 3 4 12/31/19 10:16:40.50\": it holds "
             "the byte \\x00."},
        {"a record cut in its time",
         [&](Files& f) { f.data[std::size_t(dataLineOf37000 - 1)].resize(lineOf37000.size() - 7); },
         but37000,
         "1 line of " + d + " was left out: it cannot be read whole; the first is line " +
             std::to_string(dataLineOf37000) +
             " \"37000 2 3 4 12/31/19 10:1\": its date or time cannot be read."},
        {"a record cut before its stamp",
         [&](Files& f) { f.data[std::size_t(dataLineOf37000 - 1)].resize(9); }, but37000,
         "1 line of " + d + " was left out: it cannot be read whole; the first is line " +
             std::to_string(dataLineOf37000) + " \"37000 2 3\": it holds no date and time."},
        {"a record at seconds 75",
         [&](Files& f) {
             // The last five characters are the seconds, "40.50", so the two replaced here turn
             // 10:16:40.50 into 10:16:75.50.
             f.data[std::size_t(dataLineOf37000 - 1)].replace(lineOf37000.size() - 5, 2, "75");
         },
         but37000,
         "1 line of " + d + " was left out: it cannot be read whole; the first is line " +
             std::to_string(dataLineOf37000) +
             " \"37000 2 3 4 12/31/19 10:16:75.50\": its seconds 75 are outside 0-59."},
        {"records an hour ahead and a day ahead of the fixes",
         [](Files& f) {
             f.data.insert(f.data.begin() + 5, "1 2 3 4 12/31/19 11:16:40.50");
             f.data.push_back("1 2 3 4 01/01/20 10:16:40.50");
         },
         all,
         "2 lines of " + d +
             " were left out: they cannot be read whole; the first is line 6 \"1 2 3 4 12/31/19 "
             "11:16:40.50\": it got no position from " +
             g + " (\"Skip data without position\")."},
        {"a fix stamped with the next day",
         [&](Files& f) {
             // With this fix refused, the records at 36999.50 and 37000.50 both lie between the
             // fixes of 36999 and 37001. They are still written, with positions that may differ in
             // the last decimals.
             std::string& fix = f.gps[std::size_t(gpsLineOf37000 - 1)];
             fix.replace(fix.find("12/31/19"), 8, "01/01/20");
         },
         all,
         "1 line of " + g + " was left out: it cannot be read whole; the first is line " +
             std::to_string(gpsLineOf37000) + " \"" + nextDayFix +
             "\": its time runs against the records before and after it."},
        {"a cut fix",
         [&](Files& f) {
             f.gps.insert(f.gps.begin() + gpsLineOf37000, "$GPGGA,101640.00,5218.0000,N,0");
         },
         all,
         "1 line of " + g + " was left out: it cannot be read whole; the first is line " +
             std::to_string(gpsLineOf37000 + 1) +
             " \"$GPGGA,101640.00,5218.0000,N,0\": it is cut short before its position ends."},
        {"a fix with a NUL byte",
         [&](Files& f) { f.gps[std::size_t(gpsLineOf37000 - 1)][10] = '\0'; }, all,
         "1 line of " + g + " was left out: it cannot be read whole; the first is line " +
             std::to_string(gpsLineOf37000) + " \"" +
             valid.gps[std::size_t(gpsLineOf37000 - 1)].substr(0, 10) + "\\x00" +
             valid.gps[std::size_t(gpsLineOf37000 - 1)].substr(11) +
             "\": it holds the byte \\x00."},
        {"a cut line of the line file", [](Files& f) { f.lines[1] = "END 1 7 12/3"; }, line2Only,
         std::to_string(kLine1End - kFirst + 1) + " lines of " + d +
             " were left out: they cannot be read whole; the first is line 1 \"" +
             recordOf(kFirst) + "\": it lies on no line of " + l + ".\n1 line of " + l +
             " was left out: it cannot be read whole; the first is line 2 \"END 1 7 12/3\": it has "
             "no time after its date."},
        {"a line file's end at seconds 75",
         [](Files& f) { f.lines[1] = "END 1 7 12/31/19 10:26:75.90"; }, line2Only,
         std::to_string(kLine1End - kFirst + 1) + " lines of " + d +
             " were left out: they cannot be read whole; the first is line 1 \"" +
             recordOf(kFirst) + "\": it lies on no line of " + l + ".\n1 line of " + l +
             " was left out: it cannot be read whole; the first is line 2 \"END 1 7 12/31/19 "
             "10:26:75.90\": its seconds 75 "
             "are outside 0-59."},
    };
    for (const Case& c : cases) {
        // A block of 2000 bytes holds about 58 of the 34-byte records, so the small run crosses
        // dozens of block boundaries, and damaged lines must be counted and numbered correctly
        // across them.
        for (const int blockSize : {1 << 20, 2000}) {
            SCOPED_TRACE(std::string(c.what) + ", block " + std::to_string(blockSize));
            Files f = valid;
            c.damage(f);
            std::vector<std::string> expected;
            // Walks the records in the order of the damaged file, so reversed data expects
            // reversed rows. A damaged or added record has no entry in rowOf and is passed over,
            // which means that it must not appear in the output.
            for (const std::string& record : f.data) {
                const auto found = rowOf.find(record);
                if (found == rowOf.end()) continue;
                if (c.written(std::stoi(record))) expected.push_back(found->second);
            }
            RecordingInterpolator engine;
            const std::vector<std::string> rows = runFiles(f, blockSize, engine);
            EXPECT_EQ(rows.size(), expected.size());
            // Rows are compared only when the counts agree; otherwise one missing row would make
            // every later one look wrong.
            for (std::size_t i = 0; i < rows.size() && rows.size() == expected.size(); ++i) {
                // Positions agree to the last decimals (a fix a day ahead leaves its neighbours
                // to bracket), the record itself byte for byte.
                std::istringstream got(rows[i]), want(expected[i]);
                // The comparison starts 30 characters before the date: the record's own 11 and the
                // 19 before it, which hold the height, gap, quality and line number. The leading
                // columns are compared as numbers below.
                bool same = rows[i].substr(rows[i].find(" 12/31/19 ") - 30) ==
                            expected[i].substr(expected[i].find(" 12/31/19 ") - 30);
                for (int column = 0; column < 3; ++column) {
                    double a = 0, b = 0;
                    got >> a;
                    want >> b;
                    same = same && std::fabs(a - b) < 1e-8;
                }
                if (!same) {
                    // Stops at the first differing row, so that one fault doesn't print nearly two
                    // thousand of them.
                    ADD_FAILURE() << "row " << i << ":\n" << rows[i] << "\n" << expected[i];
                    break;
                }
            }
            EXPECT_EQ(engine.errors, std::vector<std::string>{});
            EXPECT_EQ(engine.notices, c.told.empty() ? std::vector<std::string>{}
                                                     : std::vector<std::string>{c.told});
        }
    }
}

// Real receivers' logs (GGA among other sentences, CR LF or LF line ends), each fix stamped as
// a logger stamps what it records: a record at each stamp gets that fix's position.
TEST_F(Interpolation, RealNmeaLogsStampedByALogger) {
    TARVEX_REAL_FIXTURE_OR_SKIP(folder, "nmea");
    // Counts the logs that were really compared. The check after the loop requires more than
    // three, so a folder with few usable logs can't pass unnoticed.
    int logsWithFixes = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".nmea" && ext != ".log") continue;
        SCOPED_TRACE(entry.path().filename().string());
        test::ReadFile in = test::OpenRead(entry.path());
        ASSERT_TRUE(in);
        TextLineReader reader(in.get());
        RefusedLines refused;
        TextRecord record(refused);
        std::string stamped, records;
        std::vector<std::pair<double, double>> fixes;  // longitude, latitude of each stamp
        while (reader.Next(record)) {
            record.Keep();
            std::string& line = record.Text();
            if (!line.empty() && line.back() == '\n') line.pop_back();
            double lon = 0, lat = 0, height = 0;
            int quality = 0, satellites = 0;
            std::string fault;
            // Picks the lines that the run is expected to accept as fixes: free of stray control
            // bytes and parsed as a position. Lines that fail stay in the log without a stamp, so
            // the run has to pass over them.
            if (ControlByteFault(line).empty() &&
                ParseGpsFix(line.c_str(), lon, lat, quality, satellites, height, fault)) {
                // Fixes are stamped one second apart from 10:00:00, whatever time the receiver
                // gave: the third one gets 10:00:02. The matching record carries the same second
                // with .00, so it falls exactly on the fix and no neighbour is mixed in.
                const std::string clock = test::ClockText(36000 + int(fixes.size()));
                line += " 12/31/19 " + clock;
                records += "7 8 12/31/19 " + clock + ".00\r\n";
                fixes.emplace_back(lon, lat);
            }
            stamped += line + "\r\n";
        }
        gps = dir.Write("gps.txt", stamped);
        // A placeholder line is written when there are no records, because an empty data file
        // would fail to load for that reason instead of for the lack of fixes.
        data = dir.Write("data.txt", records.empty() ? std::string("none\r\n") : records);
        RecordingInterpolator engine;
        const std::string out = Run(engine, CFormattedInterpolator::kOriginal);
        // Interpolation needs two fixes to lie between, so a log with fewer is refused on loading.
        if (fixes.size() < 2) {
            EXPECT_EQ(out, "load failed");
            continue;
        }
        ++logsWithFixes;
        ASSERT_NE(out, "run failed") << engine.errors.front();
        std::istringstream rows(out);
        std::string row;
        std::getline(rows, row);  // the header
        // Records were written in the order of the fixes, so output rows and fixes can be walked
        // side by side. Coordinates are written with ten decimals, which leaves room for the
        // tolerance of 1e-9.
        for (const auto& [lon, lat] : fixes) {
            ASSERT_TRUE(std::getline(rows, row));
            std::istringstream columns(row);
            double x = 0, y = 0;
            columns >> x >> y;
            EXPECT_NEAR(x, lon, 1e-9) << row;
            EXPECT_NEAR(y, lat, 1e-9) << row;
        }
    }
    EXPECT_GT(logsWithFixes, 3);
}

// The first record lies between fixes of quality 2 and 1, the second between 1 and 2, and both are
// written with the lower value, 1. The fixes around the second are 200 seconds apart, more than
// the 100 allowed, so its GAP is 1; it still gets an interpolated position.
TEST_F(Interpolation, GapsAndQualityFromTheBracketingFixes) {
    gps = dir.Write("gps.txt", test::GgaLine(36672, 52.0, 15.0, 10.0, 2) + "\n" +
                                   test::GgaLine(36673, 52.0, 15.0, 10.0, 1) + "\n" +
                                   test::GgaLine(36873, 52.0, 15.0, 10.0, 2) + "\n");
    data = dir.Write("data.txt", DataLine(36672) + "\n" + DataLine(36700) + "\n");
    RecordingInterpolator engine;
    ASSERT_TRUE(engine.Load(data.string(), gps.string(), "", output.string(), 100.0, 32768));
    ASSERT_TRUE(engine.Run());
    EXPECT_EQ(TempDir::Read(output),
              std::string(kGeoHeader) + "DATA \r\n" +
                  "15.0000000000 52.0000000000 10.000 0 1 0 1.5 2 3 4 12/31/19 10:11:12.50\r\n"
                  "15.0000000000 52.0000000000 10.000 1 1 0 1.5 2 3 4 12/31/19 10:11:40.50\r\n");
}

// Both files now run from newest to oldest. The output follows the order of the data file, so the
// header matches and the three rows come out reversed: the first of the ascending run equals the
// last of the descending one.
TEST_F(Interpolation, DescendingFilesGiveTheSamePositions) {
    RecordingInterpolator ascending;
    const std::string up = Run(ascending, CFormattedInterpolator::kOriginal);
    gps = dir.Write("gps.txt", test::GpsLog(36680, 36670));
    data = dir.Write("data.txt", DataLine(36674, 3.5) + "\n" + DataLine(36673, 2.5) + "\n" +
                                     DataLine(36672, 1.5) + "\n");
    RecordingInterpolator descending;
    const std::string down = Run(descending, CFormattedInterpolator::kOriginal);
    auto lines = [](const std::string& text) {
        std::vector<std::string> out;
        for (std::size_t p = 0, e; (e = text.find("\r\n", p)) != std::string::npos; p = e + 2)
            out.push_back(text.substr(p, e - p));
        return out;
    };
    std::vector<std::string> a = lines(up), b = lines(down);
    ASSERT_EQ(a.size(), 4u);
    ASSERT_EQ(b.size(), 4u);
    EXPECT_EQ(a[0], b[0]);
    EXPECT_EQ(a[1], b[3]);
    EXPECT_EQ(a[2], b[2]);
    EXPECT_EQ(a[3], b[1]);
}

TEST_F(Interpolation, GpsPatternsGiveWhatTheCommaFieldsGive) {
    RecordingInterpolator commas;
    const std::string byCommas = Run(commas, CFormattedInterpolator::kOriginal);
    // The comma run has to come first, as SetUp left the patterns off. The call returns false when
    // patterns can't be used, and the test is then skipped because there is nothing to compare.
    if (!test::UseGpsPatterns(true)) GTEST_SKIP() << "no parsing patterns";
    RecordingInterpolator patterns;
    EXPECT_EQ(Run(patterns, CFormattedInterpolator::kOriginal), byCommas);
}

TEST_F(Interpolation, BlocksOfAFewMegabytesWriteWhatOneBlockWrites) {
    std::string text;
    // Time is counted in whole tenths to avoid rounding: tenth 366705 is second 36670 and digit 5,
    // printed as 10:11:10.50.
    const int first = 36670 * 10, count = 60000;  // tenths of a second: 10 records a second
    for (int i = 0; i < count; ++i) {
        const int tenth = first + i;
        char line[96];
        std::snprintf(line, sizeof line, "%d 1.25 -3 %d 12/31/19 %s.%d0\r\n", i, i % 7,
                      test::ClockText(tenth / 10).c_str(), tenth % 10);
        text += line;
    }
    data = dir.Write("data.txt", text);
    ASSERT_GT(text.size(), 2000000u);
    // The 60000 records span 6000 seconds and the log goes one second further, so the last record,
    // at 42669.90, still has a fix after it. The first record falls exactly on the first fix.
    gps = dir.Write("gps.txt", test::GpsLog(36670, 36670 + count / 10 + 1));
    RecordingInterpolator blocks, whole;
    const std::string inBlocks = Run(blocks, CFormattedInterpolator::kSurfer, 2);
    EXPECT_GT(blocks.blocks, 60);
    // A block of twice the text's size takes the whole file at once, which gives the result that
    // the many small blocks must reproduce, with no record lost, doubled or cut at a boundary.
    const std::string inOne =
        Run(whole, CFormattedInterpolator::kSurfer, 2, "", int(text.size()) * 2);
    EXPECT_EQ(whole.blocks, 1);
    EXPECT_EQ(inBlocks, inOne);
    EXPECT_EQ(inBlocks.find("-99999999"), std::string::npos) << "every record between two fixes";
}

TEST_F(Interpolation, LoadErrors) {
    const auto empty = dir.Write("empty.txt", "");
    // Holds a single stamped fix and a line that is none, so there aren't the two fixes needed to
    // interpolate between.
    const auto untimed = dir.Write("untimed.txt", test::GgaLine(36670, 52, 15, 1) + "\nnothing\n");
    struct Case {
        std::string data, gps, lines, message;
    };
    const Case cases[] = {
        {(dir / "none.txt").string(), gps.string(), "", "Can not open data file"},
        {data.string(), (dir / "none.txt").string(), "", "Can not open gps file"},
        {empty.string(), gps.string(), "", "Zero length for data file"},
        {data.string(), untimed.string(), "", "Error processing GPS file"},
        {data.string(), gps.string(), (dir / "none.txt").string(), "Can not open line number file"},
    };
    for (const Case& c : cases) {
        RecordingInterpolator engine;
        EXPECT_EQ(engine.Load(c.data, c.gps, c.lines, output.string(), 100000.0, 32768), 0)
            << c.message;
        EXPECT_EQ(engine.errors, std::vector<std::string>{c.message});
        // An engine whose Load failed must refuse to run, without adding a second error or
        // creating the output.
        EXPECT_EQ(engine.Run(), 0) << "not loaded";
    }
    EXPECT_FALSE(std::filesystem::exists(output));
}

TEST_F(Interpolation, AnOutputThatCannotBeCreatedIsAnErrorNotTheTerminal) {
    output = dir / "no such folder" / "out.txt";
    RecordingInterpolator engine;
    testing::internal::CaptureStdout();
    // Both streams are captured and given back before any expectation is checked, so the report of
    // a failed check still reaches the console.
    testing::internal::CaptureStderr();
    const std::string result = Run(engine, CFormattedInterpolator::kOriginal);
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(result, "run failed");
    ASSERT_EQ(engine.errors.size(), 1u);
    // A search from the end limited to position 0 succeeds only if the message begins with this
    // text; what follows the line break is left open.
    EXPECT_EQ(engine.errors[0].rfind("Can not open output file\n", 0), 0u) << engine.errors[0];
    EXPECT_EQ(out, "");
    EXPECT_EQ(err, "");

    // Nor may the output be one of the inputs.
    output = gps;
    // The output path now names the fix log. The run must refuse it before writing, and the last
    // check compares the log with its original content to prove that it wasn't overwritten.
    RecordingInterpolator same;
    EXPECT_EQ(Run(same, CFormattedInterpolator::kOriginal), "run failed");
    ASSERT_EQ(same.errors.size(), 1u);
    EXPECT_EQ(same.errors[0].rfind("Can not open output file\n", 0), 0u);
    EXPECT_EQ(TempDir::Read(gps), test::GpsLog(36670, 36680));
}

}  // namespace
}  // namespace tarvex
