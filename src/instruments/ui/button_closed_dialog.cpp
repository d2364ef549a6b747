#include "instruments/ui/button_closed_dialog.h"

#include <wx/dialog.h>

namespace tarvex {

void CloseOnlyByButton(wxDialog& dialog) {
    dialog.SetEscapeId(wxID_NONE);
    dialog.SetAffirmativeId(wxID_NONE);
    dialog.Bind(wxEVT_CHAR_HOOK, [](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_ESCAPE || event.GetKeyCode() == WXK_RETURN ||
            event.GetKeyCode() == WXK_NUMPAD_ENTER)
            return;
        event.Skip();
    });
    dialog.Bind(wxEVT_CLOSE_WINDOW, [](wxCloseEvent& event) { event.Veto(); });
}

}  // namespace tarvex
