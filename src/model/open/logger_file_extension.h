// Logger files carry any name; a name that looks like an instrument file is confirmed first,
// and the files that sit beside the logs are told apart by their names.
#pragma once

#include <string>

namespace tarvex {

// 1 to go on; 0 when the user declined opening a .bin, .stn or .dnl file as a logger file.
int ConfirmLoggerFileExtension(const std::string& path);

// Files that sit beside a logger's logs (interpolator set-ups, databases, lists) and hold
// nothing to open on their own.
bool IsAuxiliaryLoggerFile(const std::string& path);

}  // namespace tarvex
