// Where the program finds its own files and keeps the user's.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tarvex {

// The folder of a path with a trailing "/" ("" for a bare name).
std::string FolderOfPath(const std::string& path);

// The folder of the running executable.
std::filesystem::path ProgramFolder();

// Read-only data shipped with the program (tips, pattern file, style files):
// $TARVEX_DATA_DIR when set, else DataFolderFor() of the running program.
std::filesystem::path DataFolder();
// <prefix>/share/tarvex beside the program when that exists; else, for a program inside
// buildFolder (run from its build tree), sourceData; else the installed path all the same.
std::filesystem::path DataFolderFor(const std::filesystem::path& programFolder,
                                    const std::filesystem::path& buildFolder,
                                    const std::filesystem::path& sourceData);

// The name of the settings file in the settings folder.
inline constexpr const char* kIniFileName = "tarvex.ini";

// User-writable settings folder: $XDG_CONFIG_HOME/tarvex when that is an absolute path,
// else $HOME/.config/tarvex, else the passwd entry's home/.config/tarvex. Empty when the
// user has no usable home folder: the program then keeps no settings.
std::filesystem::path ConfigFolder();
// ConfigFolder() from the given values (nullptr: unset).
std::filesystem::path ConfigFolderFrom(const char* xdgConfigHome, const char* home,
                                       const char* passwdHome);

// The ini file: $TARVEX_INI when set, else ConfigFolder()/tarvex.ini; empty without a
// settings folder.
std::filesystem::path IniPath();

// Why a file the user keeps settings or data in must be neither read nor written: it or
// its folder belongs to another user or can be written by others, or a folder above it
// belongs to someone but the user or root, or is open to others without the sticky bit.
// Write access for the user's own primary group is no reason: with a private group per user
// (and umask 002) nobody else is in it. Empty when the place is safe; parts that do not
// exist yet are not judged.
std::string UnsafeUserFileReason(const std::filesystem::path& file);

// mkdir -p where every folder made is 0700 whatever the umask (folders that exist are left
// as they are). False with `error` naming the folder and the reason.
bool MakePrivateFolders(const std::filesystem::path& folder, std::string& error);

// The first executable file of that name in the folders of $PATH, or an empty path.
std::filesystem::path FindOnPath(std::string_view name);

}  // namespace tarvex
