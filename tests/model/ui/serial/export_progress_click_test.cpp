// A real pointer click on the progress window's Cancel button. It lives apart from the other
// progress window tests because another test's window opened on the shared display could
// take the click: this folder's tests run alone.
#include <functional>

#include <gtest/gtest.h>
#include <wx/gdicmn.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include "model/ui/export_progress_dlg.h"
#include "model/ui/progress_dialog_fixture.h"

namespace tarvex {
namespace {

using test::ProgressDialog;

// Lets wx handle the window's events until `done` holds; false when it did not within ten
// seconds (a pointer move or click that went to another program's window).
bool SettleUntil(CExportProgressDlg& dlg, const std::function<bool()>& done) {
    for (int waited = 0; waited < 10000; waited += 10) {
        dlg.PumpMessages();
        if (done()) return true;
        wxMilliSleep(10);
    }
    return false;
}

TEST_F(ProgressDialog, CancelPressesAreReportedOnce) {
    CExportProgressDlg dlg;
    ASSERT_EQ(dlg.Create(owner), 1);
    auto* cancel = dlg.window()->FindWindow(wxID_CANCEL);
    ASSERT_NE(cancel, nullptr);

    // A real click. GTK's button counts a click only when it has seen the pointer come in,
    // and the X server delivers the click some time after it is sent: each step waits for
    // the event it needs, not for a fixed time, so a loaded machine only makes it slower.
    // Other test programs may share the X server and cover the window, so it is raised, and
    // a click that never arrives is tried again.
    bool inside = false;
    int presses = 0;
    cancel->Bind(wxEVT_ENTER_WINDOW, [&](wxMouseEvent& e) {
        inside = true;
        e.Skip();
    });
    cancel->Bind(wxEVT_LEAVE_WINDOW, [&](wxMouseEvent& e) {
        inside = false;
        e.Skip();
    });
    cancel->Bind(wxEVT_BUTTON, [&](wxCommandEvent& e) {
        ++presses;
        e.Skip();
    });
    wxUIActionSimulator sim;
    int reports = 0;
    for (int attempt = 0; attempt < 3 && presses == 0; ++attempt) {
        dlg.window()->Raise();
        ASSERT_TRUE(SettleUntil(dlg, [&] { return cancel->IsShownOnScreen(); }));
        const wxSize screen = wxGetDisplaySize();
        sim.MouseMove(screen.x - 1, screen.y - 1);  // off the window, so it comes in anew
        SettleUntil(dlg, [&] { return !inside; });
        sim.MouseMove(cancel->GetScreenRect().GetPosition() + cancel->GetSize() / 2);
        if (!SettleUntil(dlg, [&] { return inside; })) continue;
        sim.MouseClick();
        if (SettleUntil(dlg, [&] { return presses > 0; })) reports += dlg.CheckCancel();
    }
    EXPECT_EQ(presses, 1);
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
