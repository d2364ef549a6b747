// Help > "Check for updates..." on the main window, the start-up check, and the
// user-interface hooks of every check shown to the user (the wait cursor, closing the main
// window). Both checks run their network half off the user-interface thread, so a slow or
// silent server never holds a window up; their answer comes back to the user-interface
// thread through the application's event queue.
#pragma once

#include "app/update/update_check.h"

class wxFrame;

namespace tarvex {

// The services with, for a taken offer, the normal close of the main window (save
// questions, settings written); unset members get their defaults.
UpdateCheckServices DesktopUpdateCheckServices(wxFrame* mainFrame,
                                               UpdateCheckServices services = {});

// The manual check over the main window (the menu command, and the About box's button).
// A second request while one is at work waits for that one's answer.
void RunUpdateCheckCommand(wxFrame* mainFrame, const UpdateCheckServices& services = {});

// The start-up check, started once the main window shows.
void StartStartupUpdateCheck(wxFrame* mainFrame, const UpdateCheckServices& services = {});

// Whether a check started above is at work or its answer is still to be shown.
bool UpdateCheckAtWork();
// Cancels the checks at work, waits for their threads and drops their answers (at exit).
void StopUpdateChecks();

// Binds the command on the frame; tests pass services with a fake fetcher and opener.
void InstallUpdateCheckCommand(wxFrame& frame, UpdateCheckServices services = {});

}  // namespace tarvex
