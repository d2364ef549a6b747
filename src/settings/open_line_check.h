// Whether a [File] Type read from the settings file names a line of File > Open. The lines
// are the registered file formats', which live above the settings; the shell answers for
// them once it has registered its formats. Until then the numbers of the program's own
// lines (1-18) are known; any other number loads as the first line.
#pragma once

#include <functional>

namespace tarvex {

std::function<bool(int storedType)>& OpenLineKnown();

}  // namespace tarvex
