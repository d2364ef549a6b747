/*
 * Drives the dialogs that gather the settings of an inversion export, checking what they enable,
 * refuse and remember. Values go from a dialog's members to its controls through
 * TransferDataToWindow, and an accepted OK brings them back to the members or the export settings.
 * A refused OK is pressed without a modal loop, since the dialog has to stay open; an accepted one
 * is pressed from a WhenShown callback inside ShowModal, whose result is then checked. Message
 * boxes are answered and recorded by the scripted messages, so their count shows whether a
 * question was asked.
 */
#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "export/ui/interpex_export_dlg.h"
#include "export/ui/pseudo_orient_dlg.h"
#include "export/ui/res2dinv_dlg.h"
#include "export/ui/resv_export_type_dlg.h"
#include "settings/export_file_settings.h"
#include "support/fresh_app_state.h"
#include "support/scripted_messages.h"
#include "support/temp_dir.h"
#include "support/ui/flush_windows.h"
#include "support/ui/press_button.h"
#include "support/ui/when_shown.h"

namespace tarvex {
namespace {

// Gives null when the dialog has no window of that id or the window is of another class. Most
// callers use the result at once, so the id and T must match.
template <typename T>
T* Control(wxWindow& dialog, int id) {
    return dynamic_cast<T*>(dialog.FindWindow(id));
}

// Picks an entry as a user would. SetSelection alone sends no event in wxWidgets, so the matching
// event is sent by hand to run the dialog's handlers. The id must belong to a list box or a
// choice.
void Choose(wxWindow& dialog, int id, int selection) {
    wxWindow* control = dialog.FindWindow(id);
    wxCommandEvent event(dynamic_cast<wxListBox*>(control) ? wxEVT_LISTBOX : wxEVT_CHOICE, id);
    if (auto* list = dynamic_cast<wxListBox*>(control)) list->SetSelection(selection);
    if (auto* choice = dynamic_cast<wxChoice*>(control)) choice->SetSelection(selection);
    event.SetInt(selection);
    control->ProcessWindowEvent(event);
}

// "Choose export type" opens and closes without a word from the toolkit on the terminal: its
// format list is tall enough for the list's own scroll bar.
TEST(ResvExportTypeDialog, ShowsWithoutToolkitWarnings) {
    test::FreshAppState fresh;
    // Capture starts before the dialog is built and ends after it is destroyed, so warnings from
    // creation, drawing and closing are included.
    testing::internal::CaptureStderr();
    auto* dialog = new CResvExportType(nullptr);
    dialog->InitDialog();
    dialog->Show();
    // Waits for the window to appear, sleeping at most 200 times 5 ms, about a second; the yields
    // after the loop let pending drawing run before the dialog goes.
    for (int i = 0; i < 200 && !dialog->IsShownOnScreen(); ++i) {
        wxYield();
        wxMilliSleep(5);
    }
    for (int i = 0; i < 5; ++i) wxYield();
    test::DestroyAndFlush(dialog);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said.find("Gtk-CRITICAL"), std::string::npos) << said;
    EXPECT_EQ(said.find("Gtk-WARNING"), std::string::npos) << said;
}

// The path files' "..." buttons are wide enough to show their text.
TEST(ResvPathFileRows, BrowseButtonsShowTheirLabel) {
    test::FreshAppState fresh;
    const struct {
        const char* dialog;
        std::function<wxDialog*()> make;
        int browse;
    } cases[] = {
        {"Choose export type", [] { return new CResvExportType(nullptr); },
         CResvExportType::kIdBrowse},
        {"Pseudosection orientaion", [] { return new CPseudoOrientDlg(nullptr, nullptr); },
         CPseudoOrientDlg::kIdBrowse},
    };
    for (const auto& c : cases) {
        wxDialog* dialog = c.make();
        // The dialog is never shown, so its sizers are run here to give the button the size
        // measured below.
        dialog->Layout();
        auto* button = Control<wxButton>(*dialog, c.browse);
        ASSERT_NE(button, nullptr) << c.dialog;
        EXPECT_EQ(button->GetLabel(), "...") << c.dialog;
        EXPECT_GE(button->GetSize().x, button->GetBestSize().x) << c.dialog;
        EXPECT_GE(button->GetSize().x, button->GetTextExtent("...").x) << c.dialog;
        dialog->Destroy();
    }
}

// Formats are list positions: 0 Interpex, 1 RES2DINV, 2 RES3DINV. Orientation 1 is along a path,
// and the path field is enabled only while that orientation is in force.
TEST(ResvExportType, OnlyRes2dinvFollowsAPath) {
    test::FreshAppState fresh;
    test::ScriptedMessages messages;
    test::TempDir dir;
    auto* dialog = new CResvExportType(nullptr);
    dialog->m_iFormat = 2;
    dialog->TransferDataToWindow();
    EXPECT_FALSE(Control<wxTextCtrl>(*dialog, CResvExportType::kIdPath)->IsEnabled());

    // Choosing the path switches RES3DINV to RES2DINV; choosing RES3DINV leaves the path.
    Choose(*dialog, CResvExportType::kIdOrientation, 1);
    EXPECT_EQ(Control<wxListBox>(*dialog, CResvExportType::kIdFormat)->GetSelection(), 1);
    EXPECT_TRUE(Control<wxTextCtrl>(*dialog, CResvExportType::kIdPath)->IsEnabled());
    Choose(*dialog, CResvExportType::kIdFormat, 2);
    EXPECT_EQ(Control<wxChoice>(*dialog, CResvExportType::kIdOrientation)->GetSelection(), 0);
    EXPECT_FALSE(Control<wxTextCtrl>(*dialog, CResvExportType::kIdPath)->IsEnabled());

    // Interpex along a path, then a missing path file: each refused, the dialog stays.
    Choose(*dialog, CResvExportType::kIdFormat, 0);
    // Set without an event, so no handler can adjust the pair and OK itself has to refuse Interpex
    // with a path.
    Control<wxChoice>(*dialog, CResvExportType::kIdOrientation)->SetSelection(1);
    Control<wxTextCtrl>(*dialog, CResvExportType::kIdPath)->SetValue((dir / "none.path").string());
    test::PressButton(*dialog, wxID_OK);
    EXPECT_EQ(messages.last(),
              "Program does not support selected format\nto export along the path.\nPlease select "
              "RES2DINV");
    EXPECT_EQ(messages.requests().back().icon, MsgIcon::Information);
    Control<wxListBox>(*dialog, CResvExportType::kIdFormat)->SetSelection(1);
    test::PressButton(*dialog, wxID_OK);
    EXPECT_EQ(messages.last(), "Cannot open path file.\n Please correct and try again.");
    EXPECT_EQ(messages.requests().size(), 2u);

    // A readable file passes.
    const auto path = dir.Write("line.path", "0 0\n10 0\n");
    // Registered before ShowModal, which does not return until the dialog ends. Format and
    // orientation keep the values left by the refused attempts; only the path is replaced.
    test::WhenShown<CResvExportType>([&path](CResvExportType& d) {
        Control<wxTextCtrl>(d, CResvExportType::kIdPath)->SetValue(path.string());
        test::PressButton(d, wxID_OK);
    });
    EXPECT_EQ(dialog->ShowModal(), wxID_OK);
    EXPECT_EQ(dialog->m_iFormat, 1);
    EXPECT_EQ(dialog->m_iOrientation, 1);
    EXPECT_EQ(dialog->m_strPathFile, path.string());
    EXPECT_EQ(messages.requests().size(), 2u);
    dialog->Destroy();
}

TEST(Res2dinvDlg, OffersFractionsAndAsksBeforeOverwriting) {
    test::FreshAppState fresh;
    test::ScriptedMessages messages;
    test::TempDir dir;
    const auto existing = dir.Write("old.dat", "x");
    TRes2dinvParams params;
    params.spacing = 1.0;
    // This flag selects the title, the proposed file name and the setting the name is remembered
    // in.
    params.threeD = true;
    auto* dialog = new CRes2dinvDlg(nullptr, params);
    EXPECT_EQ(dialog->GetTitle(), "Res3dinv parameters");
    EXPECT_EQ(dialog->m_params.title, "Block model");
    EXPECT_EQ(dialog->m_params.file, "Resivane.Res3dinv.dat");  // the 3-D file's own name
    dialog->TransferDataToWindow();
    wxChoice* spacing = Control<wxChoice>(*dialog, CRes2dinvDlg::kIdSpacing);
    // The entries are fractions of the spacing passed in: with 1.0, entry 0 is the whole, entry 2
    // gives 0.25 and entry 5 is a tenth.
    ASSERT_EQ(spacing->GetCount(), 6u);
    EXPECT_EQ(spacing->GetString(5), "0.1000");
    EXPECT_EQ(spacing->GetSelection(), 0);
    spacing->SetSelection(2);  // a quarter
    Control<wxTextCtrl>(*dialog, CRes2dinvDlg::kIdFile)->SetValue(existing.string());
    Control<wxTextCtrl>(*dialog, CRes2dinvDlg::kIdTitle)->SetValue("Dam survey");

    // The answer is queued before the press because the question is asked while OK is being
    // handled.
    messages.Answer(MsgAnswer::No);
    test::PressButton(*dialog, wxID_OK);
    EXPECT_EQ(messages.last(), "Output file " + existing.string() +
                                   " already exists.\nDo you want to overwrite existing file?");
    EXPECT_DOUBLE_EQ(dialog->m_params.spacing, 1.0);  // still open, nothing taken

    messages.Answer(MsgAnswer::Yes);
    // Nothing is entered again, so the spacing, file and title expected below are those set before
    // the No. Neither the refusal nor showing the dialog may reset the controls.
    test::WhenShown<CRes2dinvDlg>([](CRes2dinvDlg& d) { test::PressButton(d, wxID_OK); });
    EXPECT_EQ(dialog->ShowModal(), wxID_OK);
    EXPECT_DOUBLE_EQ(dialog->m_params.spacing, 0.25);
    EXPECT_EQ(AppExportFileSettings().g_strRes2dinvHeader, "Dam survey");
    // Remembered as the 3-D file; the 2-D export keeps proposing its own.
    EXPECT_EQ(AppExportFileSettings().g_strRes3dinvOutputFile, existing.string());
    EXPECT_EQ(AppExportFileSettings().g_strRes2dinvOutputFile, "Resivane.Res2dinv.dat");
    dialog->Destroy();
}

TEST(InterpexExportDlg, RefusesAnAzimuthOutsideTheCircleAndRemembersTheHeader) {
    test::FreshAppState fresh;
    test::ScriptedMessages messages;
    test::TempDir dir;
    auto* dialog = new CInterpexExportDlg(nullptr);
    EXPECT_EQ(dialog->m_params.client, "Company name");
    // The export keeps the survey's spacing, so the field is shown read-only.
    EXPECT_FALSE(Control<wxTextCtrl>(*dialog, CInterpexExportDlg::kIdSpacing)->IsEditable());
    // No such file exists in the fresh folder, so no overwrite question can arise and the single
    // message counted below is the refusal of 361.
    dialog->m_params.file = (dir / "new.dat").string();
    dialog->m_params.azimuth = 90.0;
    dialog->TransferDataToWindow();
    Control<wxTextCtrl>(*dialog, CInterpexExportDlg::kIdAzimuth)->SetValue("361");
    test::PressButton(*dialog, wxID_OK);
    EXPECT_EQ(messages.requests().size(), 1u);
    // The setting still has its fresh value: neither the 90 put in the member nor the refused 361
    // has reached it.
    EXPECT_DOUBLE_EQ(AppExportFileSettings().g_dInterpexAzimuth, 0.0);

    test::WhenShown<CInterpexExportDlg>([](CInterpexExportDlg& d) {
        Control<wxTextCtrl>(d, CInterpexExportDlg::kIdAzimuth)->SetValue("45.5");
        Control<wxTextCtrl>(d, CInterpexExportDlg::kIdClient)->SetValue("Client Co");
        test::PressButton(d, wxID_OK);
    });
    EXPECT_EQ(dialog->ShowModal(), wxID_OK);
    EXPECT_EQ(messages.requests().size(), 1u);  // a new file needs no question
    EXPECT_DOUBLE_EQ(AppExportFileSettings().g_dInterpexAzimuth, 45.5);
    EXPECT_EQ(AppExportFileSettings().g_strInterpexClient, "Client Co");
    EXPECT_EQ(AppExportFileSettings().g_strInterpexOutputFile, (dir / "new.dat").string());
    dialog->Destroy();
}

// The azimuth the export works out from the lines is shown as the file writes it.
TEST(InterpexExportDlg, ShowsTheAzimuthToThePlacesTheFileWrites) {
    test::FreshAppState fresh;
    auto* dialog = new CInterpexExportDlg(nullptr);
    // About 1.2e-8 short of 90, so rounding carries it up to 90, and the text must then have no
    // decimal point or trailing zeros.
    dialog->m_params.azimuth = 89.99999998824843;
    dialog->TransferDataToWindow();
    EXPECT_EQ(Control<wxTextCtrl>(*dialog, CInterpexExportDlg::kIdAzimuth)->GetValue(), "90");
    dialog->Destroy();
}

TEST(PseudoOrientDlg, PathOrientationNeedsAReadablePathFile) {
    test::ScriptedMessages messages;
    test::TempDir dir;
    auto* dialog = new CPseudoOrientDlg(nullptr, nullptr);
    dialog->TransferDataToWindow();
    EXPECT_EQ(Control<wxChoice>(*dialog, CPseudoOrientDlg::kIdOrientation)->GetString(0),
              "Along  X  axis");
    EXPECT_FALSE(Control<wxTextCtrl>(*dialog, CPseudoOrientDlg::kIdPath)->IsEnabled());
    // Goes through the event, as the handler is what enables the path field.
    Choose(*dialog, CPseudoOrientDlg::kIdOrientation, CPseudoOrientDlg::kAlongPath);
    EXPECT_TRUE(Control<wxTextCtrl>(*dialog, CPseudoOrientDlg::kIdPath)->IsEnabled());
    Control<wxTextCtrl>(*dialog, CPseudoOrientDlg::kIdPath)
        ->SetValue((dir / "missing.path").string());
    test::PressButton(*dialog, wxID_OK);
    EXPECT_EQ(messages.last(), "Cannot open path file.\n Please correct and try again.");
    // Still 1 after the refused OK, though the test never sets it.
    EXPECT_EQ(dialog->m_bUseAllLines, 1);
    dialog->Destroy();
}

}  // namespace
}  // namespace tarvex
