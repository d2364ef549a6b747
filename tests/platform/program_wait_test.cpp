// Waiting for an outside program: the caller's progress is polled while the program runs,
// shows what it last said, and Cancel ends the program.
#include "platform/program_wait.h"

#include <gtest/gtest.h>

#include "platform/process.h"
#include "support/program_wait_stand_in.h"
#include "support/scripted_messages.h"
#include "support/stub_program.h"
#include "support/temp_dir.h"

namespace tarvex {
namespace {

TEST(ProgramWait, CancelWhileTheProgramRunsEndsItAfterTheUserConfirms) {
    test::TempDir dir;
    test::ScriptedMessages messages;  // "Are you sure you want to Cancel?": Yes
    const std::filesystem::path pid = dir / "pid";
    test::StubProgramOnPath stub(dir / "bin", "stand-in",
                                 test::SleepingToolScript(pid, "Block: 7", "echo starting"));
    test::WaitRecord window;
    // The cancel waits for this status, so both lines have surely been read by then and the output
    // below can be compared exactly.
    window.cancelOnStatus = "Block: 7";
    const WaitedProgram run = RunProgramWaiting(FindExternalProgram("stand-in"), {}, window);
    EXPECT_TRUE(run.started);
    EXPECT_TRUE(run.cancelled);
    // The program was ended from outside, so there is no exit code of its own to report.
    EXPECT_EQ(run.exitCode, -1);
    EXPECT_EQ(run.output, "starting\nBlock: 7\n");
    // Until the program prints something, the status names it by its file name alone, without the
    // folder.
    EXPECT_EQ(window.statuses.front(), "Waiting for stand-in to end...");
    EXPECT_EQ(window.statuses.back(), "Block: 7");
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"Are you sure you want to Cancel?"});
    EXPECT_FALSE(test::StandInStillRuns(pid));
}

TEST(ProgramWait, CancelAnsweredNoGoesOnWaitingAndTheExitCodeIsKept) {
    test::TempDir dir;
    test::ScriptedMessages messages;
    messages.Answer(MsgAnswer::No);
    // The sleep keeps the program alive after the question is answered No, so the later "done" and
    // exit code 3 show that waiting really went on.
    test::StubProgramOnPath stub(dir / "bin", "stand-in",
                                 "echo 'half way'\nsleep 1\necho done\nexit 3\n");
    test::WaitRecord window;
    window.cancelOnStatus = "half way";
    const WaitedProgram run = RunProgramWaiting(FindExternalProgram("stand-in"), {}, window);
    EXPECT_FALSE(run.cancelled);
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_EQ(run.output, "half way\ndone\n");
    EXPECT_GT(window.polls, 2);  // polled all along the second the program slept
}

TEST(ProgramWait, AProgramThatCannotStartIsSaidSo) {
    test::WaitRecord window;
    EXPECT_FALSE(RunProgramWaiting("/nonexistent/tarvex-tool", {}, window).started);
    // An empty path fails in the same way through the variant that takes a window title.
    EXPECT_FALSE(RunProgramInWaitWindow("Title", {}, {}).started);
}

TEST(ProgramWait, TheLastLineIsWhatTheProgramLastSaid) {
    struct Case {
        const char* output;
        const char* line;
    };
    // A lone carriage return also ends a line, as in counters that rewrite themselves. Lines of
    // nothing but blanks are passed over, and outer blanks are trimmed while inner ones stay.
    for (const Case& c :
         {Case{"", ""}, Case{"\n \r\n", ""}, Case{"one\ntwo\n", "two"},
          Case{"Block:    1\rBlock:    2", "Block:    2"}, Case{"  alone  ", "alone"}})
        EXPECT_EQ(LastOutputLine(c.output), c.line) << c.output;
}

}  // namespace
}  // namespace tarvex
