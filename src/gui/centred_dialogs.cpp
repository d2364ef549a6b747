#include "gui/centred_dialogs.h"

#include <wx/dialog.h>

namespace tarvex {

bool CentreUnplacedDialog(wxDialog& dialog) {
    const wxWindow* parent = dialog.GetParent();
    if (!parent || !parent->IsShownOnScreen()) return false;
    // A dialog the program placed keeps its place; one never placed stands at the origin.
    const wxPoint at = dialog.GetPosition();
    if (at != wxPoint(0, 0) && at != wxDefaultPosition) return false;
    dialog.CentreOnParent();
    return true;
}

}  // namespace tarvex
