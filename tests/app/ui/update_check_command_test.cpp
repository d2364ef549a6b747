// Help > "Check for updates..." through the main window's menu.
#include "app/ui/update_check_command.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/menu.h>
#include <wx/utils.h>

#include "app/startup/version_string.h"
#include "app/ui/doc_manager.h"
#include "app/ui/main_frame.h"
#include "gui/command_ids.h"
#include "platform/ftp/ftp_client.h"
#include "platform/ftp/ftp_result.h"
#include "platform/program_identity.h"
#include "settings/settings.h"
#include "settings/shell_settings.h"
#include "support/ftp/pyftpdlib_server.h"
#include "support/ftp/scripted_ftp_server.h"
#include "support/scripted_messages.h"
#include "support/temp_dir.h"
#include "support/ui/flush_windows.h"

namespace tarvex {
namespace {

struct CheckForUpdatesMenu : ::testing::Test {
    void SetUp() override {
        ResetSettings();
        ResetProgramIdentity();
        AppShellSettings().m_strFtpSite = "ftp://updates.invalid/";
        frame = new CMainFrame(&manager, "Tarvex");
        frame->Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& e) {
            ++closeRequests;
            e.Veto();  // as if the user cancelled a save question: the program stays
        });
    }
    void TearDown() override {
        StopUpdateChecks();
        test::DestroyAndFlush(frame);
        ResetSettings();
        ResetProgramIdentity();
    }
    // The check answers through the event queue once its thread is done.
    void WaitForTheAnswer() {
        for (int i = 0; i < 2000 && UpdateCheckAtWork(); ++i) {
            wxTheApp->ProcessPendingEvents();
            wxMilliSleep(5);
        }
        EXPECT_FALSE(UpdateCheckAtWork());
    }
    UpdateCheckServices Services(const std::string& releasedDate) {
        UpdateCheckServices s;
        s.isConnected = [](const std::string&) { return true; };
        s.fetch = [this, releasedDate](const std::string&, std::vector<std::string>& lines) {
            ++fetches;
            lines = {"9.0", releasedDate, "https://example.invalid/setup"};
            return 0;
        };
        s.open = [this](const std::string& target) {
            opened.push_back(target);
            return DesktopOpenResult{true, {}};
        };
        return s;
    }
    // Picks the item from the menu bar, as a click would.
    void ChooseMenuItem() {
        wxMenuItem* item = frame->GetMenuBar()->FindItem(cmd::kCheckForUpdates);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetItemLabelText(), "Check for updates...");
        wxUpdateUIEvent update(cmd::kCheckForUpdates);
        frame->ProcessWindowEvent(update);
        EXPECT_TRUE(!update.GetSetEnabled() || update.GetEnabled());
        wxCommandEvent click(wxEVT_MENU, item->GetId());
        frame->ProcessWindowEvent(click);
    }
    CTarvex96DocManager manager;
    CMainFrame* frame = nullptr;
    test::ScriptedMessages messages;
    int fetches = 0;
    int closeRequests = 0;
    std::vector<std::string> opened;
};

TEST_F(CheckForUpdatesMenu, NothingNewerIsSaid) {
    InstallUpdateCheckCommand(*frame, Services("01/01/2001"));
    frame->RebuildMenuBar();
    ChooseMenuItem();
    WaitForTheAnswer();
    EXPECT_EQ(fetches, 2);
    EXPECT_EQ(messages.texts(),
              (std::vector<std::string>{"NO NEW VERSION IS AVALIABLE\nPLEASE CHECK AGAIN LATER!"}));
}

TEST_F(CheckForUpdatesMenu, TakenOfferClosesTheMainWindowTheNormalWay) {
    InstallUpdateCheckCommand(*frame, Services("01/01/2049"));
    frame->RebuildMenuBar();
    messages.Answer(MsgAnswer::Yes);
    ChooseMenuItem();
    WaitForTheAnswer();
    ASSERT_EQ(messages.requests().size(), 1u);
    EXPECT_EQ(messages.requests()[0].defaultAnswer, MsgAnswer::No);
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.invalid/setup"}));
    EXPECT_EQ(closeRequests, 1);
    EXPECT_TRUE(frame->IsShown() || !frame->IsBeingDeleted());
}

// Without a site nothing is asked, and the user is told so instead of "no new version".
TEST_F(CheckForUpdatesMenu, NoSiteSetIsSaid) {
    AppShellSettings().m_strFtpSite.clear();
    InstallUpdateCheckCommand(*frame, Services("01/01/2049"));
    frame->RebuildMenuBar();
    ChooseMenuItem();
    WaitForTheAnswer();
    EXPECT_EQ(fetches, 0);
    EXPECT_EQ(messages.texts(), (std::vector<std::string>{kNoUpdateSiteText}));
}

// A real FTP server publishes a version file whose download address is a local file: the
// offer is made, but the address never reaches the desktop's opener.
TEST_F(CheckForUpdatesMenu, AServedFileAddressIsRefusedNotOpened) {
    test::TempDir root;
    root.Write("tarvex-beta.txt", "5.1b\r\n07/01/2049\r\nfile:///etc/passwd\r\n");
    root.Write("tarvex-released.txt", "5.1\r\n08/01/2049\r\nfile:///etc/passwd\r\n");
    test::PyftpdlibServer server(root.path().string(), test::PyftpdlibServer::Mode::PassiveAllowed);
    if (!server.problem().empty()) GTEST_SKIP() << server.problem();
    AppShellSettings().m_strFtpSite = server.Address("/");
    UpdateCheckServices services;
    services.open = [this](const std::string& target) {
        opened.push_back(target);
        return DesktopOpenResult{true, {}};
    };
    InstallUpdateCheckCommand(*frame, services);
    frame->RebuildMenuBar();
    messages.Answer(MsgAnswer::Yes);
    ChooseMenuItem();
    WaitForTheAnswer();
    ASSERT_EQ(messages.texts().size(), 2u);
    EXPECT_NE(messages.texts()[0].find("Version 5.1 08/01/2049"), std::string::npos)
        << messages.texts()[0];
    EXPECT_EQ(messages.last(), RefusedDownloadText("file:///etc/passwd"));
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(closeRequests, 0);
}

// A server that accepts the connection and never answers a command: the user is told that
// the site could not be reached and why, never that there is no new version. The time-out
// is cut short here; the program's own is 20 s a file.
TEST_F(CheckForUpdatesMenu, ASilentServerIsToldAsNotReached) {
    test::FtpScript silent;
    silent.greeting.clear();
    silent.replies = {{"USER", ""}, {"PASS", ""}};
    test::ScriptedFtpServer server(silent);
    AppShellSettings().m_strFtpSite = server.Address("/");
    UpdateCheckServices services;
    services.isConnected = [](const std::string&) { return true; };
    services.fetch = [this](const std::string& address, std::vector<std::string>& lines) {
        ++fetches;
        SetFtpTimeout(5);
        return DefaultUpdateCheckServices().fetch(address, lines);
    };
    InstallUpdateCheckCommand(*frame, services);
    frame->RebuildMenuBar();
    ChooseMenuItem();
    WaitForTheAnswer();
    EXPECT_EQ(fetches, 1);
    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_EQ(messages.last(),
              UpdateSiteFailureText(server.Address("/") + "tarvex-beta.txt", ftp::kCancelled));
    EXPECT_NE(messages.last().find("could not be reached"), std::string::npos);
    EXPECT_NE(messages.last().find("did not answer in time"), std::string::npos);
}

// A server that accepts and never answers: the menu command and the start-up check both
// return while their checks wait, so the window goes on; leaving the program ends them.
TEST_F(CheckForUpdatesMenu, ASilentServerNeverHoldsTheWindowUp) {
    test::FtpScript silent;
    silent.greeting.clear();
    test::ScriptedFtpServer server(silent);
    AppShellSettings().m_strFtpSite = server.Address("/");
    ParseVersionString(BuildVersionText(), RunningProgram());
    // A newer version seen earlier in the background: the start-up check asks the server.
    AppShellSettings().m_dReleasedDateOnFtp = RunningProgram().m_dBuildDate + 86400.0 * 365;
    InstallUpdateCheckCommand(*frame);
    frame->RebuildMenuBar();
    ChooseMenuItem();
    EXPECT_TRUE(UpdateCheckAtWork());
    StartStartupUpdateCheck(frame);
    EXPECT_TRUE(UpdateCheckAtWork());
    bool queued = false;
    wxTheApp->CallAfter([&queued] { queued = true; });
    wxTheApp->ProcessPendingEvents();
    EXPECT_TRUE(queued) << "the window's events go on";
    EXPECT_TRUE(UpdateCheckAtWork());
    StopUpdateChecks();
    EXPECT_FALSE(UpdateCheckAtWork());
    wxTheApp->ProcessPendingEvents();
    EXPECT_TRUE(messages.texts().empty()) << messages.last();
    EXPECT_EQ(closeRequests, 0);
}

}  // namespace
}  // namespace tarvex
