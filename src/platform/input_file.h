// An input opened for reading, or the reason it cannot be in the system's words ("No such
// file or directory", "Permission denied"). A folder is no input: the C library opens one
// for reading and only the first read fails, so it is refused here as "Is a directory".
#pragma once

#include <string>

#include "platform/unique_file.h"

namespace tarvex {

// The open file and an empty `reason`, or null with `reason` set.
UniqueFile OpenInputFile(const std::string& path, std::string& reason);

}  // namespace tarvex
