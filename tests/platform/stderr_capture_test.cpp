// Standard error diverted into a pipe for the debug console, and put back.
#include "platform/stderr_capture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

namespace tarvex {
namespace {

TEST(ConsoleCapture, LinesArriveInOrderAndStderrComesBack) {
    // Device and inode together identify what descriptor 2 refers to, so equal pairs before and
    // after prove that the old standard error is back.
    struct stat before {};
    ASSERT_EQ(::fstat(2, &before), 0);
    std::mutex guard;
    std::vector<std::string> lines;
    {
        StderrCapture capture;
        ASSERT_TRUE(capture.Start([&](const std::string& line) {
            // The lock covers the callback running on a thread other than the test's.
            std::lock_guard lock(guard);
            lines.push_back(line);
        }));
        std::fprintf(stderr, "first\nsecond, wi");
        std::fprintf(stderr, "th its end later\r\n");
        ::write(2, "from the descriptor\n", 20);
        // Stop has to deliver everything still in the pipe before it returns, since the lines are
        // compared straight afterwards.
        capture.Stop();
        EXPECT_FALSE(capture.running());
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"first", "second, with its end later",
                                               "from the descriptor"}));
    struct stat after {};
    ASSERT_EQ(::fstat(2, &after), 0);
    EXPECT_EQ(before.st_ino, after.st_ino);
    EXPECT_EQ(before.st_dev, after.st_dev);
}

TEST(ConsoleCapture, StopDoesNotWaitForAProgramHoldingTheOldStderr) {
    StderrCapture capture;
    ASSERT_TRUE(capture.Start([](const std::string&) {}));
    // A program started meanwhile keeps the pipe's write end open.
    const int held = ::dup(2);
    // The duplicate keeps the pipe from reaching its end of file, so a Stop that waited for that
    // would hang here; it must return within two seconds.
    const auto start = std::chrono::steady_clock::now();
    capture.Stop();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    ::close(held);
}

}  // namespace
}  // namespace tarvex
