// Help > "Check for updates..." through the main window's menu.
#include "app/ui/update_check_command.h"

#include <gtest/gtest.h>
#include <wx/menu.h>

#include "app/settings.h"
#include "app/ui/command_ids.h"
#include "app/ui/doc_manager.h"
#include "app/ui/main_frame.h"
#include "support/scripted_messages.h"

namespace tarvex {
namespace {

struct CheckForUpdatesMenu : ::testing::Test {
    void SetUp() override {
        ResetSettings();
        AppSettings().m_strFtpSite = "ftp://updates.invalid/";
        frame = new CMainFrame(&manager, "Tarvex");
        frame->Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& e) {
            ++closeRequests;
            e.Veto();  // as if the user cancelled a save question: the program stays
        });
    }
    void TearDown() override {
        frame->Destroy();
        ResetSettings();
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
    ChooseMenuItem();
    EXPECT_EQ(fetches, 2);
    EXPECT_EQ(messages.texts(), (std::vector<std::string>{"NO NEW VERSION IS AVALIABLE\nPLEASE CHECK AGAIN LATER!"}));
}

TEST_F(CheckForUpdatesMenu, TakenOfferClosesTheMainWindowTheNormalWay) {
    InstallUpdateCheckCommand(*frame, Services("01/01/2049"));
    messages.Answer(MsgAnswer::Yes);
    ChooseMenuItem();
    ASSERT_EQ(messages.requests().size(), 1u);
    EXPECT_EQ(messages.requests()[0].defaultAnswer, MsgAnswer::No);
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.invalid/setup"}));
    EXPECT_EQ(closeRequests, 1);
    EXPECT_TRUE(frame->IsShown() || !frame->IsBeingDeleted());
}

}  // namespace
}  // namespace tarvex
