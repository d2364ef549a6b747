// File > Open: the lines of its dialog, built from the registered file formats, and what
// happens to the files chosen. The dialog itself is the desktop program's; this part is what
// it does with the answer.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "model/open/format_registry.h"
#include "model/open/open_request.h"

namespace tarvex {

// The lines of the registered formats in dialog order; File > Open's filter index is 1-based
// into this list.
std::vector<const OpenFilterLine*> OpenFilters(const FormatRegistry& formats = Formats());

// The settings file keeps the chosen line as its number ([File] Type); the dialog shows the
// line of that number, or the first line when no format has it.
int FilterIndexOfStoredType(int storedType, const FormatRegistry& formats = Formats());

// The dialog's wildcard text ("description|patterns|..."). File names on Linux are case
// sensitive, so each extension is offered in both cases; "*.*" is every file.
std::string OpenFilterWildcard();

// After OK: remembers the filter (by its stored number) and the folder, and hands each chosen
// file in turn to `open` (the dispatch) as a request under the chosen line (1-based), so every
// file of the selection follows the line the user chose. Under the GPS correction filter the
// first ".csv" chosen under a line that says so is the correction file of the dumps, never opened
// itself.
void OpenChosenFiles(int filterIndex, const std::vector<std::string>& paths,
                     const std::function<void(const OpenRequest&)>& open,
                     const FormatRegistry& formats = Formats());

}  // namespace tarvex
