// The progress window of the text imports (column files, "Line #" files). The desktop
// program installs a maker that shows its progress window; without one, and in tests and
// the console program, an import runs with a silent progress.
#pragma once

#include <memory>

#include "platform/progress.h"

namespace tarvex {

using ImportProgressMaker = std::unique_ptr<IProgress> (*)();

// nullptr goes back to the silent progress.
void SetImportProgressMaker(ImportProgressMaker maker);

// A new progress for one import: the installed maker's window, or a silent one when there
// is no maker or its window could not be made.
std::unique_ptr<IProgress> MakeImportProgress();

}  // namespace tarvex
