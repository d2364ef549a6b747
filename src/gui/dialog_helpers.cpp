#include "gui/dialog_helpers.h"

#include <cstdio>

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
