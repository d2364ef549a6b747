/*
 * Moves text between callers and a dialog's text controls, found by window id, and checks typed
 * integers against a range.
 */
#include "import/ui/dialog_fields.h"

#include <wx/textctrl.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/message_box.h"
#include "gui/dialog_helpers.h"

namespace tarvex {

void SetFieldText(wxWindow* dialog, int id, const wxString& text) {
    static_cast<wxTextCtrl*>(dialog->FindWindow(id))->ChangeValue(text);
}

wxString FieldValue(wxWindow* dialog, int id) {
    return static_cast<wxTextCtrl*>(dialog->FindWindow(id))->GetValue();
}

// Writes value only on success; on refusal the caller's old value stays and the user has already
// been told the range. With low 1 and high 10, "12" fails the range test and "3x" the test for
// leftover characters.
bool ReadIntegerField(wxWindow* dialog, int id, int low, int high, int& value) {
    const std::string field = FieldText(FieldValue(dialog, id));
    char* end = nullptr;
    errno = 0;
    const long parsed = std::strtol(field.c_str(), &end, 10);
    if (field.empty() || *end != '\0' || errno == ERANGE || parsed < low || parsed > high) {
        ShowMessage("Please enter an integer between " + std::to_string(low) + " and " +
                        std::to_string(high) + ".",
                    MsgIcon::Stop);
        return false;
    }
    value = static_cast<int>(parsed);
    return true;
}

}  // namespace tarvex
