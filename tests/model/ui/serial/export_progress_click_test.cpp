// A real pointer click on the progress window's Cancel button. It lives apart from the other
// progress window tests because another test's window opened on the shared display could
// take the click: this folder's tests run alone.
#include "model/ui/export_progress_dlg.h"
#include "model/ui/progress_dialog_fixture.h"

#include <gtest/gtest.h>
#include <wx/uiaction.h>

namespace tarvex {
namespace {

using test::ProgressDialog;
using test::Settle;

TEST_F(ProgressDialog, CancelPressesAreReportedOnce) {
    CExportProgressDlg dlg;
    ASSERT_EQ(dlg.Create(owner), 1);
    auto* cancel = dlg.window()->FindWindow(wxID_CANCEL);
    ASSERT_NE(cancel, nullptr);

    // A real click. Other test programs may share the X server and cover the window, so it
    // is raised before each try.
    wxUIActionSimulator sim;
    int reports = 0;
    for (int attempt = 0; attempt < 5 && reports == 0; ++attempt) {
        dlg.window()->Raise();
        Settle(dlg, 200);
        sim.MouseMove(cancel->GetScreenRect().GetPosition() + cancel->GetSize() / 2);
        Settle(dlg, 100);
        sim.MouseClick();
        Settle(dlg, 200);
        reports += dlg.CheckCancel();
    }
    EXPECT_EQ(reports, 1);
    EXPECT_FALSE(dlg.CheckCancel());
    EXPECT_TRUE(dlg.window()->IsShown());  // Cancel only raises the flag

    // Two presses before the work looks: one report.
    for (int i = 0; i < 2; ++i) {
        wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
        click.SetEventObject(cancel);
        cancel->GetEventHandler()->ProcessEvent(click);
    }
    EXPECT_TRUE(dlg.CheckCancel());
    EXPECT_FALSE(dlg.CheckCancel());

    // The close box and Escape raise the same flag and leave the window open.
    dlg.window()->Close();
    EXPECT_TRUE(dlg.CheckCancel());
    EXPECT_TRUE(dlg.window()->IsShown());
    wxKeyEvent escape(wxEVT_CHAR_HOOK);
    escape.m_keyCode = WXK_ESCAPE;
    dlg.window()->GetEventHandler()->ProcessEvent(escape);
    EXPECT_TRUE(dlg.CheckCancel());
    wxKeyEvent enter(wxEVT_CHAR_HOOK);
    enter.m_keyCode = WXK_RETURN;
    dlg.window()->GetEventHandler()->ProcessEvent(enter);
    EXPECT_FALSE(dlg.CheckCancel());
    EXPECT_TRUE(dlg.window()->IsShown());
}

}  // namespace
}  // namespace tarvex
