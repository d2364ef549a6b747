// The program's own open of a file, as File > Open hands each chosen file on (the open
// flags as they stand, then the opener chain). Commands that make a new document from a
// document's file go through it, so the new document is made as any other.
#pragma once

#include <functional>
#include <string>

#include "model/open/open_result.h"

namespace tarvex {

using ProgramOpenFn = std::function<OpenResult(const std::string& path)>;

// Filled by the desktop program at start-up; empty, nothing opens.
ProgramOpenFn& ProgramOpener();

OpenResult OpenThroughProgram(const std::string& path);

}  // namespace tarvex
