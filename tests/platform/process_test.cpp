// Outside programs: the lookup of old tool names and the start that does not wait.
#include "platform/process.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "support/stub_program.h"
#include "support/temp_dir.h"

namespace tarvex {
namespace {

TEST(Process, OldToolNamesAreFoundInLowerCaseWithoutTheirExtension) {
    test::TempDir dir;
    test::StubProgramOnPath stub(dir / "bin", "prasko", "exit 0\n");
    EXPECT_EQ(FindExternalProgram("PRASKO.EXE"), dir / "bin" / "prasko");
    EXPECT_EQ(FindExternalProgram("prasko"), dir / "bin" / "prasko");
    EXPECT_TRUE(FindExternalProgram("MISSING.EXE").empty());
}

TEST(Process, DetachedStartRunsInTheGivenFolderAndReturnsAtOnce) {
    test::TempDir dir;
    std::filesystem::create_directories(dir / "work");
    // The child says where it ran, then lingers: the start must not wait for it.
    test::StubProgramOnPath stub(dir / "bin", "tool",
                                 "pwd > where.txt\necho \"$1\" >> where.txt\nsleep 2\n");
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(StartDetached(FindExternalProgram("tool"), {"a b"}, dir / "work"));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1500));

    const std::filesystem::path where = dir / "work" / "where.txt";
    const auto lines = [&] {
        const std::string text = std::filesystem::exists(where) ? test::TempDir::Read(where) : "";
        return std::count(text.begin(), text.end(), '\n');
    };
    for (int i = 0; i < 300 && lines() < 2; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(test::TempDir::Read(where), (dir / "work").string() + "\na b\n");

    EXPECT_FALSE(StartDetached(dir / "bin" / "no-such-tool", {}));
    EXPECT_FALSE(StartDetached({}, {}));
}

TEST(Process, AWatchedStartTellsWhenTheProgramHasEnded) {
    test::TempDir dir;
    std::filesystem::create_directories(dir / "work");
    // The child runs until the test lets it go, so its end is the test's doing.
    test::StubProgramOnPath stub(dir / "bin", "tool", "while [ ! -e go ]; do sleep 0.01; done\n");
    const DetachedProgram program = StartWatched(FindExternalProgram("tool"), {}, dir / "work");
    ASSERT_TRUE(program.started());
    const DetachedProgram copy = program;
    EXPECT_FALSE(program.HasEnded());
    dir.Write("work/go", "");
    for (int i = 0; i < 500 && !copy.HasEnded(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(copy.HasEnded());
    EXPECT_TRUE(program.HasEnded());

    const DetachedProgram missing = StartWatched(dir / "bin" / "no-such-tool", {});
    EXPECT_FALSE(missing.started());
    EXPECT_FALSE(missing.HasEnded());
}

// Terminate returns only once the program has ended, whether it heeds SIGTERM or not, so
// nothing it would still write can come after.
TEST(Process, TerminateEndsAWatchedProgramBeforeItReturns) {
    const struct {
        const char* name;
        const char* script;
    } cases[] = {
        {"ends when asked", "touch started\nsleep 30\ntouch finished\n"},
        {"ignores the request",
         "trap '' TERM\ntouch started\nwhile [ ! -e finished ]; do sleep 0.05; done\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        std::filesystem::create_directories(dir / "work");
        test::StubProgramOnPath stub(dir / "bin", "tool", c.script);
        const DetachedProgram program = StartWatched(FindExternalProgram("tool"), {}, dir / "work");
        ASSERT_TRUE(program.started());
        for (int i = 0; i < 500 && !std::filesystem::exists(dir / "work/started"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        program.Terminate();
        EXPECT_TRUE(program.HasEnded());
        EXPECT_FALSE(std::filesystem::exists(dir / "work/finished"));
        program.Terminate();  // an ended program is left alone
    }
}

// True while the process runs; a zombie nobody has reaped yet has ended.
bool Runs(pid_t pid) {
    if (::kill(pid, 0) != 0) return false;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string id, name, state;
    stat >> id >> name >> state;
    return state != "Z";
}

// Ending a program ends what it started: a helper it left running in the background, whether
// the helper heeds SIGTERM or not, cannot write on after the user cancelled.
TEST(Process, TerminateEndsWhatTheProgramStarted) {
    const struct {
        const char* name;
        const char* helper;
    } cases[] = {
        {"a helper that ends when asked", "(sleep 30; touch late) &"},
        {"a helper that ignores the request",
         "(trap '' TERM; while [ ! -e finished ]; do sleep 0.05; done; touch late) &"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        test::StubProgramOnPath stub(
            dir / "bin", "tool",
            std::string(c.helper) + "\necho $! > helper.tmp\nmv helper.tmp helper\nsleep 30\n");
        const DetachedProgram program = StartWatched(FindExternalProgram("tool"), {}, dir.path());
        ASSERT_TRUE(program.started());
        for (int i = 0; i < 500 && !std::filesystem::exists(dir / "helper"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_TRUE(std::filesystem::exists(dir / "helper"));
        const pid_t helper = std::stoi(test::TempDir::Read(dir / "helper"));
        program.Terminate();
        for (int i = 0; i < 500 && Runs(helper); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_FALSE(Runs(helper));
        dir.Write("finished", "");
        ::kill(helper, SIGKILL);
    }
}

// The program is killed (no chance to end its children itself) while the started program
// runs: only one started to end with it goes too.
TEST(Process, AProgramStartedToEndWithThisOneEndsWhenThisOneIsKilled) {
    const struct {
        const char* name;
        ChildLife life;
        bool endsToo;
    } cases[] = {
        {"outlives", ChildLife::Outlives, false},
        {"ends with this program", ChildLife::EndsWithThisProgram, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        test::StubProgramOnPath stub(dir / "bin", "tool",
                                     "echo $$ > pid.tmp\nmv pid.tmp pid\nexec sleep 30\n");
        const std::filesystem::path tool = FindExternalProgram("tool");
        const pid_t program = ::fork();
        ASSERT_GE(program, 0);
        if (program == 0) {
            const DetachedProgram started = StartWatched(tool, {}, dir.path(), c.life);
            for (int i = 0; i < 500 && !std::filesystem::exists(dir / "pid"); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            ::raise(SIGKILL);
        }
        int status = 0;
        ::waitpid(program, &status, 0);
        ASSERT_TRUE(std::filesystem::exists(dir / "pid"));
        const pid_t child = std::stoi(test::TempDir::Read(dir / "pid"));
        for (int i = 0; i < (c.endsToo ? 500 : 20) && Runs(child); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_EQ(!Runs(child), c.endsToo);
        ::kill(child, SIGKILL);
    }
}

}  // namespace
}  // namespace tarvex
