// File > Utilities > Binary 430/431 -> ASCII on the main window: the dialog, the conversion
// and the folder the next open starts in.
#include "instruments/ui/binary_to_ascii_command.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include "gui/command_ids.h"
#include "instruments/ui/unspool_dlg.h"
#include "settings/settings.h"
#include "settings/shell_settings.h"
#include "support/dump/dump_encoder.h"
#include "support/scripted_messages.h"
#include "support/temp_dir.h"
#include "support/ui/when_shown.h"

namespace tarvex {
namespace {

using test::WhenShown;

class BinaryToAsciiCommand : public ::testing::Test {
protected:
    BinaryToAsciiCommand() {
        ResetSettings();
        m_frame = new wxFrame(nullptr, wxID_ANY, "Tarvex");
        wxTheApp->SetTopWindow(m_frame);
        m_frame->Show();
        InstallBinaryToAsciiCommand(*m_frame);
    }
    ~BinaryToAsciiCommand() override {
        m_frame->Destroy();
        wxTheApp->ProcessIdle();
        wxTheApp->SetTopWindow(nullptr);
        ResetSettings();
    }
    // Runs the command as its menu item does; the dialog converts input into output.
    std::string Run(const std::string& input, const std::string& output) {
        std::string startFolder = "(dialog not shown)";
        WhenShown<CUnspoolDlg>([&](CUnspoolDlg& dialog) {
            startFolder = dialog.m_strLastFolder;
            static_cast<wxTextCtrl*>(dialog.FindWindow(CUnspoolDlg::kIdInput))->ChangeValue(input);
            static_cast<wxTextCtrl*>(dialog.FindWindow(CUnspoolDlg::kIdOutput))
                ->ChangeValue(output);
            wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
            dialog.ProcessWindowEvent(ok);
        });
        wxCommandEvent menu(wxEVT_MENU, cmd::kBinaryToAscii);
        m_frame->ProcessWindowEvent(menu);
        return startFolder;
    }
    static std::string Dump() {
        test::DumpEncoder e;
        for (int i = 0; i < 3; ++i) e.Reading(110 + 10 * i, 48000000 + i, 48000100);
        const std::vector<uint8_t> bytes = e.Build();
        return std::string(bytes.begin(), bytes.end());
    }

    test::TempDir m_dir{true};
    test::ScriptedMessages m_messages;
    wxFrame* m_frame = nullptr;
};

TEST_F(BinaryToAsciiCommand, StartsInTheRememberedOpenFolderAndMovesItToTheInput) {
    std::filesystem::create_directories(m_dir.path() / "field");
    const std::string input = m_dir.Write("field/day1.bin", Dump()).string();
    const std::string output = (m_dir.path() / "day1.stn").string();
    AppShellSettings().g_strOpenPath = "/surveys/last/";
    EXPECT_EQ(Run(input, output), "/surveys/last/");
    EXPECT_TRUE(std::filesystem::exists(output)) << m_messages.last();
    EXPECT_EQ(AppShellSettings().g_strOpenPath, (m_dir.path() / "field").string() + "/");

    // The next run starts there, as File > Open would.
    const std::string again = (m_dir.path() / "again.stn").string();
    EXPECT_EQ(Run(input, again), (m_dir.path() / "field").string() + "/");
    EXPECT_TRUE(std::filesystem::exists(again)) << m_messages.last();
}

}  // namespace
}  // namespace tarvex
