// Files that belong to another by name (a GPS log beside its data file, a set's sister
// files): instruments and Windows tools write their names in either letter case, and
// Linux file names are case-sensitive, so they are looked up ignoring case.
#pragma once

#include <filesystem>
#include <string_view>

namespace tarvex {

// The file of that name in the folder, its letter case aside: the exact name when it
// exists, else the first such name in sorted order; an empty path when there is none.
std::filesystem::path FindFileIgnoringCase(const std::filesystem::path& folder,
                                           std::string_view name);

}  // namespace tarvex
