// The Help menu's Tip of the Day, About box and manuals, chosen from the main window's
// menu as a user does.
#include "app/ui/help_commands.h"

#include <fstream>
#include <functional>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/toolbar.h>
#include <wx/utils.h>

#include "app/ui/about_dlg.h"
#include "app/ui/doc_manager.h"
#include "app/ui/main_frame.h"
#include "app/ui/tip_dlg.h"
#include "app/ui/update_check_command.h"
#include "gui/command_ids.h"
#include "settings/ini_file.h"
#include "settings/shell_settings.h"
#include "support/scoped_env.h"
#include "support/scripted_messages.h"
#include "support/stub_program.h"
#include "support/temp_dir.h"
#include "support/ui/control_events.h"
#include "support/ui/main_frame_fixture.h"
#include "support/ui/when_shown.h"

namespace tarvex {
namespace {

using test::WhenShown;

// A click on the button itself, where its handler is bound.
void Click(wxWindow* button) {
    // A failed ASSERT leaves only this helper, so the calling test carries on after it.
    ASSERT_NE(button, nullptr);
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->HandleWindowEvent(click);
}

// Fixture that points the program's ini file and data folder at temporary folders through the
// environment, and collects the program's messages for the tests to compare.
class HelpMenu : public test::MainFrameFixture {
protected:
    std::string TipKey(const std::string& key) {
        auto value = IniFile::Parse(test::TempDir::Read(dir / "tarvex.ini")).Get("Tip", key);
        return value ? *value : "<none>";
    }

    // The folders are declared before the variables below, because members are initialised in this
    // order and both variables take their paths from them.
    test::TempDir dir, data;
    test::ScopedEnv ini{"TARVEX_INI", (dir / "tarvex.ini").string()};
    test::ScopedEnv dataFolder{"TARVEX_DATA_DIR", data.path().string()};
    test::ScriptedMessages messages;
};

TEST_F(HelpMenu, TipsDialogStepsThroughTheTipsAndKeepsTheChoiceOnClose) {
    // The commands go in first and the bar is rebuilt after, so that it has the items the test
    // chooses.
    InstallHelpCommands(*frame);
    frame->RebuildMenuBar();
    data.Write("tvxtips.txt", "; tips\nOne\nTwo\nThree\n");
    std::vector<std::string> seen;
    // The callback is set up before the command is chosen: the dialog is modal, so Choose returns
    // only once the callback has ended it.
    WhenShown<CTipDlg>([&](CTipDlg& dialog) {
        EXPECT_EQ(dialog.GetTitle(), "Tip of the Day");
        EXPECT_TRUE(dialog.m_startup->GetValue());
        EXPECT_TRUE(dialog.m_next->IsEnabled());
        seen.push_back(dialog.m_tip->GetLabel().utf8_string());
        Click(dialog.m_next);
        seen.push_back(dialog.m_tip->GetLabel().utf8_string());
        dialog.m_startup->SetValue(false);
        Click(dialog.FindWindow(wxID_OK));
    });
    Choose(cmd::kTipOfTheDay, "Tip of the Day...");
    EXPECT_EQ(seen, (std::vector<std::string>{"One", "Two"}));
    // The stored value is the reverse of the tick box: unticked and confirmed with OK, it reads
    // "1".
    EXPECT_EQ(TipKey("StartUp"), "1");

    // Escape keeps the start-up choice; the next dialog goes on with the next tip.
    WhenShown<CTipDlg>([&](CTipDlg& dialog) {
        // The "1" stored by the first dialog comes back as an unticked box. Ticking it and
        // pressing Escape must not reach the file.
        EXPECT_FALSE(dialog.m_startup->GetValue());
        seen.push_back(dialog.m_tip->GetLabel().utf8_string());
        dialog.m_startup->SetValue(true);
        test::PressEscape(dialog);
        EXPECT_FALSE(dialog.IsModal()) << "Escape left the dialog open";
        // If Escape did not work, this ends the modal loop, so the test fails on the check above
        // instead of hanging in Choose.
        if (dialog.IsModal()) dialog.Close();
    });
    Choose(cmd::kTipOfTheDay, "Tip of the Day...");
    EXPECT_EQ(seen.back(), "Three");
    EXPECT_EQ(TipKey("StartUp"), "1");
    EXPECT_TRUE(messages.texts().empty());
}

TEST_F(HelpMenu, TipsDialogWithoutATipsFile) {
    InstallHelpCommands(*frame);
    frame->RebuildMenuBar();
    WhenShown<CTipDlg>([&](CTipDlg& dialog) {
        // A missing file is told in the tip's own place, with Next greyed, and no message box
        // follows.
        EXPECT_EQ(dialog.m_tip->GetLabel(), "Tips file does not exist in the prescribed directory");
        EXPECT_FALSE(dialog.m_next->IsEnabled());
        dialog.Close();
    });
    Choose(cmd::kTipOfTheDay, "Tip of the Day...");
    EXPECT_TRUE(messages.texts().empty());
}

TEST_F(HelpMenu, TipsDialogReportsAFileWithoutTips) {
    InstallHelpCommands(*frame);
    frame->RebuildMenuBar();
    // Comment lines and blank lines are not tips, so this file exists but yields none. Unlike a
    // missing file, that is reported as a message.
    data.Write("tvxtips.txt", "; nothing but comments\n\n");
    WhenShown<CTipDlg>([&](CTipDlg& dialog) { dialog.Close(); });
    Choose(cmd::kTipOfTheDay, "Tip of the Day...");
    EXPECT_EQ(messages.texts(), (std::vector<std::string>{"Trouble reading the tips file"}));
}

class AboutMenu : public HelpMenu {
protected:
    // Fixed answers in place of the machine's facts and the network. The fetch captures the
    // fixture, so a test that starts a check has to wait for its end before the fixture goes.
    HelpCommandServices Services() {
        HelpCommandServices services;
        services.aboutFacts = [] {
            return AboutFacts{"Version 9.1 03/04/2026", "Physical memory available: 1024 KB",
                              "Disk space available: Unavailable"};
        };
        services.updateCheck.isConnected = [](const std::string&) { return true; };
        services.updateCheck.fetch = [this](const std::string&, std::vector<std::string>& lines) {
            ++fetches;
            lines = {"1.0", "01/01/2001", "https://example.invalid/setup"};
            return 0;
        };
        return services;
    }
    int fetches = 0;
};

TEST_F(AboutMenu, ShowsTheFactsAndKeepsTheChoiceAfterEscape) {
    InstallHelpCommands(*frame, Services());
    frame->RebuildMenuBar();
    AppShellSettings().m_nVersionCheckType = 1;
    WhenShown<CAboutDlg>([&](CAboutDlg& dialog) {
        EXPECT_EQ(dialog.GetTitle(), "About Tarvex2000");
        EXPECT_EQ(dialog.m_version->GetLabel(), "Version 9.1 03/04/2026");
        EXPECT_EQ(dialog.m_memory->GetLabel(), "Physical memory available: 1024 KB");
        EXPECT_EQ(dialog.m_disk->GetLabel(), "Disk space available: Unavailable");
        ASSERT_EQ(dialog.m_combo->GetCount(), 4u);
        EXPECT_EQ(dialog.m_combo->GetString(3), "Do not check for updates");
        // The stored type is the index in the list: 1 selects the second of the four entries, and
        // 3, the last, turns checking off.
        EXPECT_EQ(dialog.m_combo->GetSelection(), 1);
        EXPECT_TRUE(dialog.m_btnCheckNow->IsEnabled());
        dialog.m_combo->SetSelection(3);
        // Setting the selection from code sends no event in wxWidgets, so the choice event is sent
        // by hand to run the handler that greys the button.
        wxCommandEvent chosen(wxEVT_CHOICE, dialog.m_combo->GetId());
        chosen.SetInt(3);
        dialog.m_combo->HandleWindowEvent(chosen);
        EXPECT_FALSE(dialog.m_btnCheckNow->IsEnabled());
        dialog.Close();  // Escape
    });
    Choose(cmd::kAbout, "About Tarvex...");
    // Unlike the tips dialog, this one keeps the new choice even when it is dismissed without OK.
    EXPECT_EQ(AppShellSettings().m_nVersionCheckType, 3);
}

TEST_F(AboutMenu, CheckNowStoresTheChoiceRunsTheCheckAndStaysOpen) {
    InstallHelpCommands(*frame, Services());
    frame->RebuildMenuBar();
    AppShellSettings().m_nVersionCheckType = 3;
    AppShellSettings().m_strFtpSite = "ftp://updates.invalid/";
    bool stillOpen = false;
    WhenShown<CAboutDlg>([&](CAboutDlg& dialog) {
        EXPECT_FALSE(dialog.m_btnCheckNow->IsEnabled()) << "type 3 greys it from the start";
        dialog.m_combo->SetSelection(2);
        wxCommandEvent chosen(wxEVT_CHOICE, dialog.m_combo->GetId());
        // No index is put in the event this time, so its integer stays 0. The 2 stored below can
        // therefore only come from the control's selection.
        dialog.m_combo->HandleWindowEvent(chosen);
        ASSERT_TRUE(dialog.m_btnCheckNow->IsEnabled());
        Click(dialog.m_btnCheckNow);
        // The choice is stored by the click itself, while the dialog is still open.
        EXPECT_EQ(AppShellSettings().m_nVersionCheckType, 2);
        // Read before EndModal, after which the dialog would no longer count as modal.
        stillOpen = dialog.IsModal();
        dialog.EndModal(wxID_OK);
    });
    Choose(cmd::kAbout, "About Tarvex...");
    EXPECT_TRUE(stillOpen);
    // The check answers through the event queue once its thread is done.
    for (int i = 0; i < 2000 && UpdateCheckAtWork(); ++i) {
        // No event loop runs here once the dialog has closed, so the queue is emptied by hand. The
        // wait is bounded: 2000 rounds of 5 ms, about ten seconds.
        wxTheApp->ProcessPendingEvents();
        wxMilliSleep(5);
    }
    EXPECT_EQ(fetches, 2) << "the manual check fetched both version files";
    EXPECT_EQ(messages.texts(),
              (std::vector<std::string>{"NO NEW VERSION IS AVALIABLE\nPLEASE CHECK AGAIN LATER!"}));
}

TEST_F(AboutMenu, AStoredTypeOutsideTheListSelectsNothingAndStays) {
    InstallHelpCommands(*frame, Services());
    frame->RebuildMenuBar();
    // The list's indices are 0 to 3, so 7 matches no entry. The button stays enabled because only
    // type 3 greys it.
    AppShellSettings().m_nVersionCheckType = 7;
    WhenShown<CAboutDlg>([&](CAboutDlg& dialog) {
        EXPECT_EQ(dialog.m_combo->GetSelection(), wxNOT_FOUND);
        EXPECT_TRUE(dialog.m_btnCheckNow->IsEnabled());
        dialog.EndModal(wxID_OK);
    });
    Choose(cmd::kAbout, "About Tarvex...");
    // Closing with nothing selected must not write wxNOT_FOUND over the stored 7.
    EXPECT_EQ(AppShellSettings().m_nVersionCheckType, 7);
}

// The main toolbar's About button sends the same command.
TEST_F(AboutMenu, TheToolbarButtonOpensItToo) {
    InstallHelpCommands(*frame, Services());
    frame->RebuildMenuBar();
    wxToolBar* bar = nullptr;
    // Searches the whole window tree, since a toolbar can sit inside another window. It is a
    // std::function so that the lambda can call itself by name.
    std::function<void(wxWindow*)> find = [&](wxWindow* window) {
        for (wxWindow* child : window->GetChildren()) {
            if (auto* tools = dynamic_cast<wxToolBar*>(child);
                tools && tools->FindById(cmd::kAbout))
                bar = tools;
            find(child);
        }
    };
    find(frame);
    ASSERT_NE(bar, nullptr);
    bool shown = false;
    WhenShown<CAboutDlg>([&](CAboutDlg& dialog) {
        shown = true;
        dialog.EndModal(wxID_OK);
    });
    // Acts as the toolkit does on a click on the tool, and returns only after the callback has
    // ended the dialog.
    bar->OnLeftClick(cmd::kAbout, false);
    EXPECT_TRUE(shown);
}

TEST_F(HelpMenu, ManualLauncherFromTheMenuAndFromIndex) {
    test::TempDir bin;
    HelpCommandServices services;
    // Keeps the default services except for the folder and the program name, from which the main
    // manual's file name, tarvex.pdf, is made.
    services.manuals = [this] {
        ManualServices manuals = DefaultManualServices();
        manuals.dataFolder = data.path();
        manuals.programName = "tarvex";
        return manuals;
    };
    InstallHelpCommands(*frame, services);
    frame->RebuildMenuBar();
    test::StubProgramOnPath opener(bin.path(), "xdg-open", test::RecordingScript(bin / "args", 0));
    // Removes the record after reading it, so that each check sees only the launch made since the
    // last one.
    auto opened = [&] {
        std::string text = test::TempDir::Read(bin / "args");
        std::filesystem::remove(bin / "args");
        return text;
    };

    // Without the manuals in the data folder the user learns they are not installed.
    Choose(cmd::kPdfManual, "PDF manual");
    EXPECT_EQ(messages.texts(),
              (std::vector<std::string>{"The PDF manual is not installed: tarvex.pdf is not in " +
                                        data.path().string() + "."}));
    data.Write("tarvex.pdf", "%PDF");
    // Index opens the same file as the PDF manual item.
    Choose(cmd::kHelpIndex, "Index");
    EXPECT_EQ(opened(), (data / "tarvex.pdf").string() + "\n");

    // The messages pile up, and the exact comparison below would otherwise also find the first
    // manual's.
    messages.Clear();
    Choose(cmd::kKvrManual, "KVR manual");
    EXPECT_EQ(messages.texts(),
              (std::vector<std::string>{"The KVR manual is not installed: kvrtools.pdf is not in " +
                                        data.path().string() + "."}));
    data.Write("kvrtools.pdf", "%PDF");
    ::testing::internal::CaptureStderr();
    Choose(cmd::kKvrManual, "KVR manual");
    const std::string err = ::testing::internal::GetCapturedStderr();
    // Launching also writes a line to stderr that ends with the quoted path; only that ending is
    // compared.
    EXPECT_NE(err.find("kvrtools.pdf\"\n"), std::string::npos) << err;
    EXPECT_EQ(opened(), (data / "kvrtools.pdf").string() + "\n");
}

}  // namespace
}  // namespace tarvex
