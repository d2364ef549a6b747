// The keys in dialogs as they open: a control has the keyboard focus, so Escape and typing
// work without a click first, and Return in a field of a number dialog presses OK.
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "import/ui/surfer_import_dlg.h"
#include "support/ui/flush_windows.h"
#include "views/plots/ui/set_freq_dlg.h"
#include "views/plots/ui/set_grids_dlg.h"

namespace tarvex {
namespace {

// Shows the dialog as ShowModal would (its data, then on screen) and lets it settle.
void ShowSettled(wxDialog& dialog) {
    dialog.InitDialog();
    dialog.Show();
    for (int i = 0; i < 100 && !dialog.IsShownOnScreen(); ++i) {
        wxYield();
        wxMilliSleep(10);
    }
    for (int i = 0; i < 5; ++i) wxYield();
}

// "Data file definition" opens with its OK greyed (no channel chosen yet): the focus is on a
// control the keys can work, never on the greyed button or nowhere.
TEST(DialogKeys, DataFileDefinitionOpensWithAControlFocused) {
    auto* dialog = new CSurferImportDlg(nullptr);
    dialog->m_strFileName = "/data/survey.dat";
    dialog->m_astrColumns = {"1:  X", "2:  Y", "3:  MAG"};
    ShowSettled(*dialog);
    ASSERT_FALSE(dialog->FindWindow(wxID_OK)->IsEnabled());
    wxWindow* focus = wxWindow::FindFocus();
    ASSERT_NE(focus, nullptr) << "no control has the keys";
    EXPECT_EQ(wxGetTopLevelParent(focus), dialog);
    EXPECT_TRUE(focus->IsEnabled()) << focus->GetName();
    auto* field = dynamic_cast<wxTextCtrl*>(focus);
    EXPECT_TRUE(!field || field->IsEditable()) << "the focus is on the read-only file name";
    test::DestroyAndFlush(dialog);
}

// Return in a field presses the default button: OK.
TEST(DialogKeys, OkIsTheDefaultButtonSoReturnInAFieldPressesIt) {
    const struct {
        const char* name;
        std::function<wxDialog*()> open;
    } cases[] = {
        {"Set Grids", [] { return new CSetGrids(nullptr); }},
        {"Set frequency range", [] { return new CSetFreqDlg(nullptr); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        wxDialog* dialog = c.open();
        wxWindow* ok = dialog->FindWindow(wxID_OK);
        ASSERT_NE(ok, nullptr);
        EXPECT_EQ(dialog->GetDefaultItem(), ok);
        test::DestroyAndFlush(dialog);
    }
}

}  // namespace
}  // namespace tarvex
