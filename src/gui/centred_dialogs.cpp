#include "gui/centred_dialogs.h"

#include <wx/dialog.h>

namespace tarvex {

void PlaceOverParent(wxDialog& dialog, int width) {
    const wxSize size = dialog.GetSize();
    if (width != wxDefaultCoord && width != size.GetWidth())
        dialog.SetSize(wxDefaultCoord, wxDefaultCoord, width, size.GetHeight(),
                       wxSIZE_USE_EXISTING);
    dialog.CentreOnParent();
}

bool CentreUnplacedDialog(wxDialog& dialog) {
    const wxWindow* parent = dialog.GetParent();
    if (!parent || !parent->IsShownOnScreen()) return false;
    // A dialog the program placed keeps its place; one never placed stands at the origin.
    const wxPoint at = dialog.GetPosition();
    if (at != wxPoint(0, 0) && at != wxDefaultPosition) return false;
    PlaceOverParent(dialog);
    return true;
}

}  // namespace tarvex
