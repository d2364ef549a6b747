// The Help menu's own commands on the main window: "Ti&p of the Day...", "&About
// Tarvex..." (also the toolbar's About button), "PDF manual" (also "&Index") and "KVR
// manual". Document windows send the same commands up to it.
#pragma once

#include <functional>

#include "app/manuals.h"
#include "app/ui/about_dlg.h"
#include "app/update/update_check.h"

class wxFrame;

namespace tarvex {

// What the commands measure and start; unset members are the program's own.
struct HelpCommandServices {
    UpdateCheckServices updateCheck;  // the About box's "Check for updates now !"
    std::function<AboutFacts()> aboutFacts;
    std::function<ManualServices()> manuals;
};

void InstallHelpCommands(wxFrame& frame, HelpCommandServices services = {});

}  // namespace tarvex
