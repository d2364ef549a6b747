// Logger files carry any name; a name that looks like an instrument file is confirmed first.
#pragma once

#include <string>

namespace tarvex {

// 1 to go on; 0 when the user declined opening a .bin, .stn or .dnl file as a logger file.
int ConfirmLoggerFileExtension(const std::string& path);

}  // namespace tarvex
