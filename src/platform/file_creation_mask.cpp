#include "platform/file_creation_mask.h"

#include <fstream>
#include <sstream>

namespace tarvex {

mode_t UmaskFromStatus(const std::string& statusText, mode_t fallback) {
    std::istringstream lines(statusText);
    std::string line;
    const std::string key = "Umask:";
    // not a record: the process status, read for its Umask line
    while (std::getline(lines, line)) {
        if (line.compare(0, key.size(), key) != 0) continue;
        // "Umask:\t0022": octal digits, at most three significant ones.
        std::istringstream value(line.substr(key.size()));
        std::string digits, rest;
        value >> digits >> rest;
        if (digits.empty() || digits.size() > 4 || !rest.empty() ||
            digits.find_first_not_of("01234567") != std::string::npos)
            return fallback;
        const unsigned long mask = std::stoul(digits, nullptr, 8);
        return mask <= 0777 ? static_cast<mode_t>(mask) : fallback;
    }
    return fallback;
}

mode_t CurrentFileCreationMask() {
    std::ifstream status("/proc/self/status");
    std::ostringstream text;
    text << status.rdbuf();
    return UmaskFromStatus(text.str(), 022);
}

}  // namespace tarvex
