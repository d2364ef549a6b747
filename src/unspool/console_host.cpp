#include "unspool/console_host.h"

#include <sys/statvfs.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

namespace tarvex {

void ConsoleUnspoolHost::Print(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    // The countdown rewrites its line every hundred records: flushing each of those tens of
    // thousands of texts costs a write (and, to a pipe or terminal, a wake-up of the reader)
    // and made the conversion half again as slow. A countdown is shown once ten times a
    // second; anything holding a line end (messages, errors, which stderr may follow) at once.
    const auto now = std::chrono::steady_clock::now();
    if (text.find('\n') != std::string_view::npos ||
        now - m_lastFlush >= std::chrono::milliseconds(100)) {
        std::fflush(stdout);
        m_lastFlush = now;
    }
}

bool ConsoleUnspoolHost::CheckDiskSpace(const std::string& output, long long estimate) {
    const std::filesystem::path parent = std::filesystem::path(output).parent_path();
    const std::string folder = parent.empty() ? std::string(".") : parent.string();
    struct statvfs fs;
    // A folder that cannot be examined is left to the creation of the output to report.
    if (::statvfs(folder.c_str(), &fs) != 0) return true;
    const long long available =
        static_cast<long long>(fs.f_bavail) * static_cast<long long>(fs.f_frsize);
    char numbers[96];
    std::snprintf(numbers, sizeof numbers, "\nDisk space available: %lld Estimated size:%lld\n",
                  available, estimate);
    Print("Output drive: " + folder + numbers);
    return available - estimate > 0;
}

}  // namespace tarvex
