/*
 * Finds the running program's folder by cutting the executable's path after its last slash,
 * falling back to the current folder.
 */
#include "app/startup/program_folder.h"

#include <filesystem>
#include <system_error>

namespace tarvex {

std::string ProgramFolderText(const std::string& exePath, const std::string& currentFolder) {
    std::string folder = currentFolder;
    if (folder.empty() || folder.back() != '/') folder += '/';
    const std::size_t slash = exePath.find_last_of('/');
    // The slash is kept: "/opt/bin/tarvex" gives "/opt/bin/". A path without one leaves the
    // current folder.
    if (slash != std::string::npos) folder = exePath.substr(0, slash + 1);
    return folder;
}

std::string ProgramFolderOfProcess() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    std::error_code cwdError;
    const std::filesystem::path cwd = std::filesystem::current_path(cwdError);
    // If both lookups fail, the result is "/".
    return ProgramFolderText(ec ? std::string() : exe.string(),
                             cwdError ? std::string() : cwd.string());
}

}  // namespace tarvex
