// The debug console window: stderr lines appear in it, it keeps the last 500, and closing
// it puts stderr back.
#include "app/ui/debug_console.h"

#include <sys/stat.h>

#include <chrono>
#include <functional>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "support/ui/flush_windows.h"

namespace tarvex {
namespace {

// Runs the event loop until the condition holds or five seconds have passed, since the console
// shows its text only while events are handled. The condition is asked once more at the end, so
// one met at the last moment still counts.
bool PumpUntil(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done() && std::chrono::steady_clock::now() < end) {
        wxTheApp->Yield(true);
        wxMilliSleep(10);
    }
    return done();
}

TEST(DebugConsole, ShowsStderrKeepsFiveHundredLinesAndGivesStderrBack) {
    struct stat before {};
    // Notes which file stands behind descriptor 2 before the console takes it over; device and
    // inode together identify it.
    ASSERT_EQ(::fstat(2, &before), 0);
    auto* console = new CDebugConsole;
    console->Show();
    EXPECT_EQ(console->GetTitle(), "Debug console");

    std::fprintf(stderr, "update check: beta 9.1\n");
    ASSERT_TRUE(PumpUntil([&] { return console->lineCount() == 1; }));
    EXPECT_EQ(console->m_text->GetValue(), "update check: beta 9.1");

    for (int i = 1; i <= 600; ++i) std::fprintf(stderr, "line %d\n", i);
    ASSERT_TRUE(PumpUntil([&] { return console->m_text->GetValue().EndsWith("line 600"); }));
    EXPECT_EQ(console->lineCount(), kConsoleLines);
    EXPECT_EQ(console->m_text->GetNumberOfLines(), 500);
    EXPECT_TRUE(console->m_text->GetValue().StartsWith("line 101\nline 102\n"));

    console->Close();
    struct stat after {};
    ASSERT_EQ(::fstat(2, &after), 0);
    EXPECT_EQ(before.st_ino, after.st_ino);
    EXPECT_EQ(before.st_dev, after.st_dev);
    // Gives wxWidgets time to delete the closed window, so that it does not linger into the next
    // test.
    PumpUntil([] { return wxTopLevelWindows.empty(); });
}

}  // namespace
}  // namespace tarvex
