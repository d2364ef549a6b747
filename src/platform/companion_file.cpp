/*
 * Finds a file whose name may differ in letter case, trying the exact name before scanning the
 * folder.
 */
#include "platform/companion_file.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace tarvex {
namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    // Comparing both ranges to their ends makes names of different length unequal.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

}  // namespace

std::filesystem::path FindFileIgnoringCase(const std::filesystem::path& folder,
                                           std::string_view name) {
    std::error_code ec;
    // An empty folder is searched as ".", but the result is built on the folder as given.
    const std::filesystem::path where = folder.empty() ? std::filesystem::path(".") : folder;
    if (std::filesystem::is_regular_file(where / name, ec)) return folder / name;
    std::string best;
    for (auto it = std::filesystem::directory_iterator(where, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const std::string candidate = it->path().filename().string();
        // A separate error code, so that one unreadable entry does not end the scan.
        std::error_code typeError;
        if (!SameIgnoringCase(candidate, name) || !it->is_regular_file(typeError)) continue;
        // Directory order is not fixed; taking the smallest name makes the choice repeatable.
        if (best.empty() || candidate < best) best = candidate;
    }
    return best.empty() ? std::filesystem::path() : folder / best;
}

}  // namespace tarvex
