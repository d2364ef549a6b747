#include "import/ui/dialog_fields.h"

#include <wx/textctrl.h>

namespace tarvex {

void SetFieldText(wxWindow* dialog, int id, const wxString& text) {
    static_cast<wxTextCtrl*>(dialog->FindWindow(id))->ChangeValue(text);
}

wxString FieldValue(wxWindow* dialog, int id) {
    return static_cast<wxTextCtrl*>(dialog->FindWindow(id))->GetValue();
}

}  // namespace tarvex
