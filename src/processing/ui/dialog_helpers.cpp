/*
 * Closes the processing dialogs and moves numbers between their text fields and doubles. The three
 * field readers all go through ParseNumberField, which trims the text with FieldText and leaves
 * the caller's value alone on failure, so a dialog can pass a live setting directly. They differ
 * in the message they show and in whether they hold a field to give the focus back to.
 */
#include "processing/ui/dialog_helpers.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <wx/textctrl.h>

#include "platform/message_box.h"

namespace tarvex {

void FinishDialog(wxDialog& dialog, int code) {
    if (dialog.IsModal()) {
        dialog.EndModal(code);
    } else {
        dialog.SetReturnCode(code);
        dialog.Hide();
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

namespace {

bool ParseNumberField(const wxString& text, double& value) {
    const std::string field = FieldText(text);
    const char* begin = field.c_str();
    char* end = nullptr;
    // strtod sets errno on overflow but does not clear it on success, so a stale ERANGE would
    // reject a good number.
    errno = 0;
    const double parsed = std::strtod(begin, &end);
    // An empty field leaves end at begin, "12abc" stops at the 'a', and "1e999" sets ERANGE. "inf"
    // and "nan" parse without an error, so isfinite has to reject them.
    if (end == begin || *end != '\0' || errno == ERANGE || !std::isfinite(parsed)) return false;
    value = parsed;
    return true;
}

}  // namespace

bool ReadNumberField(const wxString& text, double& value) {
    if (ParseNumberField(text, value)) return true;
    ShowMessage("Please enter a number.", MsgIcon::Stop);
    return false;
}

bool ReadNumberField(wxTextCtrl* field, const char* name, double& value) {
    if (ParseNumberField(field->GetValue(), value)) return true;
    ShowMessage(std::string("\"") + name + "\" must be a number.", MsgIcon::Stop);
    field->SetFocus();
    field->SelectAll();
    return false;
}

bool ReadRangedNumberField(wxTextCtrl* field, const char* name, FieldRange range, double& value) {
    double v = 0;
    // With low 0 and high 10, an entry of 0 passes when aboveLow is false and fails when it is
    // true; 10 passes either way.
    if (ParseNumberField(field->GetValue(), v) && (range.aboveLow ? v > range.low : v >= range.low) &&
        v <= range.high) {
        value = v;
        return true;
    }
    char text[300];
    std::snprintf(text, sizeof text,
                  range.aboveLow ? "\"%s\" must be a number above %g and at most %g."
                                 : "\"%s\" must be a number from %g to %g.",
                  name, range.low, range.high);
    ShowMessage(text, MsgIcon::Warning);
    field->SetFocus();
    field->SelectAll();
    return false;
}

}  // namespace tarvex
