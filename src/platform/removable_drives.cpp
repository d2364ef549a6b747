#include "platform/removable_drives.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace tarvex {
namespace {

namespace fs = std::filesystem;

// mountinfo escapes blanks and the like as \ooo.
std::string Unescape(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 3 < text.size()) {
            const std::string octal = text.substr(i + 1, 3);
            if (octal.size() == 3 && octal.find_first_not_of("01234567") == std::string::npos) {
                out += static_cast<char>(std::stoi(octal, nullptr, 8));
                i += 3;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

bool ReadsOne(const fs::path& file) {
    std::ifstream in(file);
    int value = 0;
    return in >> value && value == 1;
}

// A block device (or the disk a partition belongs to) that the kernel calls removable.
bool IsRemovableDevice(const std::string& device, const fs::path& sysClassBlock) {
    if (device.rfind("/dev/", 0) != 0) return false;
    std::error_code ec;
    const fs::path block = fs::canonical(sysClassBlock / fs::path(device).filename(), ec);
    if (ec) return false;
    return ReadsOne(block / "removable") || ReadsOne(block.parent_path() / "removable");
}

bool UnderMediaFolder(const std::string& mountPoint) {
    return mountPoint.rfind("/media/", 0) == 0 || mountPoint.rfind("/run/media/", 0) == 0;
}

}  // namespace

std::vector<std::string> RemovableMountPoints(std::istream& mountinfo,
                                              const fs::path& sysClassBlock) {
    std::vector<std::string> roots;
    std::string line;
    // not a record: the mount table, read for removable drives
    while (std::getline(mountinfo, line)) {
        // id parent major:minor root mount-point options [optional...] - type source super
        std::istringstream fields(line);
        std::string id, parent, numbers, root, mountPoint, field, type, source;
        fields >> id >> parent >> numbers >> root >> mountPoint;
        while (fields >> field && field != "-") {
        }
        fields >> type >> source;
        mountPoint = Unescape(mountPoint);
        if (mountPoint.empty()) continue;
        if (!IsRemovableDevice(source, sysClassBlock) && !UnderMediaFolder(mountPoint)) continue;
        if (mountPoint.back() != '/') mountPoint += '/';
        roots.push_back(mountPoint);
    }
    return roots;
}

int FindRemovableDrives(std::vector<std::string>& roots) {
    roots.clear();
    std::ifstream mounts("/proc/self/mountinfo");
    if (!mounts) {
        std::fprintf(stderr, "Cannot read the mounted file systems\n");
        return -1;
    }
    roots = RemovableMountPoints(mounts, "/sys/class/block");
    for (const std::string& root : roots)
        std::fprintf(stderr, "Removable volume %s\n", root.c_str());
    return 0;
}

RemovableDriveFinder& RemovableDrives() {
    static RemovableDriveFinder finder = FindRemovableDrives;
    return finder;
}

}  // namespace tarvex
