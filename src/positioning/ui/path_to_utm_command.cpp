/*
 * Adds the path-to-UTM conversion to the main window by installing its dialog and then registering
 * a file utilities menu item whose handler runs the command.
 */
#include "positioning/ui/path_to_utm_command.h"

#include <wx/frame.h>

#include "gui/command_ids.h"
#include "gui/frame_commands.h"
#include "positioning/path_to_utm.h"
#include "positioning/ui/convert_path_to_utm_dlg.h"

namespace tarvex {

void InstallPathToUtmCommand(wxFrame& frame) {
    InstallPathToUtmDialog();
    RegisterFrameCommand(frame,
                         {cmd::kPathToUtm,
                          {EveryWindowItem(slot::kFileUtilities, "Path coordinates->UTM", 5)},
                          [] { RunPathToUtmCommand(); }});
}

}  // namespace tarvex
