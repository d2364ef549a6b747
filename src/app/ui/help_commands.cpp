/*
 * Registers the Help menu's commands on the frame, each with the action that runs it. Default
 * functions fill the unset services first, and the actions then hold their own copies, so they
 * stay usable after the installer returns.
 */
#include "app/ui/help_commands.h"

#include <wx/frame.h>

#include "app/ui/tip_dlg.h"
#include "app/ui/update_check_command.h"
#include "gui/command_ids.h"
#include "gui/frame_commands.h"

namespace tarvex {

void InstallHelpCommands(wxFrame& frame, HelpCommandServices services) {
    wxFrame* parent = &frame;
    // Defaults must be set before the actions below copy services: a copy taken earlier would keep
    // the empty function, and calling that throws.
    if (!services.aboutFacts) services.aboutFacts = MeasureAboutFacts;
    if (!services.manuals) services.manuals = DefaultManualServices;
    // The Tip of the Day item is put at the top of the Help menu when it first opens.
    const auto tips = [parent] {
        CTipDlg dialog(parent);
        dialog.ShowModal();
    };
    RegisterFrameCommand(frame, {cmd::kTipOfTheDay, {}, tips});
    const auto about = [parent, services] {
        // The facts are fetched each time the box opens, not at installation.
        RunAboutBox(parent, services.aboutFacts(),
                    [parent, services] { RunUpdateCheckCommand(parent, services.updateCheck); });
    };
    RegisterFrameCommand(
        frame, {cmd::kAbout, {EveryWindowItem(slot::kHelp, "&About Tarvex...", 4)}, about});
    RegisterFrameCommand(frame, {cmd::kPdfManual,
                                 {EveryWindowItem(slot::kHelp, "PDF manual", 1)},
                                 [services] { OpenManual(Manual::Program, services.manuals()); }});
    RegisterFrameCommand(frame, {cmd::kKvrManual,
                                 {EveryWindowItem(slot::kHelp, "KVR manual", 2)},
                                 [services] { OpenManual(Manual::Kvr, services.manuals()); }});
}

}  // namespace tarvex
