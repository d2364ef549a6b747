// The program's own open of a file, as File > Open hands each chosen file on (the chosen
// line's format, or the cascade). Commands that make a new document from a document's file
// go through it, so the new document is made as any other.
#pragma once

#include <functional>
#include <string>

#include "model/open/open_request.h"
#include "model/open/open_result.h"

namespace tarvex {

using ProgramOpenFn = std::function<OpenResult(const OpenRequest& request)>;

// Filled by the desktop program at start-up; empty, nothing opens.
ProgramOpenFn& ProgramOpener();

OpenResult OpenThroughProgram(const OpenRequest& request);

}  // namespace tarvex
