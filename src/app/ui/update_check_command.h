// Help > "Check for updates..." on the main window, and the user-interface hooks every
// check on the user-interface thread uses (the wait cursor, closing the main window).
#pragma once

#include "app/update/update_check.h"

class wxFrame;

namespace tarvex {

// The services with the wait cursor and, for an accepted manual offer, the normal close of
// the main window (save questions, settings written); unset members get their defaults.
UpdateCheckServices DesktopUpdateCheckServices(wxFrame* mainFrame, UpdateCheckServices services = {});

// The manual check over the main window (the menu command, and the About box's button).
void RunUpdateCheckCommand(wxFrame* mainFrame, const UpdateCheckServices& services = {});

// Binds the command on the frame; tests pass services with a fake fetcher and opener.
void InstallUpdateCheckCommand(wxFrame& frame, UpdateCheckServices services = {});

}  // namespace tarvex
