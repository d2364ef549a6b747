// File > Utilities > Path coordinates->UTM with the real keyboard: the keys go through the
// display server to whichever window has the focus there, so these tests run alone (the
// folder "serial"); beside other tests' windows, an Escape would close theirs and never
// reach this dialog.
#include <gtest/gtest.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include "gui/command_ids.h"
#include "positioning/ui/convert_path_to_utm_dlg.h"
#include "support/ui/menu_choice.h"
#include "support/ui/program_fixture.h"

namespace tarvex {
namespace {

// Escape cancels: nothing the dialog keeps changes, so the program's own teardown is enough.
class PathToUtmDialog : public test::ProgramFixture {};

wxTextCtrl* Edit(wxDialog& dialog, int id) {
    return static_cast<wxTextCtrl*>(dialog.FindWindow(id));
}

// Escape as the user presses it, on the dialog shown for real: one press closes it, whether the
// keyboard is where the dialog put it (its OK waits for the files, greyed) or in a field the
// user typed into.
TEST_F(PathToUtmDialog, OneEscapeClosesTheDialog) {
    dialogs.Unregister();  // the real modal loop
    const struct {
        const char* what;
        int field;  // 0: where the dialog put the keyboard
        const char* typed;
    } cases[] = {
        {"as it opens", 0, ""},
        {"in the data file field", CConvertPathToUtmDlg::kIdDataFile, ""},
        {"after a path typed as the source", CConvertPathToUtmDlg::kIdSourceFile, "/tmp/in"},
    };
    // The keys go through the display server: on a busy machine they arrive ticks later, so
    // each step waits for the one before to show (up to kPatience ticks) instead of a count
    // of ticks, and one Escape gets all that time to close the dialog.
    constexpr int kPatience = 50;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int ticks = 0, pressedAt = 0;
        bool focusOnDisabled = false, forced = false;
        wxTimer timer;
        timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            CConvertPathToUtmDlg* shown = nullptr;
            for (wxWindow* w : wxTopLevelWindows)
                if (auto* d = dynamic_cast<CConvertPathToUtmDlg*>(w); d && d->IsModal()) shown = d;
            if (!shown) return;
            wxUIActionSimulator keys;
            if (++ticks == 1) {
                if (wxWindow* focus = wxWindow::FindFocus()) focusOnDisabled = !focus->IsEnabled();
                if (c.field) Edit(*shown, c.field)->SetFocus();
                if (*c.typed) keys.Text(c.typed);
            } else if (pressedAt == 0) {
                const bool typedIn = !*c.typed || Edit(*shown, c.field)->GetValue() == c.typed;
                if (!typedIn && ticks < kPatience) return;
                keys.Char(WXK_ESCAPE);
                pressedAt = ticks;
            } else if (ticks - pressedAt > kPatience) {
                forced = true;  // Escape did not close it
                shown->EndModal(wxID_CANCEL);
            }
        });
        timer.Start(200);
        test::ChooseMenuItem(*frame, cmd::kPathToUtm, "Path coordinates->UTM");
        timer.Stop();
        EXPECT_FALSE(focusOnDisabled);
        EXPECT_GT(pressedAt, 0);
        EXPECT_FALSE(forced) << "one Escape left the dialog open";
    }
    dialogs.Register();
}

}  // namespace
}  // namespace tarvex
