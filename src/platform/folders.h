// Where the program finds its own files and keeps the user's.
#pragma once

#include <filesystem>
#include <string_view>

namespace tarvex {

// The folder of the running executable.
std::filesystem::path ProgramFolder();

// Read-only data shipped with the program (tips, pattern file, style files):
// $TARVEX_DATA_DIR when set, else <prefix>/share/tarvex beside the installed program,
// else the source tree's data folder when running from a build tree.
std::filesystem::path DataFolder();

// User-writable settings folder: $XDG_CONFIG_HOME/tarvex when that is an absolute path,
// else ~/.config/tarvex.
std::filesystem::path ConfigFolder();

// The ini file: $TARVEX_INI when set, else ConfigFolder()/tarvex.ini.
std::filesystem::path IniPath();

// The first executable file of that name in the folders of $PATH, or an empty path.
std::filesystem::path FindOnPath(std::string_view name);

}  // namespace tarvex
