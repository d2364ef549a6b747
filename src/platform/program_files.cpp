/*
 * Resolves file names against the program and data folders, and walks folder trees with error
 * codes instead of exceptions.
 */
#include "platform/program_files.h"

#include <algorithm>
#include <filesystem>

#include "platform/folders.h"

namespace tarvex {

std::string MakeProgramFolderPath(const std::string& name) {
    std::error_code ec;
    std::filesystem::path beside = ProgramFolder() / name;
    if (std::filesystem::exists(beside, ec)) return beside.string();
    // Returned without a check, so the path may name a file that does not exist.
    return (DataFolder() / name).string();
}

std::string GetProgramFilesFolder() { return {}; }

void FindFilesRecursive(const std::string& folder, std::vector<std::string>& files) {
    std::vector<std::string> found;
    std::error_code ec;
    auto options = std::filesystem::directory_options::skip_permission_denied;
    // An error while advancing ends the walk; what was found before it is still appended.
    for (auto it = std::filesystem::recursive_directory_iterator(folder, options, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        std::error_code typeError;
        if (it->is_regular_file(typeError)) found.push_back(it->path().string());
    }
    // Only the new paths are sorted; entries already in the caller's list keep their places ahead
    // of them.
    std::sort(found.begin(), found.end());
    files.insert(files.end(), found.begin(), found.end());
}

}  // namespace tarvex
