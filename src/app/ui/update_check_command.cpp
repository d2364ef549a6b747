#include "app/ui/update_check_command.h"

#include <wx/frame.h>
#include <wx/utils.h>

#include "app/settings.h"
#include "app/ui/command_ids.h"

namespace tarvex {

UpdateCheckServices DesktopUpdateCheckServices(wxFrame* mainFrame, UpdateCheckServices services) {
    const UpdateCheckServices defaults = DefaultUpdateCheckServices();
    if (!services.isConnected) services.isConnected = defaults.isConnected;
    if (!services.fetch) services.fetch = defaults.fetch;
    if (!services.open) services.open = defaults.open;
    if (!services.waitCursor)
        services.waitCursor = [](bool busy) { busy ? wxBeginBusyCursor() : wxEndBusyCursor(); };
    if (!services.closeMainFrame && mainFrame)
        services.closeMainFrame = [mainFrame] { mainFrame->Close(); };
    return services;
}

void RunUpdateCheckCommand(wxFrame* mainFrame, const UpdateCheckServices& services) {
    OnCheckForUpdates(AppSettings(), DesktopUpdateCheckServices(mainFrame, services));
}

void InstallUpdateCheckCommand(wxFrame& frame, UpdateCheckServices services) {
    frame.Bind(wxEVT_MENU, [&frame, services](wxCommandEvent&) { RunUpdateCheckCommand(&frame, services); },
               cmd::kCheckForUpdates);
}

}  // namespace tarvex
