/*
 * Picks the folder of the real files, environment first and build-time path second, and words the
 * skip message from that same choice.
 */
#include "support/real_fixtures.h"

#include <cstdlib>

namespace tarvex::test {

std::filesystem::path RealFixturesFolder() {
    // An empty variable counts as unset.
    if (const char* folder = std::getenv("TARVEX_REAL_FIXTURES"); folder && *folder) return folder;
    return TARVEX_SHARED_FIXTURES_DIR;
}

std::string RealFixtureMissing(const std::filesystem::path& path) {
    return "real test files not found: " + path.string() + " (real-fixtures folder " +
           RealFixturesFolder().string() + "; set TARVEX_REAL_FIXTURES to another folder)";
}

}  // namespace tarvex::test
