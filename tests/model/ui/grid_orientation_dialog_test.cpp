/*
 * Tests the grid orientation dialog: which values it accepts, how it may be closed, and whether
 * its pictures agree with the orientation codes. Simple checks call PrepareToShow and work on the
 * controls without showing the window. Checks that need layout, focus or a real close go through
 * RunModal, which feeds steps into the modal loop from a timer. Values travel from the dialog's
 * members to its controls and come back only when the input is accepted.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/radiobut.h>
#include <wx/statbmp.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include "model/ui/grid_setting_dialog.h"
#include "model/ui/orientation_picture.h"
#include "support/build_paths.h"
#include "support/scripted_messages.h"

namespace tarvex::test {
namespace {

// Gives valid values throughout, so a refusal in a test comes from the one field that test
// changes.
void Fill(CGridSetting& dlg) {
    dlg.m_nOrientation = 0;
    dlg.m_dLineSpacing = 5.0;
    dlg.m_dMarkSpacing = 20.0;
    dlg.m_dXOrigin = 0.0;
    dlg.m_dYOrigin = 0.0;
}

// Calls the handler directly, which also works on a disabled button. The Cancel test relies on
// this to show that the handler itself refuses.
void Click(wxWindow* button) {
    wxCommandEvent event(wxEVT_BUTTON, button->GetId());
    event.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(event);
}

// Runs the steps one after another inside the dialog's modal loop, each a little after the
// one before, so the window has been shown and laid out when they look at it. A dialog the
// steps left open is ended with wxID_ABORT, so a failing test cannot hang.
int RunModal(CGridSetting& dlg, std::vector<std::function<void()>> steps) {
    // The timer and the step counter are locals captured by reference. That holds because
    // ShowModal does not return until the dialog has ended.
    wxTimer timer;
    size_t next = 0;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (!dlg.IsModal()) return;
        // Reached when the last step has run and the dialog is still open. With two steps, they
        // run at about 300 and 450 ms and the abort comes at about 600 ms.
        if (next == steps.size()) {
            dlg.EndModal(wxID_ABORT);
            return;
        }
        steps[next++]();
        // The timer is started again only while the dialog is open, so a step that closes it also
        // ends the chain.
        if (dlg.IsModal()) timer.StartOnce(150);
    });
    timer.StartOnce(300);
    return dlg.ShowModal();
}

TEST(GridOrientationDialog, CancelOnlyWhenTheCallerAllowsIt) {
    CGridSetting dlg(nullptr);
    Fill(dlg);
    dlg.PrepareToShow();
    EXPECT_FALSE(dlg.CancelButton()->IsEnabled());
    Click(dlg.CancelButton());
    EXPECT_NE(dlg.GetReturnCode(), wxID_CANCEL);
    wxCloseEvent close(wxEVT_CLOSE_WINDOW);
    // wxCloseEvent reports a veto only if vetoing was allowed, so without this GetVeto would
    // return false whatever the dialog did.
    close.SetCanVeto(true);
    dlg.GetEventHandler()->ProcessEvent(close);
    EXPECT_TRUE(close.GetVeto()) << "the window's close box must not cancel either";

    dlg.m_bCancelAllowed = 1;
    // Has to be called again, because the button takes up the changed m_bCancelAllowed only here.
    dlg.PrepareToShow();
    EXPECT_TRUE(dlg.CancelButton()->IsEnabled());
    EXPECT_EQ(dlg.GetTitle(), "Grid Orientation");
    EXPECT_EQ(dlg.FindWindow(CGridSetting::kOkId)->GetLabel(), "OK");
    EXPECT_EQ(dlg.CancelButton()->GetLabel(), "CANCEL");
}

TEST(GridOrientationDialog, RefusesAMarkSpacingOfZeroAndAcceptsTheLimits) {
    ScriptedMessages messages;
    CGridSetting dlg(nullptr);
    Fill(dlg);
    bool stayedOpen = false;
    wxWindow* focusAfterRefusal = nullptr;
    // Set in the first step and used in the second and after the dialog has ended, so it lives
    // outside both lambdas.
    wxTextCtrl* mark = nullptr;
    const int result =
        RunModal(dlg, {
                          [&] {
                              mark = dlg.Edit(CGridSetting::kMarkSpacingId);
                              mark->SetValue("0");
                              Click(dlg.FindWindow(CGridSetting::kOkId));
                              stayedOpen = dlg.IsModal();
                              focusAfterRefusal = wxWindow::FindFocus();
                          },
                          [&] {
                              // Both limits are inclusive: 0.01 is the smallest value accepted and
                              // 100000 the largest.
                              mark->SetValue("0.01");
                              dlg.Edit(CGridSetting::kLineSpacingId)->SetValue("100000");
                              Click(dlg.FindWindow(CGridSetting::kOkId));
                          },
                      });
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(messages.texts(),
              std::vector<std::string>{"\"Mark spacing\" must be a number from 0.01 to 100000."});
    // FindFocus returns null when no window of the program has the focus, as can happen on a
    // display without a window manager. The check is made only when there is an answer.
    if (focusAfterRefusal) {
        EXPECT_EQ(focusAfterRefusal, mark);
    }
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(dlg.m_dMarkSpacing, 0.01);
    EXPECT_EQ(dlg.m_dLineSpacing, 100000.0);
}

TEST(GridOrientationDialog, RefusesNonNumbersAndFarOrigins) {
    ScriptedMessages messages;
    CGridSetting dlg(nullptr);
    Fill(dlg);
    dlg.PrepareToShow();
    // Text that starts with a number is refused as a whole and not read as 12.
    dlg.Edit(CGridSetting::kXOriginId)->SetValue("12 m");
    EXPECT_FALSE(dlg.TransferDataFromWindow());
    dlg.Edit(CGridSetting::kXOriginId)->SetValue("-2000000");
    EXPECT_FALSE(dlg.TransferDataFromWindow());
    EXPECT_EQ(messages.texts(),
              (std::vector<std::string>{"\"X\" must be a number from -1000000 to 1000000.",
                                        "\"X\" must be a number from -1000000 to 1000000."}));
    EXPECT_EQ(dlg.m_dXOrigin, 0.0) << "nothing is taken from a refused dialog";
}

TEST(GridOrientationDialog, TheButtonUnderPicture198ReturnsCode5) {
    CGridSetting dlg(nullptr);
    Fill(dlg);
    // Runs modally because the rectangles mean something only after layout. A failed ASSERT leaves
    // just the lambda, the dialog is then aborted, and the wxID_OK check below fails too.
    const int result = RunModal(dlg, {[&] {
                                    wxWindow* picture = dlg.FindWindow(198);
                                    ASSERT_NE(picture, nullptr);
                                    const wxRect p = picture->GetRect();
                                    wxRadioButton* under = nullptr;
                                    for (int code = 0; code < 16; ++code) {
                                        wxRadioButton* b = dlg.OrientationButton(code);
                                        const wxRect r = b->GetRect();
                                        const int centre = r.x + r.width / 2;
                                        // A button counts as under the picture if its centre lies
                                        // within the picture's width and its top is less than 20
                                        // px below the picture's bottom edge. For a picture from x
                                        // 100 to 138, a button centred at 119 matches and one
                                        // centred at 160 does not.
                                        if (centre >= p.x && centre < p.GetRight() &&
                                            r.y >= p.GetBottom() && r.y - p.GetBottom() < 20)
                                            under = b;
                                    }
                                    ASSERT_NE(under, nullptr);
                                    under->SetValue(true);
                                    Click(dlg.FindWindow(CGridSetting::kOkId));
                                }});
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(dlg.m_nOrientation, 5);
}

TEST(GridOrientationDialog, ShowsTheOrientationItWasGiven) {
    CGridSetting dlg(nullptr);
    Fill(dlg);
    dlg.m_nOrientation = 13;
    dlg.PrepareToShow();
    EXPECT_TRUE(dlg.OrientationButton(13)->GetValue());
    EXPECT_EQ(dlg.Edit(CGridSetting::kMarkSpacingId)->GetValue(), "20");
    dlg.m_nOrientation = 42;  // laid out as code 1, so shown as code 1
    dlg.PrepareToShow();
    EXPECT_TRUE(dlg.OrientationButton(1)->GetValue());
    // Reading the controls back stores the code of the button shown, so the 42 is replaced by 1
    // and does not survive in the member.
    EXPECT_TRUE(dlg.TransferDataFromWindow());
    EXPECT_EQ(dlg.m_nOrientation, 1);
}

TEST(GridOrientationDialog, EnterInAnEditDoesNotCloseTheDialog) {
    CGridSetting dlg(nullptr);
    Fill(dlg);
    bool openAfterEnter = false;
    const int result = RunModal(
        dlg, {
                 [&] {
                     EXPECT_EQ(dlg.GetDefaultItem(), nullptr) << "no button is pressed by Enter";
                     wxTextCtrl* edit = dlg.Edit(CGridSetting::kLineSpacingId);
                     edit->SetFocus();
                     // A real Enter key produces these events one after another, but a synthetic
                     // event does not lead to the next, so each is sent by hand. The first goes to
                     // the dialog, where a default button or a close on Enter would be triggered.
                     for (wxEventType type : {wxEVT_CHAR_HOOK, wxEVT_KEY_DOWN, wxEVT_CHAR}) {
                         wxKeyEvent key(type);
                         key.m_keyCode = WXK_RETURN;
                         key.SetEventObject(edit);
                         wxWindow* target =
                             type == wxEVT_CHAR_HOOK ? static_cast<wxWindow*>(&dlg) : edit;
                         target->GetEventHandler()->ProcessEvent(key);
                     }
                 },
                 [&] {
                     // Checked a step later, so that a close which was only queued by the key
                     // would have taken effect by now.
                     openAfterEnter = dlg.IsModal();
                     Click(dlg.FindWindow(CGridSetting::kOkId));
                 },
             });
    EXPECT_TRUE(openAfterEnter);
    EXPECT_EQ(result, wxID_OK);
}

TEST(GridOrientationDialog, PicturesShowARedDotWhereTheFirstLineStarts) {
    for (const TOrientationChoice& c : OrientationChoices()) {
        const wxImage image = DrawOrientationPicture(c).ConvertToImage();
        ASSERT_EQ(image.GetWidth(), 39);
        // Sums the coordinates of the red pixels so that their average gives the centre of the
        // dot. The loose thresholds also accept shades that are not pure red.
        int redX = 0, redY = 0, red = 0;
        for (int y = 0; y < 39; ++y)
            for (int x = 0; x < 39; ++x)
                if (image.GetRed(x, y) > 200 && image.GetGreen(x, y) < 80 &&
                    image.GetBlue(x, y) < 80) {
                    redX += x;
                    redY += y;
                    ++red;
                }
        // Stops before the divisions below when no red was found, and keeps a few stray pixels
        // from passing as a dot.
        ASSERT_GT(red, 4) << "code " << c.nCode;
        // Column and row 19 are the middle of 0 to 38. An average of 8 in x and 30 in y is left
        // and not upper, so LowerLeft.
        const bool left = redX / red < 19, upper = redY / red < 19;
        const EGridCorner corner =
            left ? (upper ? EGridCorner::UpperLeft : EGridCorner::LowerLeft)
                 : (upper ? EGridCorner::UpperRight : EGridCorner::LowerRight);
        EXPECT_EQ(corner, c.eStart) << "code " << c.nCode;
    }
}

TEST(GridOrientationDialog, SavesAScreenshot) {
    CGridSetting dlg(nullptr);
    Fill(dlg);
    // The last step closes the dialog with Cancel, which works only when it is allowed.
    dlg.m_bCancelAllowed = 1;
    const wxFileName shot(wxString(tarvex::test::BinFolder().string()) +
                          "/../screens/grid_orientation.png");
    wxFileName::Mkdir(shot.GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    bool saved = false;
    RunModal(dlg, {
                      [&] { dlg.Raise(); },
                      [&] {
                          const wxRect rect = dlg.GetScreenRect();
                          wxBitmap bitmap(rect.width, rect.height);
                          {
                              wxScreenDC screen;
                              wxMemoryDC memory(bitmap);
                              memory.Blit(0, 0, rect.width, rect.height, &screen, rect.x, rect.y);
                          }
                          // The inner block has ended by now, so the memory DC has let go of the
                          // bitmap before it is saved.
                          saved = bitmap.SaveFile(shot.GetFullPath(), wxBITMAP_TYPE_PNG);
                          Click(dlg.CancelButton());
                      },
                  });
    EXPECT_TRUE(saved);
    EXPECT_TRUE(shot.FileExists());
    // An existing file is not enough: one with next to no content has to fail too.
    EXPECT_GT(shot.GetSize().ToULong(), 1000u);
}

}  // namespace
}  // namespace tarvex::test
