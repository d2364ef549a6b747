#include "instruments/ui/button_closed_dialog.h"

#include <wx/button.h>
#include <wx/dialog.h>

namespace tarvex {

void CloseOnlyByButton(wxDialog& dialog, wxButton& ok) {
    dialog.SetEscapeId(wxID_NONE);
    dialog.SetAffirmativeId(wxID_NONE);
    ok.SetDefault();
    // Return presses OK wherever the focus is (the survey type list would otherwise take
    // it); Escape has no Cancel to press and does nothing.
    dialog.Bind(wxEVT_CHAR_HOOK, [&ok](wxKeyEvent& event) {
        const int key = event.GetKeyCode();
        if (key == WXK_RETURN || key == WXK_NUMPAD_ENTER) {
            wxCommandEvent press(wxEVT_BUTTON, ok.GetId());
            press.SetEventObject(&ok);
            ok.ProcessWindowEvent(press);
            return;
        }
        if (key == WXK_ESCAPE) return;
        event.Skip();
    });
    dialog.Bind(wxEVT_CLOSE_WINDOW, [](wxCloseEvent& event) { event.Veto(); });
}

}  // namespace tarvex
