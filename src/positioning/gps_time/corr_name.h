// The output name the base-station wizard proposes for a re-timed file.
#pragma once

#include <string>

namespace tarvex {

// ".corr" before the file name's extension ("base.dat" → "base.corr.dat"), or after a
// name without one; dots in folder names are not extensions.
std::string CorrectedFileName(const std::string& path);

}  // namespace tarvex
