// A modal dialog the program did not place opens over its parent's middle, as its parent
// stands on the screen now. The toolkit centres such a dialog from the parent's last
// laid-out size, which lags behind a window manager that has just maximised the parent while
// the program was busy (a file opened from the command line asks its question straight
// after the main window comes up): the question then stood in the screen's corner.
#pragma once

#include <wx/defs.h>

class wxDialog;

namespace tarvex {

// Places the dialog over its parent's middle, as the parent stands on the screen now, at
// `width` (its height kept; wxDefaultCoord keeps its width too). The one step both a dialog
// opening unplaced and one widened for its title take.
void PlaceOverParent(wxDialog& dialog, int width = wxDefaultCoord);

// Centres the dialog on its parent's place on the screen, where both exist and the dialog
// has not been given a place of its own; says whether it did. Called as the dialog is about
// to show.
bool CentreUnplacedDialog(wxDialog& dialog);

}  // namespace tarvex
