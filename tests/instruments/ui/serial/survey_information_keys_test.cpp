// The survey questions asked while a station file opens, answered with the real keyboard:
// Return presses OK, Escape (there is no Cancel) leaves the question open. The X server gets
// the keys, so these tests run alone.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include "instruments/ui/serial_channel_dialogs.h"
#include "instruments/ui/t410_dialogs.h"
#include "support/ui/flush_windows.h"

namespace tarvex {
namespace {

struct Question {
    std::string title;
    std::function<wxDialog*()> make;
};

// Shows the dialog modal and, once it is on screen, types `keys` into it one at a time;
// a dialog still open ten seconds later is ended with wxID_ABORT. Returns ShowModal's result.
int TypeInto(wxDialog& dialog, const std::vector<int>& keys) {
    wxUIActionSimulator sim;
    std::size_t next = 0;
    bool pointed = false;
    int waited = 0;
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        waited += 100;
        if (!dialog.IsModal()) return;
        if (waited >= 10000) {
            dialog.EndModal(wxID_ABORT);
            return;
        }
        if (!dialog.IsShownOnScreen()) {
            timer.StartOnce(100);
            return;
        }
        if (!pointed) {
            // Without a window manager the keys go to the window under the pointer.
            sim.MouseMove(dialog.GetScreenRect().GetPosition() + wxPoint(5, 5));
            pointed = true;
        } else if (next < keys.size()) {
            sim.Char(keys[next++]);
        }
        timer.StartOnce(300);
    });
    timer.StartOnce(300);
    return dialog.ShowModal();
}

std::vector<Question> Questions() {
    return {
        {"410 Survey Information ",
         [] {
             auto* d = new C410InfoAsk(nullptr);
             d->m_nYear = 2004;
             d->m_nSurveyType = 1;
             return d;
         }},
        {"430 Survey Information", [] { return new C430InfoAsk(nullptr); }},
    };
}

TEST(SurveyInformationKeys, ReturnPressesOkAndEscapeLeavesTheQuestionOpen) {
    for (const Question& q : Questions()) {
        SCOPED_TRACE(q.title);
        std::unique_ptr<wxDialog> dialog(q.make());
        ASSERT_EQ(dialog->GetTitle(), q.title);
        auto* ok = dynamic_cast<wxButton*>(dialog->GetDefaultItem());
        EXPECT_TRUE(ok && ok->GetLabel() == "OK") << "OK is not the default button";
        // Escape first: still asked; then Return answers it with OK.
        EXPECT_EQ(TypeInto(*dialog, {WXK_ESCAPE, WXK_RETURN}), wxID_OK);
        test::LetTheDisplayCatchUp(100);
    }
}

}  // namespace
}  // namespace tarvex
