// Checks of the file names a T-430/431 download writes its data sets to, made before
// anything is requested from the console. Problems are told through the message seam.
#pragma once

#include <array>
#include <string>

namespace tarvex {

constexpr int kDataSetCount = 5;

// True when the checked data sets' names may be used: no file twice (compared by identity,
// also for files not made yet), an existing file that the user did not pick with BROWSE
// only after "Replace existing file?" is answered Yes, and each file can be created (the
// reason is named when it cannot).
bool CheckDataSetFiles(const std::array<int, kDataSetCount>& selected,
                       const std::array<std::string, kDataSetCount>& paths,
                       const std::array<int, kDataSetCount>& browsed);

}  // namespace tarvex
