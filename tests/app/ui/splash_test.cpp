// The start-up splash and the tip that follows it, on the real display.
#include <chrono>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include "app/startup/startup.h"
#include "app/ui/splash_wnd.h"
#include "app/ui/tip_dlg.h"
#include "support/scoped_env.h"
#include "support/ui/program_fixture.h"

namespace tarvex {
namespace {

class SplashAndTips : public test::ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        dir.Write("tvxtips.txt", "; tips\nThe first tip\nThe second tip\n");
        CSplashWnd::DurationMs() = 300;
        CSplashWnd::EnableSplash(true);
        CSplashWnd::AfterTimeUp() = [this] { ShowTipAtStartup(frame, splashSwitch); };
        dialogs.inspect = [this](wxDialog& dialog) {
            if (auto* tip = dynamic_cast<CTipDlg*>(&dialog))
                shownTip = tip->m_tip->GetLabel().utf8_string();
        };
    }
    void TearDown() override {
        CSplashWnd::HideSplash();
        CSplashWnd::AfterTimeUp() = nullptr;
        CSplashWnd::DurationMs() = 3000;
        CSplashWnd::EnableSplash(true);
        ProgramFixture::TearDown();
    }
    // Runs the event loop for a while (the splash's timer, what it calls after).
    static void Pump(int ms) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < end) {
            wxTheApp->Yield(true);
            wxMilliSleep(10);
        }
    }
    // Runs the event loop until the splash has gone (or ten seconds have passed), then a
    // little longer for what its timer queued.
    static void PumpPastTheSplash() {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (CSplashWnd::Shown() && std::chrono::steady_clock::now() < end) Pump(10);
        Pump(100);
    }
    int TipDialogs() const {
        return static_cast<int>(
            std::count(dialogs.titles.begin(), dialogs.titles.end(), "Tip of the Day"));
    }

    test::ScopedEnv ini{"TARVEX_INI", (dir / "tarvex.ini").string()};
    test::ScopedEnv dataFolder{"TARVEX_DATA_DIR", dir.path().string()};
    bool splashSwitch = true;
    std::string shownTip;
};

TEST_F(SplashAndTips, TheSplashStaysItsTimeThenTheFirstTipFollows) {
    CSplashWnd::ShowSplash(frame);
    CSplashWnd* splash = CSplashWnd::Shown();
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->GetTitle(), kSplashTitle);
    const wxBitmap art = SplashArtwork();
    EXPECT_EQ(splash->GetClientSize(), wxSize(art.GetWidth() + 20, art.GetHeight() + 20));
    CSplashWnd::ShowSplash(frame);
    EXPECT_EQ(CSplashWnd::Shown(), splash) << "one at a time";

    // A click and a key do not close it (both are handled at once).
    wxMouseEvent click(wxEVT_LEFT_DOWN);
    click.SetEventObject(splash);
    splash->HandleWindowEvent(click);
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = WXK_ESCAPE;
    splash->HandleWindowEvent(key);
    EXPECT_EQ(CSplashWnd::Shown(), splash);
    EXPECT_EQ(TipDialogs(), 0);

    PumpPastTheSplash();
    EXPECT_EQ(CSplashWnd::Shown(), nullptr);
    EXPECT_EQ(TipDialogs(), 1);
    EXPECT_EQ(shownTip, "The first tip");
}

TEST_F(SplashAndTips, OpeningAFileClosesTheSplashAndNoTipFollows) {
    CSplashWnd::ShowSplash(frame);
    ASSERT_NE(CSplashWnd::Shown(), nullptr);
    ASSERT_NE(OpenStation("survey.stn", 0), nullptr);
    EXPECT_EQ(CSplashWnd::Shown(), nullptr);
    Pump(CSplashWnd::DurationMs() * 2);
    EXPECT_EQ(TipDialogs(), 0);
}

TEST_F(SplashAndTips, NoSplashOrTipWhereTheyAreSwitchedOff) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        const char* startUp;  // "[Tip]" "StartUp"
        bool splash, tip;
    };
    const Case cases[] = {
        {"--nologo", {"--nologo"}, "0", false, false},
        {"-nologo", {"-nologo", "--open", "x.stn"}, "0", false, false},
        {"tips off", {}, "1", true, false},
        {"both on", {"--open", "--nologo"}, "0", true, true},  // a file named "--nologo"
    };
    for (const Case& c : cases) {
        dir.Write("tarvex.ini", std::string("[Tip]\nStartUp=") + c.startUp + "\n");
        dialogs.titles.clear();
        splashSwitch = ParseStartupArgs(c.args).showSplash;
        CSplashWnd::EnableSplash(splashSwitch);
        CSplashWnd::ShowSplash(frame);
        EXPECT_EQ(CSplashWnd::Shown() != nullptr, c.splash) << c.name;
        // The tip follows the timer only; without a splash nothing calls it.
        PumpPastTheSplash();
        EXPECT_EQ(TipDialogs(), c.tip ? 1 : 0) << c.name;
    }
}

}  // namespace
}  // namespace tarvex
