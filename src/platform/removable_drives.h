// The mounted file systems of removable drives (USB sticks, card readers): the mount points
// of removable block devices, and whatever the desktop mounts under its media folders.
#pragma once

#include <filesystem>
#include <functional>
#include <istream>
#include <string>
#include <vector>

namespace tarvex {

// Empties the list and appends each drive's root, ending in '/'. 0 when the mounts could be
// read (the list may be empty), -1 when not. Writes what it finds to stderr.
int FindRemovableDrives(std::vector<std::string>& roots);

// The mount points (ending in '/') of a mountinfo listing that are removable drives, the
// block devices looked up under sysClassBlock (normally /sys/class/block).
std::vector<std::string> RemovableMountPoints(std::istream& mountinfo,
                                              const std::filesystem::path& sysClassBlock);

// The finder the RBS import uses; tests stand temporary folders in for drives.
using RemovableDriveFinder = std::function<int(std::vector<std::string>&)>;
RemovableDriveFinder& RemovableDrives();

}  // namespace tarvex
