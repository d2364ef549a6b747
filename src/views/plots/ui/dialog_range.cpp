/*
 * Reads numbers from edit fields and turns down bad input with a message, putting the user back in
 * the field. The result is written only after the checks in the two ranged readers, so a refused
 * entry leaves the caller's value alone.
 */
#include "views/plots/ui/dialog_range.h"

#include <wx/textctrl.h>

#include <cmath>

#include "platform/message_box.h"
#include "views/plots/ui/field_vert_scale.h"

namespace tarvex {

namespace {

// Returns false in every case, so a reader can pass its result straight on as its own. Selecting
// the text lets the next keystroke replace it.
bool Refuse(wxTextCtrl* edit, const wxString& text) {
    ShowMessage(text.utf8_string(), MsgIcon::Warning);
    edit->SetFocus();
    edit->SelectAll();
    return false;
}

}  // namespace

bool ReadRangedDouble(wxTextCtrl* edit, double low, double high, double& value) {
    double v = 0;
    if (!ParseDialogNumber(edit->GetValue(), v) || v < low || v > high)
        return Refuse(edit, wxString::Format("Please enter a number between %g and %g.", low, high));
    value = v;
    return true;
}

bool ReadDialogDouble(wxTextCtrl* edit, double& value) {
    return ParseDialogNumber(edit->GetValue(), value) || Refuse(edit, "Please enter a number.");
}

bool ReadRangedInt(wxTextCtrl* edit, int low, int high, int& value) {
    double v = 0;
    // 3.0 is accepted as 3 and 3.5 is refused. The range test also keeps the cast below within
    // int.
    if (!ParseDialogNumber(edit->GetValue(), v) || v != std::floor(v) || v < low || v > high)
        return Refuse(edit, wxString::Format("Please enter an integer between %d and %d.", low, high));
    value = static_cast<int>(v);
    return true;
}

wxString DialogNumberText(double value) { return wxString::FromCDouble(value, 6); }

}  // namespace tarvex
