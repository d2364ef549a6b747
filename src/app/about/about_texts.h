// The texts of the About box: free memory and free disk space, from values the caller
// measures (so that any value, "Unavailable" included, can be shown in a test).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tarvex {

struct DiskSpace {
    double freeBytes = 0.0;  // available to the user: f_bavail x f_frsize
    std::string mountPoint;  // where the drive letter stood on Windows
};

// "Physical memory available: <n> KB".
std::string MemoryText(std::uint64_t availableBytes);
// "Disk space available: <n.nnn> GB Free on <mount point>", or "... Unavailable".
std::string DiskText(const std::optional<DiskSpace>& space);

// The free space of the file system holding the folder, with its mount point; nothing
// when the system cannot tell.
std::optional<DiskSpace> MeasureDiskSpace(const std::string& folder);

}  // namespace tarvex
