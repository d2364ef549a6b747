/*
 * Reads one coordinate from a text control, writing to the caller's variable only on success and
 * otherwise warning the user.
 */
#include "positioning/ui/lat_lon_field.h"

#include <optional>

#include <wx/textctrl.h>

#include "gui/dialog_range.h"
#include "platform/message_box.h"
#include "positioning/utm_setup.h"

namespace tarvex {

bool ReadLatLonField(wxTextCtrl* field, char negativeLetter, double& degrees) {
    const std::optional<double> read =
        ParseLatLonText(field->GetValue().utf8_string(), negativeLetter);
    if (read) {
        degrees = *read;
        return true;
    }
    ShowMessage(LatLonFieldWants(FieldLabel(field).utf8_string(), negativeLetter),
                MsgIcon::Warning);
    field->SetFocus();
    // Selecting the whole text lets the next keystroke replace the refused entry.
    field->SelectAll();
    return false;
}

}  // namespace tarvex
