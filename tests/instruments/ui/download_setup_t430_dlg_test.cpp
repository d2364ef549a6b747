/*
 * Drives the T-430 download setup dialog without showing it: the tests set its controls, call the
 * handlers directly and read the outcome from m_setup. The port list comes from a made-up set of
 * devices, and the file names point into a temporary folder. DownloadNow moves the controls into
 * m_setup only when the names pass its check.
 */
#include "instruments/ui/download_setup_t430_dlg.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/textctrl.h>

#include "support/scripted_messages.h"
#include "support/serial/serial_ports_env.h"
#include "support/temp_dir.h"

namespace tarvex {
namespace {

// Selects all five data sets, each with its own file name: index 0 gets dataset1.bin and index 4
// gets dataset5.bin.
T430DownloadSetup AllFive(const test::TempDir& dir) {
    T430DownloadSetup setup;
    for (int i = 0; i < 5; ++i) {
        setup.selected[i] = 1;
        setup.paths[i] = (dir / ("dataset" + std::to_string(i + 1) + ".bin")).string();
    }
    return setup;
}

TEST(DownloadSetupT430, ThePortListComesFromTheMachineAndTheStoredChoiceIsFound) {
    test::SerialPortsEnv ports("/dev/a:/dev/b:/dev/c");
    test::TempDir dir;
    T430DownloadSetup setup = AllFive(dir);
    // The choice counts from zero while the COM names count from one, so 1 is COM2, the second
    // device of the list.
    setup.portChoice = 1;  // COM2
    setup.baudChoice = 4;
    CDownloadSetupT430 dlg(nullptr, setup);
    auto* port = static_cast<wxChoice*>(dlg.FindWindow(CDownloadSetupT430::kIdPort));
    ASSERT_EQ(port->GetCount(), 3u);
    EXPECT_EQ(port->GetString(1), "COM2 (/dev/b)");
    EXPECT_EQ(port->GetSelection(), 1);
    EXPECT_EQ(
        static_cast<wxChoice*>(dlg.FindWindow(CDownloadSetupT430::kIdBaud))->GetStringSelection(),
        "9600 bd");

    // SetSelection sends no event, so DownloadNow has to read the list itself to learn of the new
    // port.
    port->SetSelection(2);
    dlg.DownloadNow();
    EXPECT_EQ(dlg.m_setup.portIndex, 2);  // COM3
    EXPECT_EQ(dlg.m_setup.portChoice, 2);
}

TEST(DownloadSetupT430, DownloadNowNeedsADataSetAndDistinctNames) {
    test::ScriptedMessages messages;
    test::SerialPortsEnv ports("/dev/a");
    test::TempDir dir;
    CDownloadSetupT430 dlg(nullptr, AllFive(dir));
    auto* now = dlg.FindWindow(CDownloadSetupT430::kIdDownloadNow);
    for (int i = 0; i < 5; ++i) {
        // SetValue sends no event either; ToggleDataSet is called by hand to do what a click
        // would.
        static_cast<wxCheckBox*>(dlg.FindWindow(CDownloadSetupT430::kCheckIds[i]))->SetValue(false);
        dlg.ToggleDataSet(i);
    }
    EXPECT_FALSE(now->IsEnabled());
    EXPECT_FALSE(dlg.FindWindow(CDownloadSetupT430::kEditIds[0])->IsEnabled());
    // Two sets that are not neighbours are switched on again, so the duplicate check has to
    // compare more than adjacent names.
    for (int i : {0, 3}) {
        static_cast<wxCheckBox*>(dlg.FindWindow(CDownloadSetupT430::kCheckIds[i]))->SetValue(true);
        dlg.ToggleDataSet(i);
    }
    EXPECT_TRUE(now->IsEnabled());
    const std::string same = (dir / "same.bin").string();
    static_cast<wxTextCtrl*>(dlg.FindWindow(CDownloadSetupT430::kEditIds[0]))->ChangeValue(same);
    static_cast<wxTextCtrl*>(dlg.FindWindow(CDownloadSetupT430::kEditIds[3]))->ChangeValue(same);
    dlg.DownloadNow();
    EXPECT_EQ(messages.last(), "File " + same + "\nis defined more than once.\n");
    // The refusal comes before a file is created.
    EXPECT_TRUE(dir.Entries().empty());
    EXPECT_EQ(dlg.m_setup.paths[0], (dir / "dataset1.bin").string());  // nothing taken over
}

}  // namespace
}  // namespace tarvex
