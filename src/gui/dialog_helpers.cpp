#include "gui/dialog_helpers.h"

#include <cstdio>

#include <wx/button.h>

namespace tarvex {

void FinishDialog(wxDialog& dialog, int code) {
    if (dialog.IsModal()) {
        dialog.EndModal(code);
    } else {
        dialog.SetReturnCode(code);
        dialog.Hide();
    }
}

bool ShowModalUntil(wxDialog& dialog, int code) {
    for (;;) {
        const int rc = dialog.ShowModal();
        if (rc == code) return true;
        if (rc == wxID_CANCEL) return false;
    }
}

void CancelOnEscape(wxDialog& dialog) {
    dialog.SetEscapeId(wxID_CANCEL);
    dialog.Bind(wxEVT_CHAR_HOOK, [&dialog](wxKeyEvent& event) {
        event.Skip();  // other keys, and a Cancel button the toolkit presses
        if (event.GetKeyCode() != WXK_ESCAPE || event.GetModifiers() != wxMOD_NONE) return;
        if (dynamic_cast<wxButton*>(dialog.FindWindow(wxID_CANCEL))) return;
        event.Skip(false);
        FinishDialog(dialog, wxID_CANCEL);
    });
}

std::string FieldText(const wxString& text) {
    wxString trimmed(text);
    trimmed.Trim(true).Trim(false);
    return std::string(trimmed.utf8_str());
}

wxString NumberText(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.15g", value);
    return wxString::FromUTF8(text);
}

}  // namespace tarvex
