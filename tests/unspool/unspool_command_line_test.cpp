// The console program run as a child process: one row per command line.
#include <unistd.h>

#include <gtest/gtest.h>

#include "instruments/dump/dump_layout.h"
#include "model/time/time_code.h"
#include "run_program.h"
#include "support/dump/dump_encoder.h"
#include "support/dump/dump_examples.h"
#include "support/temp_dir.h"

namespace tarvex::test {
namespace {

// Hands bytes straight to the encoder instead of going through its record calls such as Reading.
// The rows for errors 15, 16 and 22 get their malformed records this way.
std::string Raw(std::vector<uint8_t> decodeOrder) {
    DumpEncoder e;
    e.Raw(std::move(decodeOrder));
    return Bytes(e.Build());
}

// Fixture files every row can name.
void WriteFixtures(const TempDir& dir) {
    // Each fixture below is this dump with one thing wrong, or a small dump built for the purpose,
    // so a row's error code can be traced to a single change.
    const auto sample = ExampleDump("sample");
    dir.Write("sample.bin", Bytes(sample));
    dir.Write("x.bin", Bytes(sample));
    // The same dump cut at 100, 200 and 2000 bytes ends in three different errors: 5 here, 7 for
    // setup.bin and 8 for table.bin.
    dir.Write("short.bin", Bytes(sample).substr(0, 100));
    auto magic = sample;
    magic[3] = '5';
    dir.Write("magic.bin", Bytes(magic));
    auto major = sample;
    major[1] = 4;
    dir.Write("major.bin", Bytes(major));
    dir.Write("setup.bin", Bytes(sample).substr(0, 200));
    dir.Write("table.bin", Bytes(sample).substr(0, 2000));
    // One byte too many is enough for error 10; the content before it is unchanged.
    dir.Write("long.bin", Bytes(sample) + '\0');
    auto used = sample;
    // Overwrites two neighbouring bytes, at 2948 and 2949, which the converter answers with error
    // 12, a wrong address in a bank header.
    used[2944 + 4] = 3;
    used[2944 + 5] = 0;
    dir.Write("used.bin", Bytes(used));
    dir.Write("cursor.bin", Raw({0xE0}));
    dir.Write("type.bin", Raw({0x2A}));
    dir.Write("explicit.bin", Raw({0x00, 0x00, 125}));
    // One reading is encoded and the setup is then patched to claim two, so the count and the data
    // disagree and the run ends with error 21.
    DumpEncoder count;
    count.Reading(10, 1, 1);
    count.PatchSetup(dump::setup::kRecordCount, 2);
    dir.Write("count.bin", Bytes(count.Build()));
    // Based in 1980: a date the station file's reader (1994 on) would refuse.
    DumpOptions early;
    early.baseYear[0] = '8';
    early.baseYear[1] = '0';
    DumpEncoder e80(early);
    // The fields stand for 12:00:00 on June 13 of year 80, which the row for error 24 expects to
    // see spelled out as 06/13/1980 12:00:00.
    e80.Reading(static_cast<uint32_t>(TimeCodeFromFields(12, 0, 0, 0, 6, 13, 80, 80)), 1, 0);
    dir.Write("early.bin", Bytes(e80.Build()));
}

// One command line with its expected exit code and the pieces of text that standard output and
// standard error must contain.
struct Row {
    std::vector<std::string> args;
    int exitCode;
    std::string outHas;
    std::string errHas;
    // Looked at only when it holds text, because every string contains the empty one; a row that
    // leaves it out says nothing about absent text.
    std::string outLacks = "";
};

// All rows run in one folder, so they share the fixtures and a file written by one row is still
// there for the next. The exit code has to match the number in the printed error, except where the
// program prints usage or a message without a number.
TEST(UnspoolCommandLine, EachCommandLineEndsWithItsCode) {
    TempDir dir;
    WriteFixtures(dir);
    // Errors 15, 16, 21 and 22 share this sentence, so the number after it is what tells them
    // apart.
    const std::string corrupt = "Compressed data file is corrupted";
    const std::vector<Row> rows = {
        {{},
         1,
         "\r\nUnspool Ver. 3.01\r\n\n Syntax:     Unspool   inputfile  outputfile",
         "",
         "ERROR"},
        {{"only.bin"}, 1, "-T0  Format serial data on COM0 as Resivane QL-X\n", "", "ERROR"},
        {{"x.bin", "y.stn", "-R0", "-M0", "-D0", "-P0", "-U0", "-F0", "-S0", "-T0", "-R1"},
         18,
         "\n\tToo many arguments (ERROR 18)\n",
         "Too many arguments (ERROR 18)"},
        {{"a.bin", "A.BIN"},
         1,
         "Input file and output file must be different (ERROR 1)",
         "Input file and output file must be different (ERROR 1)"},
        {{"x.bin", "./x.bin"}, 1, "must be different (ERROR 1)", ""},
        {{"x.bin", "unspool"},
         17,
         "\tARE YOU KIDDING !!! \n\tThis program will not destroy itself (ERROR 17)",
         ""},
        {{"x.bin", "UNSPOOL.EXE"}, 17, "(ERROR 17)", ""},
        {{"x.bin", "y.stn", "-R2"}, 19, "Invalid switch (ERROR 19)", "Invalid switch"},
        {{"x.bin", "y.stn", "-R"}, 19, "(ERROR 19)", ""},
        {{"x.bin", "y.stn", "-R01"}, 19, "(ERROR 19)", ""},
        {{"x.bin", "y.stn", "-X0"}, 19, "(ERROR 19)", ""},
        {{"x.bin", "y.stn", "-R0", "-r1"}, 19, "(ERROR 19)", ""},
        {{"missing.bin", "y.stn"},
         2,
         "\n\tCannot open compress file: missing.bin\n\n\n",
         "",
         "ERROR"},
        {{"short.bin", "y.stn"}, 5, "Bad binary file (ERROR 5)", ""},
        {{"magic.bin", "y.stn"}, 6, "Not a valid version number (ERROR 6)", ""},
        {{"major.bin", "y.stn"}, 6, "(ERROR 6)", ""},
        {{"setup.bin", "y.stn"}, 7, "Bad binary file (ERROR 7)", ""},
        {{"table.bin", "y.stn"}, 8, "Bad binary file (ERROR 8)", ""},
        {{"long.bin", "y.stn"}, 10, "Size of binary file is not valid (ERROR 10)", ""},
        {{"sample.bin", "nodir/y.stn"}, 3, "\n\tCannot create ASCII file: nodir/y.stn\n\n\n", ""},
        {{"used.bin", "y.stn"}, 12, "Wrong address read from bank header (ERROR 12)", ""},
        {{"cursor.bin", "y.stn", "-R0"}, 15, corrupt + " (ERROR 15)", ""},
        {{"type.bin", "y.stn", "-R0"}, 16, corrupt + " (ERROR 16)", ""},
        {{"count.bin", "y.stn", "-R0"}, 21, corrupt + " (ERROR 21)", ""},
        {{"explicit.bin", "y.stn", "-R0"}, 22, corrupt + " (ERROR 22)", "", "completed"},
        {{"early.bin", "y.stn"},
         24,
         "\n\tRecord 1 is dated 06/13/1980 12:00:00: the station file's reader takes the years "
         "1994-2129 only, so the dump is not converted (ERROR 24)\n",
         "(ERROR 24)",
         "completed"},
        {{"sample.bin", "/dev/full", "-R1"}, 20, "Cannot write to output file (ERROR 20)", ""},
        {{"sample.bin", "y.stn"}, 0, "Output drive: .\nDisk space available: ", "", "ERROR"},
        {{"sample.bin", "z.stn", "-R0"}, 0, "\nDecompression completed !!!\n", "", "Output drive"},
    };
    for (const Row& row : rows) {
        std::string line;
        for (const auto& a : row.args) line += a + " ";
        SCOPED_TRACE("unspool " + line);
        // Running inside the fixture folder lets the rows use bare file names, which also appear
        // unchanged in the expected messages.
        ProgramRun run = RunProgram("unspool", row.args, dir.path());
        EXPECT_EQ(run.exitCode, row.exitCode);
        EXPECT_NE(run.out.find(row.outHas), std::string::npos) << run.out;
        EXPECT_NE(run.err.find(row.errHas), std::string::npos) << run.err;
        if (!row.outLacks.empty()) {
            EXPECT_EQ(run.out.find(row.outLacks), std::string::npos) << run.out;
        }
        // The first error is the only one printed.
        const size_t first = run.out.find("(ERROR");
        // Applies to every row that prints a numbered error, whether or not its expected text
        // mentions one. The search resumes one character past the first hit, so any second report
        // is found.
        if (first != std::string::npos) {
            EXPECT_EQ(run.out.find("(ERROR", first + 1), std::string::npos);
        }
    }
}

// Comparing the two arguments as text would miss these cases: "./x.bin" spells the same path
// differently, soft.bin leads to it through a symbolic link, and hard.bin is a second directory
// entry for the same file.
TEST(UnspoolCommandLine, TheInputIsNeverTheOutputUnderAnyName) {
    TempDir dir;
    const std::string original = Bytes(ExampleDump("sample"));
    dir.Write("x.bin", original);
    // A relative link target is resolved from the link's own folder, so the bare name reaches
    // x.bin there. The hard link needs full paths, as the test process itself runs elsewhere.
    ASSERT_EQ(::symlink("x.bin", (dir / "soft.bin").c_str()), 0);
    ASSERT_EQ(::link((dir / "x.bin").c_str(), (dir / "hard.bin").c_str()), 0);
    for (const char* other : {"./x.bin", "soft.bin", "hard.bin"}) {
        SCOPED_TRACE(other);
        ProgramRun run = RunProgram("unspool", {"x.bin", other}, dir.path());
        EXPECT_EQ(run.exitCode, 1);
        // The exit code alone would not show whether the input had already been truncated or
        // overwritten before the refusal, so its bytes are compared as well.
        EXPECT_EQ(TempDir::Read(dir / "x.bin"), original);
    }
    // Nor the converter itself, by its path.
    ProgramRun run = RunProgram("unspool", {"x.bin", BuiltProgram("unspool").string()}, dir.path());
    // The table tries the converter's bare name; here the argument is the path of the very
    // executable that is running.
    EXPECT_EQ(run.exitCode, 17);
}

TEST(UnspoolCommandLine, FailedConversionKeepsTheOldOutput) {
    // The bad record is met during decoding, when output could already have been started, which
    // makes it a good test of what happens to an existing file.
    TempDir dir;
    dir.Write("cursor.bin", Raw({0xE0}));
    dir.Write("old.stn", "old contents\r\n");
    ProgramRun run = RunProgram("unspool", {"cursor.bin", "old.stn"}, dir.path());
    EXPECT_EQ(run.exitCode, 15);
    EXPECT_EQ(TempDir::Read(dir / "old.stn"), "old contents\r\n");
    // The listing shows that no temporary or partial file is left beside the two originals.
    EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"cursor.bin", "old.stn"}));
}

}  // namespace
}  // namespace tarvex::test

namespace tarvex::test {
namespace {

// "unspool q.bin q.stn -T0" as typed: a QL-X value that is not a number is written as the
// station file's flagged value, never 0, and the run says so before it completes.
TEST(UnspoolCommandLine, QlxValuesThatAreNotNumbersAreWrittenFlaggedAndTold) {
    TempDir dir;
    DumpEncoder e;
    // The time 100 is in tenths of a second and comes out as 00:00:10.00. Of the four words in the
    // text, the third is the one that cannot be read as a number.
    e.SerialText(100, "21 1.234 NaN 5.5", 0);
    dir.Write("q.bin", Bytes(e.Build()));
    const ProgramRun run = RunProgram("unspool", {"q.bin", "q.stn", "-T0"}, dir.path());
    EXPECT_EQ(run.exitCode, 0) << run.out;
    // The values 1.234 and 5.5 keep their places in the line, and the pair \"\" 0 stands between
    // them where NaN was.
    EXPECT_EQ(TempDir::Read(dir / "q.stn"),
              "30 3 1.234 0  \"\" 0  5.500 0  00:00:10.00 01/01/03\r\n");
    // Values are counted after the leading 21, so 1.234 is value 1 and NaN is value 2. Because the
    // note and the completion line are searched for as one string, their order is checked too.
    const std::string told =
        "\n\t1 record of q.bin holds a value that is not a number: it is flagged; the first is "
        "record 1 \"21 1.234 NaN 5.5\": its value 2 \"NaN\" is not a number.\n"
        "\nDecompression completed !!!\n";
    EXPECT_NE(run.out.find(told), std::string::npos) << run.out;
}

}  // namespace
}  // namespace tarvex::test
