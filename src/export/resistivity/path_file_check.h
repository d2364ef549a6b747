// The path file named for a section or an export along a path must be readable before the
// dialog that names it closes.
#pragma once

#include <string>

namespace tarvex {

// True when the file opens for reading; otherwise shows "Cannot open path file..." and
// returns false.
bool CheckPathFileReadable(const std::string& path);

}  // namespace tarvex
