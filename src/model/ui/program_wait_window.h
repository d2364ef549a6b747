// The window the user waits in while an outside program runs (a transfer tool, an old-data
// converter): the program's progress window, shown at once over the top window, its Cancel
// ending the program.
#pragma once

#include <memory>

#include "platform/progress.h"

namespace tarvex {

std::unique_ptr<IProgress> MakeProgramWaitWindow();

// Installs the window above as the wait window of every outside program the user waits for.
void InstallProgramWaitWindow();

}  // namespace tarvex
