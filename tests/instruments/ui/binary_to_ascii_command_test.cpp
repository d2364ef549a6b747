// File > Utilities > Binary 430/431 -> ASCII on the main window: the dialog, the conversion
// and the folder the next open starts in.
#include "instruments/ui/binary_to_ascii_command.h"

#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include "gui/command_ids.h"
#include "instruments/ui/unspool_dlg.h"
#include "settings/settings.h"
#include "settings/shell_settings.h"
#include "support/dump/dump_encoder.h"
#include "support/scripted_messages.h"
#include "support/temp_dir.h"
#include "support/ui/control_events.h"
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
    std::string Run(const std::string& input, const std::string& output,
                    const std::function<void(CUnspoolDlg&)>& choose = {}) {
        std::string startFolder = "(dialog not shown)";
        WhenShown<CUnspoolDlg>([&](CUnspoolDlg& dialog) {
            startFolder = dialog.m_strLastFolder;
            if (choose) choose(dialog);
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

// Converted as QL-X, a receiver value that is not a number is written as the station file's
// flagged value, never 0, and the conversion says which record held it.
TEST_F(BinaryToAsciiCommand, QlxValuesThatAreNotNumbersAreWrittenFlaggedAndTold) {
    test::DumpEncoder e;
    e.SerialText(100, "21 1.234 1.2x5 5.5", 0);
    const std::vector<uint8_t> bytes = e.Build();
    const std::string input = m_dir.Write("qlx.bin", std::string(bytes.begin(), bytes.end()));
    const std::string output = (m_dir.path() / "qlx.stn").string();
    Run(input, output, [](CUnspoolDlg& dialog) {
        const auto box = [&](int id) { return static_cast<wxCheckBox*>(dialog.FindWindow(id)); };
        test::SetChecked(box(CUnspoolDlg::kIdOutputAll), false);
        test::SetChecked(box(CUnspoolDlg::kIdSerial), true);
        test::SetChecked(box(CUnspoolDlg::kIdQlx), true);
    });
    EXPECT_EQ(test::TempDir::Read(output),
              "30 3 1.234 0  \"\" 0  5.500 0  00:00:10.00 01/01/03\r\n");
    ASSERT_EQ(m_messages.requests().size(), 1u) << m_messages.last();
    EXPECT_EQ(m_messages.requests()[0].text,
              "1 record of " + input +
                  " holds a value that is not a number: it is flagged; the first is record 1 "
                  "\"21 1.234 1.2x5 5.5\": its value 2 \"1.2x5\" is not a number.");
    EXPECT_EQ(m_messages.requests()[0].icon, MsgIcon::Warning);

    // The command remembers the choices of its last conversion: the next one takes the
    // defaults again.
    Run(input, (m_dir.path() / "again.stn").string(), [](CUnspoolDlg& dialog) {
        dialog.m_choices = UnspoolChoices();
        dialog.TransferDataToWindow();
    });
}

}  // namespace
}  // namespace tarvex
