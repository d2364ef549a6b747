// File > Utilities > t-440 STN converter from the menu, and the T-450 load selection dialog.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/modalhook.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "gui/command_ids.h"
#include "instruments/ui/stn_converter_dlg.h"
#include "instruments/ui/t450_data_dlg.h"
#include "settings/settings.h"
#include "support/scripted_messages.h"
#include "support/t440_survey_set.h"
#include "support/temp_dir.h"
#include "support/ui/control_events.h"
#include "support/ui/when_shown.h"

namespace tarvex {
namespace {

using test::WhenShown;

// Drives two dialogs with hand-made wx events and checks their labels, the files on disk and the
// messages raised. The converter tests send the menu command to a frame owned by the fixture.
// Since the command blocks while its dialog is up, each test first registers a WhenShown callback
// that works the dialog and closes it. The load selection test needs neither frame nor callback:
// it builds its dialog directly, never shows it, and reads the model after OK.
class T440ConverterCommand : public ::testing::Test {
protected:
    T440ConverterCommand() {
        // Settings are reset here and again in the destructor, so neither an earlier test's paths
        // nor this one's carry over.
        ResetSettings();
        m_frame = new wxFrame(nullptr, wxID_ANY, "Tarvex");
        wxTheApp->SetTopWindow(m_frame);
        m_frame->Show();
        InstallT440ConverterCommand(*m_frame);
    }
    ~T440ConverterCommand() override {
        m_frame->Destroy();
        // Destroy only schedules a top-level window for deletion; the idle pass carries it out
        // before the next test builds its frame.
        wxTheApp->ProcessIdle();
        wxTheApp->SetTopWindow(nullptr);
        ResetSettings();
    }
    // Runs the command from the menu; the dialog converts with the two paths, then closes.
    std::string Run(const std::string& survey, const std::string& output) {
        std::string record;
        // Must be registered before the menu event below, which returns only after the dialog
        // closes. Capturing the locals by reference is sound because the callback runs inside that
        // event, while this call is still on the stack. If no dialog appears, the result is an
        // empty string.
        WhenShown<CStnConverterDlg>([&](CStnConverterDlg& dialog) {
            // ChangeValue, unlike SetValue, sends no text event.
            static_cast<wxTextCtrl*>(dialog.FindWindow(CStnConverterDlg::kIdSurvey))
                ->ChangeValue(survey);
            static_cast<wxTextCtrl*>(dialog.FindWindow(CStnConverterDlg::kIdOutput))
                ->ChangeValue(output);
            wxCommandEvent convert(wxEVT_BUTTON, wxID_OK);
            dialog.ProcessWindowEvent(convert);
            // The label is read before the Cancel event, while the dialog is still open.
            record = static_cast<wxStaticText*>(dialog.FindWindow(CStnConverterDlg::kIdRecord))
                         ->GetLabel()
                         .utf8_string();
            wxCommandEvent close(wxEVT_BUTTON, wxID_CANCEL);
            dialog.ProcessWindowEvent(close);
        });
        // The captured output is dropped. Both captures must be ended before returning, since
        // googletest allows one capture per stream at a time and a test may call Run again.
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        wxCommandEvent menu(wxEVT_MENU, cmd::kT440Converter);
        m_frame->ProcessWindowEvent(menu);
        testing::internal::GetCapturedStdout();
        testing::internal::GetCapturedStderr();
        return record;
    }
    test::TempDir m_dir;
    test::ScriptedMessages m_messages;
    // Deleted through Destroy, as wx requires for windows, so it is held as a plain pointer.
    wxFrame* m_frame = nullptr;
};

TEST_F(T440ConverterCommand, ConvertsASurveySetAndNamesEmptyPaths) {
    test::T440SurveySet set;
    set.mag = {test::T440MagLine(48000000, -1, "05/06/10 10:00:00.000"),
               test::T440MagLine(48000100, -1, "05/06/10 10:00:01.000")};
    const std::string survey = set.Write(m_dir.path(), "day1").string();
    const std::string output = (m_dir / "day1.stn").string();
    // Two magnetometer lines give a total of 3, so the total is not simply the number of readings.
    EXPECT_EQ(Run(survey, output), "Total records: 3");
    // Comparing the whole list also proves that no second message was raised.
    EXPECT_EQ(m_messages.texts(), std::vector<std::string>{"Conversion completed\n"});
    EXPECT_EQ(m_messages.requests().back().icon, MsgIcon::Information);
    EXPECT_NE(test::TempDir::Read(output).find("33 Test survey"), std::string::npos);

    // Without this the completion message would head the list compared below, which expects one
    // refusal per run, in run order.
    m_messages.Clear();
    Run("", output);
    Run(survey, "");
    EXPECT_EQ(m_messages.texts(),
              (std::vector<std::string>{"Survey file name is empty! Please select valid file",
                                        "STN file name is empty! Please select new STN file"}));
}

// Answers the browse button's file dialog with Cancel before it shows, noting its filter.
class FileDialogFilter : public wxModalDialogHook {
public:
    // The hook acts for the object's lifetime, so it must be declared before the menu event and
    // outlive it.
    FileDialogFilter() { Register(); }
    ~FileDialogFilter() override { Unregister(); }
    wxString wildcard;

protected:
    int Enter(wxDialog* dialog) override {
        auto* files = dynamic_cast<wxFileDialog*>(dialog);
        // wxID_NONE lets a dialog run normally, which the converter itself needs as it passes
        // through this hook too; another value becomes the ShowModal result and nothing is
        // displayed.
        if (!files) return wxID_NONE;
        wildcard = files->GetWildcard();
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

TEST_F(T440ConverterCommand, EscapeClosesTheConverter) {
    // The expectations in the callback would pass unnoticed if it never ran; this flag catches
    // that.
    bool shown = false;
    WhenShown<CStnConverterDlg>([&](CStnConverterDlg& dialog) {
        shown = true;
        test::PressEscape(dialog);
        EXPECT_FALSE(dialog.IsModal()) << "Escape left the converter open";
        // Ends the modal loop when Escape did not, so a failure is reported instead of hanging the
        // run.
        if (dialog.IsModal()) dialog.EndModal(wxID_CANCEL);
    });
    testing::internal::CaptureStderr();
    wxCommandEvent menu(wxEVT_MENU, cmd::kT440Converter);
    m_frame->ProcessWindowEvent(menu);
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(shown);
}

TEST_F(T440ConverterCommand, TheSurveyFilterShowsSetsInEveryLetterCase) {
    FileDialogFilter files;
    WhenShown<CStnConverterDlg>([&](CStnConverterDlg& dialog) {
        wxCommandEvent browse(wxEVT_BUTTON, CStnConverterDlg::kIdBrowseSurvey);
        dialog.ProcessWindowEvent(browse);
        wxCommandEvent close(wxEVT_BUTTON, wxID_CANCEL);
        dialog.ProcessWindowEvent(close);
    });
    testing::internal::CaptureStderr();
    wxCommandEvent menu(wxEVT_MENU, cmd::kT440Converter);
    m_frame->ProcessWindowEvent(menu);
    testing::internal::GetCapturedStderr();
    // The patterns spell out three letter cases because matching can be case-sensitive; the bare *
    // also takes names without a dot.
    EXPECT_EQ(files.wildcard,
              "Survey files (*.Survey)|*.Survey;*.survey;*.SURVEY|All Files (*.*)|*");
}

TEST_F(T440ConverterCommand, AnOutputNamedAsTheSurveyIsRefusedAndTheSetKept) {
    test::T440SurveySet set;
    set.mag = {test::T440MagLine(48000000, -1, "05/06/10 10:00:00.000")};
    const std::string survey = set.Write(m_dir.path(), "day1").string();
    const std::string before = test::TempDir::Read(survey);
    Run(survey, survey);
    EXPECT_EQ(test::TempDir::Read(survey), before);
    // Stops here if no message came, before last() and back() read one.
    ASSERT_EQ(m_messages.texts().size(), 1u);
    EXPECT_EQ(m_messages.last(), "Can't open " + survey + "\nThe output file " + survey +
                                     " is the input file " + survey + ".");
    EXPECT_EQ(m_messages.requests().back().icon, MsgIcon::Stop);
}

// A set whose record files hold nothing (a survey started and stopped at once) gives no
// station file: the one the user had stays, and the dialog says so instead of "completed".
TEST_F(T440ConverterCommand, AnEmptySurveySetKeepsTheEarlierStationFile) {
    const std::string survey = test::T440SurveySet{}.Write(m_dir.path(), "day1").string();
    const std::string output = m_dir.Write("day1.stn", "an earlier conversion\r\n").string();
    Run(survey, output);
    EXPECT_EQ(test::TempDir::Read(output), "an earlier conversion\r\n");
    EXPECT_EQ(m_messages.texts(),
              std::vector<std::string>{"No records were found in the survey set.\nNothing was "
                                       "written to " +
                                       output + "; it is unchanged."});
    EXPECT_EQ(m_messages.requests().back().icon, MsgIcon::Stop);
}

TEST(T450DataDlg, ShowsTheProposalAndFollowsTheUsersChoice) {
    T450LoadSelection detected;
    detected.m_nDetectedMode = 1;
    detected.m_nGpsStatus = 0;
    detected.m_strVersion = "2.1";
    detected.m_dSeparation = 0.75;
    auto* dialog = new CT450DataDlg(nullptr, detected);
    // Sends the initialisation event that ShowModal would send, as this dialog is never shown.
    dialog->InitDialog();
    auto* loadAs = static_cast<wxChoice*>(dialog->FindWindow(CT450DataDlg::kIdLoadAs));
    auto* automatic = static_cast<wxCheckBox*>(dialog->FindWindow(CT450DataDlg::kIdAutomatic));
    auto* simple = static_cast<wxCheckBox*>(dialog->FindWindow(CT450DataDlg::kIdSimpleSurvey));
    auto* separation = dialog->FindWindow(CT450DataDlg::kIdSeparation);
    EXPECT_EQ(loadAs->GetCount(), 10u);
    EXPECT_EQ(loadAs->GetString(5), "Base station mode:  Data &  Console time");
    // Detected mode 1 is proposed as entry 5, and the list stays locked while the automatic box is
    // ticked.
    EXPECT_EQ(loadAs->GetSelection(), 5);
    EXPECT_FALSE(loadAs->IsEnabled());
    EXPECT_FALSE(simple->IsEnabled());
    EXPECT_EQ(static_cast<wxStaticText*>(dialog->FindWindow(CT450DataDlg::kIdModeText))->GetLabel(),
              "BASE STATION");
    EXPECT_EQ(static_cast<wxStaticText*>(dialog->FindWindow(CT450DataDlg::kIdGpsText))->GetLabel(),
              "GPS OFF");

    automatic->SetValue(false);
    // SetValue changes the box without an event, so the click is sent by hand; as a command event
    // it travels up from the control to the dialog.
    wxCommandEvent click(wxEVT_CHECKBOX, CT450DataDlg::kIdAutomatic);
    click.SetEventObject(automatic);
    automatic->ProcessWindowEvent(click);
    EXPECT_TRUE(loadAs->IsEnabled());
    loadAs->SetSelection(8);
    // The event carries no index of its own, so the selection has to come from the control. That
    // lets the same event serve again for entry 7.
    wxCommandEvent choose(wxEVT_CHOICE, CT450DataDlg::kIdLoadAs);
    choose.SetEventObject(loadAs);
    loadAs->ProcessWindowEvent(choose);
    EXPECT_TRUE(simple->IsEnabled());
    EXPECT_TRUE(simple->GetValue());
    EXPECT_TRUE(separation->IsEnabled());

    loadAs->SetSelection(7);
    loadAs->ProcessWindowEvent(choose);
    EXPECT_FALSE(simple->GetValue());
    dialog->SetReturnCode(0);
    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
    dialog->ProcessWindowEvent(ok);
    // Entry 7 reaches the model as a gradiometer load, and the detected separation of 0.75 passes
    // through unchanged.
    EXPECT_EQ(dialog->m_model.m_nLoadIndex, 7);
    EXPECT_EQ(dialog->m_model.m_bGradiometer, 1);
    EXPECT_DOUBLE_EQ(dialog->m_model.m_dSeparation, 0.75);
    dialog->Destroy();
}

}  // namespace
}  // namespace tarvex
