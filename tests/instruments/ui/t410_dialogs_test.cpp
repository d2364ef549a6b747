// The T-410 and ASCII download dialogs: what their controls do.
#include "instruments/ui/t410_dialogs.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/textctrl.h>

#include "instruments/ui/ascii_download_dlg.h"
#include "support/scripted_messages.h"
#include "support/serial/serial_ports_env.h"
#include "support/temp_dir.h"
#include "support/ui/control_events.h"

namespace tarvex {
namespace {

using test::Press;

TEST(T410Dialogs, SurveyInformationTakesOnlyYearsFrom1994To3000) {
    test::ScriptedMessages messages;
    C410InfoAsk dialog(nullptr);
    dialog.m_nSurveyType = 1;
    dialog.m_nYear = 2004;
    dialog.TransferDataToWindow();
    EXPECT_EQ(dialog.GetTitle(), "410 Survey Information ");
    auto* year = static_cast<wxTextCtrl*>(dialog.FindWindow(C410InfoAsk::kIdYear));
    EXPECT_EQ(year->GetValue(), "2004");
    // One year just below the range, one just above it, one with a letter in it and an empty
    // field; each must be refused.
    for (const char* bad : {"1993", "3001", "20x5", ""}) {
        year->ChangeValue(bad);
        EXPECT_FALSE(dialog.TransferDataFromWindow()) << bad;
    }
    // Only the end of the message is compared; the part up to the quotation mark is left open.
    EXPECT_NE(messages.last().find("\" must be a whole number from 1994 to 3000."),
              std::string::npos)
        << messages.last();
    // A refused transfer leaves the member as it was, so 2004 survives all four bad entries.
    EXPECT_EQ(dialog.m_nYear, 2004);
    year->ChangeValue("2005");
    static_cast<wxChoice*>(dialog.FindWindow(C410InfoAsk::kIdSurveyType))->SetSelection(2);
    ASSERT_TRUE(dialog.TransferDataFromWindow());
    EXPECT_EQ(dialog.m_nYear, 2005);
    EXPECT_EQ(dialog.m_nSurveyType, 2);
    // Escape does not close it; Return presses its OK button, the default.
    EXPECT_EQ(dialog.GetEscapeId(), wxID_NONE);
    EXPECT_EQ(dialog.GetDefaultItem(), dialog.FindWindow(C410InfoAsk::kIdOk));
}

TEST(T410Dialogs, DownloadSetupListsTheFifteenSpeedsAndTakesTheChoices) {
    // Two devices separated by a colon make two ports, so portChoice 1 is the second of them. The
    // variable is set before the dialog is built.
    test::SerialPortsEnv ports("/dev/null:/dev/zero");
    T410DownloadSetup setup;
    setup.portChoice = 1;
    setup.baudChoice = 6;
    setup.path = "/tmp/x.stn";
    CDownloadSetup410 dialog(nullptr, setup);
    auto* baud = static_cast<wxChoice*>(dialog.FindWindow(CDownloadSetup410::kIdBaud));
    // Fifteen speeds give positions 0 to 14. Position 6, set in the setup above, must show as
    // 9600.
    ASSERT_EQ(baud->GetCount(), 15u);
    EXPECT_EQ(baud->GetString(0), "110");
    EXPECT_EQ(baud->GetString(14), "256000");
    EXPECT_EQ(baud->GetStringSelection(), "9600");
    baud->SetSelection(12);
    // Called directly instead of through the button. It takes the controls into m_setup: the speed
    // changes from 6 to 12, while the port and the path come back as they were given.
    dialog.DownloadNow();
    EXPECT_EQ(dialog.m_setup.baudChoice, 12);
    EXPECT_EQ(dialog.m_setup.portIndex, 1);  // COM2
    EXPECT_EQ(dialog.m_setup.path, "/tmp/x.stn");
}

TEST(AsciiDownloadDialogs, AdvancedSettingsFollowTheirCheckBox) {
    CSerialAdvDlg dialog(nullptr);
    dialog.m_bAdvanced = 1;
    dialog.m_nDataBits = 1;
    dialog.m_nParity = 2;
    dialog.m_nStopBits = 2;
    dialog.TransferDataToWindow();
    auto* use = static_cast<wxCheckBox*>(dialog.FindWindow(CSerialAdvDlg::kIdUseAdvanced));
    EXPECT_TRUE(dialog.FindWindow(CSerialAdvDlg::kIdParity)->IsEnabled());
    // Nothing was touched in between, so this transfer has to return the three values just as they
    // went in.
    dialog.TransferDataFromWindow();
    EXPECT_EQ(dialog.m_nDataBits, 1);
    EXPECT_EQ(dialog.m_nParity, 2);
    EXPECT_EQ(dialog.m_nStopBits, 2);

    use->SetValue(false);
    // SetValue on a check box sends no event, so the enabling is brought up to date by hand.
    dialog.UpdateEnabling();
    EXPECT_FALSE(dialog.FindWindow(CSerialAdvDlg::kIdDataBits)->IsEnabled());
    dialog.TransferDataFromWindow();  // cleared: 8 data bits, no parity, one stop bit
    EXPECT_EQ(dialog.m_bAdvanced, 0);
    // These members hold positions in a list, not the settings themselves: 0 means 8 data bits
    // here, and 0 in m_nStopBits means one stop bit.
    EXPECT_EQ(dialog.m_nDataBits, 0);
    EXPECT_EQ(dialog.m_nParity, 0);
    EXPECT_EQ(dialog.m_nStopBits, 0);
}

TEST(AsciiDownloadDialogs, OkAsksBeforeAnExistingFileIsOverwritten) {
    test::ScriptedMessages messages;
    test::TempDir dir;
    // The file has to be there already, or Ok would have nothing to ask about.
    const std::string existing = dir.Write("old.stn", "x").string();
    CAsciiDataDownloadDlg dialog(nullptr);
    dialog.m_strFileName = existing;
    dialog.m_nTimeout = 7;
    dialog.TransferDataToWindow();
    EXPECT_EQ(
        static_cast<SpinNumberField*>(dialog.FindWindow(CAsciiDataDownloadDlg::kIdTimeout))->High(),
        1000);
    // The answer is queued first because the question is asked inside Ok.
    messages.Answer(MsgAnswer::No);
    dialog.Ok();
    ASSERT_EQ(messages.requests().size(), 1u);
    EXPECT_EQ(messages.last(),
              "File " + existing + " exists.\n\nWould you woulf you like to overwrite it?");
    // The question itself must offer No as its default, so that pressing Return by habit does not
    // overwrite a file.
    EXPECT_EQ(messages.requests()[0].defaultAnswer, MsgAnswer::No);
    // After the No the dialog still holds the timeout and file name it was given.
    EXPECT_EQ(dialog.m_nTimeout, 7);
    EXPECT_EQ(dialog.m_strFileName, existing);
}

}  // namespace
}  // namespace tarvex
