#include "app/ui/help_commands.h"

#include <wx/frame.h>

#include "gui/command_ids.h"
#include "app/ui/tip_dlg.h"
#include "app/ui/update_check_command.h"

namespace tarvex {

void InstallHelpCommands(wxFrame& frame, HelpCommandServices services) {
    wxFrame* parent = &frame;
    if (!services.aboutFacts) services.aboutFacts = MeasureAboutFacts;
    if (!services.manuals) services.manuals = DefaultManualServices;
    frame.Bind(wxEVT_MENU, [parent](wxCommandEvent&) {
        CTipDlg dialog(parent);
        dialog.ShowModal();
    }, cmd::kTipOfTheDay);
    frame.Bind(wxEVT_MENU, [parent, services](wxCommandEvent&) {
        RunAboutBox(parent, services.aboutFacts(),
                    [parent, services] { RunUpdateCheckCommand(parent, services.updateCheck); });
    }, cmd::kAbout);
    frame.Bind(wxEVT_MENU, [services](wxCommandEvent&) { OpenManual(Manual::Program, services.manuals()); },
               cmd::kPdfManual);
    frame.Bind(wxEVT_MENU, [services](wxCommandEvent&) { OpenManual(Manual::Kvr, services.manuals()); },
               cmd::kKvrManual);
}

}  // namespace tarvex
