// Conversions of the generated sample dumps compared with the expected station files.
#include <gtest/gtest.h>

#include "instruments/dump/dump_decoder_facade.h"
#include "instruments/dump/unspool_main_routine.h"
#include "run_program.h"
#include "support/dump/dump_examples.h"
#include "support/golden_files.h"
#include "support/temp_dir.h"

namespace tarvex::test {
namespace {

// One golden comparison: which example dump to convert, the switches to add, and the name of the
// expected file.
struct Conversion {
    const char* example;
    std::vector<std::string> switches;
    const char* golden;
};

TEST(UnspoolConversion, ConsoleOutputMatchesTheExpectedFiles) {
    const std::vector<Conversion> conversions = {
        {"sample", {}, "sample.console.stn"},
        {"sample", {"-R1", "-M1", "-D1", "-P1", "-U1", "-F1", "-S1"}, "sample.minimum.console.stn"},
        {"sample", {"-R0"}, "sample.R0.console.stn"},
        {"sample", {"-T0"}, "sample.T0.console.stn"},
        {"sample-v2", {}, "sample-v2.console.stn"},
    };
    for (const Conversion& c : conversions) {
        SCOPED_TRACE(c.golden);
        // A fresh folder for each conversion keeps an output from an earlier one from being
        // compared by mistake.
        TempDir dir;
        dir.Write("in.bin", Bytes(ExampleDump(c.example)));
        // The two file names come first and the switches follow them, as in the command-line
        // tests.
        std::vector<std::string> args{"in.bin", "out.stn"};
        args.insert(args.end(), c.switches.begin(), c.switches.end());
        ProgramRun run = RunProgram("unspool", args, dir.path());
        // Without a finished conversion there is nothing useful to compare, so a failure here ends
        // the whole test, including the conversions still to come.
        ASSERT_EQ(run.exitCode, 0) << run.out;
        // The comparison returns its complaint as text, and an empty result means the files match.
        EXPECT_EQ(CompareWithGolden("unspool", c.golden, TempDir::Read(dir / "out.stn")), "");
    }
}

TEST(UnspoolConversion, InProcessOutputMatchesTheProgramFile) {
    TempDir dir;
    dir.Write("in.bin", Bytes(ExampleDump("sample")));
    // The in-process call takes a whole argument vector, with one element ahead of the paths where
    // a program's name would stand. Full paths are needed because no child process changes into
    // the folder.
    ASSERT_EQ(RunUnspoolInProcess({"", (dir / "in.bin").string(), (dir / "out.stn").string()}), 0);
    EXPECT_EQ(CompareWithGolden("unspool", "sample.program.stn", TempDir::Read(dir / "out.stn")),
              "");
}

TEST(UnspoolConversion, ExistingOutputIsReplaced) {
    TempDir dir;
    dir.Write("in.bin", Bytes(ExampleDump("three-readings")));
    // The old file is far longer than the three lines of about 50 bytes that replace it, so any
    // part of it left behind would show.
    dir.Write("out.stn", std::string(5000, 'x'));
    ProgramRun run = RunProgram("unspool", {"in.bin", "out.stn"}, dir.path());
    ASSERT_EQ(run.exitCode, 0);
    // Readings come out newest first: 12.5 s, then 11 s, then 10 s.
    EXPECT_EQ(TempDir::Read(dir / "out.stn"),
              "0       3.000      0.000 00:00:12.50 01/01/03   0\r\n"
              "0       1.500      0.000 00:00:11.00 01/01/03   0\r\n"
              "0       1.000      0.000 00:00:10.00 01/01/03   0\r\n");
    // Replacing the file must leave no temporary or backup copy in the folder.
    EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"in.bin", "out.stn"}));
}

// The console and the main program write the same lines except mark and discontinuity
// positions (two decimals against three) and geometry notes (no TRSV form in the console).
TEST(UnspoolConversion, ConsoleAndProgramDifferOnlyWhereTheyShould) {
    TempDir dir;
    dir.Write("in.bin", Bytes(ExampleDump("sample")));
    // Both routes read the same in.bin, so any difference between the two outputs comes from the
    // route and not from the data.
    ASSERT_EQ(RunProgram("unspool", {"in.bin", "console.stn"}, dir.path()).exitCode, 0);
    ASSERT_EQ(RunUnspoolInProcess({"", (dir / "in.bin").string(), (dir / "program.stn").string()}),
              0);
    // Splits at each \r\n and steps over both characters, so the compared lines hold no line ends.
    auto lines = [](const std::string& text) {
        std::vector<std::string> out;
        for (size_t at = 0; at < text.size();) {
            size_t end = text.find("\r\n", at);
            out.push_back(text.substr(at, end - at));
            at = end + 2;
        }
        return out;
    };
    auto console = lines(TempDir::Read(dir / "console.stn"));
    auto program = lines(TempDir::Read(dir / "program.stn"));
    // The loop below indexes both vectors with one counter, so equal lengths have to be settled
    // first.
    ASSERT_EQ(console.size(), program.size());
    int differing = 0;
    for (size_t i = 0; i < console.size(); ++i) {
        if (console[i] == program[i]) continue;
        ++differing;
        // The first three characters give the line's type: \"3  \" and \"6  \" are the mark and
        // discontinuity lines, whose positions have different decimals.
        const std::string tag = program[i].substr(0, 3);
        EXPECT_TRUE(tag == "3  " || tag == "6  " || program[i].find("TRSV") != std::string::npos)
            << program[i];
    }
    // The exact count matters, since the loop alone would also pass if the two outputs were
    // identical.
    EXPECT_EQ(differing, 4);  // two marks, a discontinuity and the geometry note
}

}  // namespace
}  // namespace tarvex::test

namespace tarvex::test {
namespace {

TEST(UnspoolConversion, DumpgenExampleConvertsToTheHandWorkedLines) {
    TempDir dir;
    // The dump comes from the dumpgen program here, not from ExampleDump, so this follows the path
    // of a user with two command-line tools.
    ASSERT_EQ(
        RunProgram("dumpgen", {"--example", "three-readings", "out.bin"}, dir.path()).exitCode, 0);
    EXPECT_EQ(std::filesystem::file_size(dir / "out.bin"), 68480u);
    ProgramRun run = RunProgram("unspool", {"out.bin", "out.stn"}, dir.path());
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.out.find("Decompression completed !!!"), std::string::npos);
    // The same three lines as in ExistingOutputIsReplaced, so the file written by dumpgen and the
    // dump built in the test convert alike.
    EXPECT_EQ(TempDir::Read(dir / "out.stn"),
              "0       3.000      0.000 00:00:12.50 01/01/03   0\r\n"
              "0       1.500      0.000 00:00:11.00 01/01/03   0\r\n"
              "0       1.000      0.000 00:00:10.00 01/01/03   0\r\n");
}

}  // namespace
}  // namespace tarvex::test
