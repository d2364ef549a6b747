#include "positioning/ui/path_to_utm_command.h"

#include <wx/window.h>

#include "gui/command_ids.h"
#include "positioning/path_to_utm.h"
#include "positioning/ui/convert_path_to_utm_dlg.h"

namespace tarvex {

void InstallPathToUtmCommand(wxWindow& frame) {
    InstallPathToUtmDialog();
    frame.Bind(wxEVT_MENU, [](wxCommandEvent&) { RunPathToUtmCommand(); }, cmd::kPathToUtm);
}

}  // namespace tarvex
