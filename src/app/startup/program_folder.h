// The folder the running program lives in, as the KVR tools and data files are looked up.
#pragma once

#include <string>

namespace tarvex {

// The folder of exePath with a trailing "/"; when exePath is empty (unreadable
// /proc/self/exe), the current folder with a trailing "/" (just "/" at the root).
std::string ProgramFolderText(const std::string& exePath, const std::string& currentFolder);

// ProgramFolderText of this process.
std::string ProgramFolderOfProcess();

}  // namespace tarvex
