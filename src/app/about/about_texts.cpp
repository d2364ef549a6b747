/*
 * Produces the memory and disk lines of the About box. MemoryText formats a byte count it is
 * handed, while DiskText formats what MeasureDiskSpace returns, including the empty result of a
 * failed measurement. Nothing is kept between calls.
 */
#include "app/about/about_texts.h"

#include <sys/stat.h>
#include <sys/statvfs.h>

#include <cstdio>
#include <filesystem>

namespace tarvex {

std::string MemoryText(std::uint64_t availableBytes) {
    char kb[32];
    // Integer division drops the remainder, so 2047 bytes print as 1 KB.
    std::snprintf(kb, sizeof kb, "%lu KB", static_cast<unsigned long>(availableBytes / 1024));
    return std::string("Physical memory available: ") + kb;
}

std::string DiskText(const std::optional<DiskSpace>& space) {
    std::string text = "Disk space available: ";
    if (!space) return text + "Unavailable";
    char gb[64];
    std::snprintf(gb, sizeof gb, "%.3lf GB Free on ",
                  space->freeBytes / (1024.0 * 1024.0 * 1024.0));
    return text + gb + space->mountPoint;
}

std::optional<DiskSpace> MeasureDiskSpace(const std::string& folder) {
    struct statvfs fs {};
    if (::statvfs(folder.c_str(), &fs) != 0) return std::nullopt;
    DiskSpace space;
    // Converting both factors to double first keeps the product from wrapping in integer
    // arithmetic.
    space.freeBytes = static_cast<double>(fs.f_bavail) * static_cast<double>(fs.f_frsize);
    // The mount point is the highest folder above that is still on the same device.
    std::error_code ec;
    std::filesystem::path at = std::filesystem::canonical(folder, ec);
    struct stat info {};
    // The free space is already known here, so a failed lookup costs only the mount point's name.
    if (ec || ::stat(at.c_str(), &info) != 0) {
        space.mountPoint = folder;
        return space;
    }
    // With /data mounted separately, /data/a climbs to /data and stops, because / has another
    // device number; the root itself ends the loop.
    while (at.has_relative_path()) {
        struct stat parent {};
        const std::filesystem::path up = at.parent_path();
        if (::stat(up.c_str(), &parent) != 0 || parent.st_dev != info.st_dev) break;
        at = up;
    }
    space.mountPoint = at.string();
    return space;
}

}  // namespace tarvex
