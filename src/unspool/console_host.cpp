#include <sys/statvfs.h>

#include <cstdio>
#include <filesystem>

#include "unspool/unspool_host.h"

namespace tarvex {

void ConsoleUnspoolHost::Print(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

bool ConsoleUnspoolHost::CheckDiskSpace(const std::string& output, long long estimate) {
    const std::filesystem::path parent = std::filesystem::path(output).parent_path();
    const std::string folder = parent.empty() ? std::string(".") : parent.string();
    struct statvfs fs;
    // A folder that cannot be examined is left to the creation of the output to report.
    if (::statvfs(folder.c_str(), &fs) != 0) return true;
    const long long available = static_cast<long long>(fs.f_bavail) * static_cast<long long>(fs.f_frsize);
    char numbers[96];
    std::snprintf(numbers, sizeof numbers, "\nDisk space available: %lld Estimated size:%lld\n", available,
                  estimate);
    Print("Output drive: " + folder + numbers);
    return available - estimate > 0;
}

}  // namespace tarvex
