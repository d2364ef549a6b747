// The desktop opener runs xdg-open (a stub on PATH here) without a shell and turns its
// early failures into the user's messages.
#include "platform/desktop_opener.h"

#include <gtest/gtest.h>

#include "support/stub_program.h"
#include "support/temp_dir.h"

namespace tarvex {
namespace {

constexpr const char* kPrefix = "Cannot download: ";

// Exit code 1 counts as a failure but brings no text, so failureText alone can't tell whether the
// target was opened. Codes 2 to 4 each give the caller's prefix followed by a fixed sentence.
TEST(DesktopOpener, ExitCodesBecomeMessages) {
    const std::pair<int, std::string> cases[] = {
        {0, ""},
        {1, ""},
        {2, "Cannot download: The specified file was not found."},
        {3,
         "Cannot download: There is no application associated with the given file name extension."},
        {4, "Cannot download: The file name association is incomplete or invalid."},
    };
    test::TempDir dir;
    for (const auto& [code, text] : cases) {
        SCOPED_TRACE(code);
        test::StubProgramOnPath stub(dir / "bin", "xdg-open",
                                     test::RecordingScript(dir / "args", code));
        const DesktopOpenResult result = OpenWithDesktop("https://example.invalid/a", kPrefix);
        EXPECT_EQ(result.opened, code == 0);
        EXPECT_EQ(result.failureText, text);
    }
}

TEST(DesktopOpener, TargetIsOneArgumentAndNeverAnOption) {
    test::TempDir dir;
    test::StubProgramOnPath stub(dir / "bin", "xdg-open", test::RecordingScript(dir / "args", 0));
    // The target carries &, $(...), ;, backquotes and quotes. If a shell read it, the touch
    // command would create the file "pwned".
    const std::string target =
        "https://example.invalid/x?a=1&b=$(touch " + (dir / "pwned").string() + ");c `id` 'q'";
    EXPECT_TRUE(OpenWithDesktop(target, kPrefix).opened);
    EXPECT_EQ(test::TempDir::Read(dir / "args"), target + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));

    // The record of the first call has to go, or its presence would look as if the stub had run
    // for "--help" too.
    std::filesystem::remove(dir / "args");
    EXPECT_FALSE(OpenWithDesktop("--help", kPrefix).opened);
    EXPECT_FALSE(std::filesystem::exists(dir / "args"));
}

TEST(DesktopOpener, MissingOpenerAndOneStillRunning) {
    test::TempDir dir;
    {
        // The stub sleeps for 3 seconds, so an answer within 2.9 seconds can't have waited for its
        // exit. Its code 3 comes too late to count as a failure.
        test::StubProgramOnPath stub(dir / "slow", "xdg-open",
                                     "exec >/dev/null 2>&1\nsleep 3\nexit 3\n");
        const auto start = std::chrono::steady_clock::now();
        EXPECT_TRUE(OpenWithDesktop("https://example.invalid/a", kPrefix).opened);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2900));
    }
    const char* old = std::getenv("PATH");
    // The value is copied because setenv may invalidate the pointer that getenv returned.
    const std::string oldPath = old ? old : "";
    ::setenv("PATH", (dir / "nowhere").c_str(), 1);
    // PATH now names a folder that was not created, so no xdg-open is found. The user gets the
    // same message as for exit code 3.
    const DesktopOpenResult missing = OpenWithDesktop("https://example.invalid/a", kPrefix);
    ::setenv("PATH", oldPath.c_str(), 1);
    EXPECT_FALSE(missing.opened);
    EXPECT_EQ(
        missing.failureText,
        "Cannot download: There is no application associated with the given file name extension.");
}

}  // namespace
}  // namespace tarvex
