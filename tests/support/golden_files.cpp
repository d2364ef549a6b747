/*
 * Compares a result byte for byte with a stored file and returns an empty string on a match,
 * otherwise a message. When TARVEX_UPDATE_GOLDEN starts with '1' it stores the result instead and
 * compares nothing.
 */
#include "support/golden_files.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "support/build_paths.h"
#include "support/temp_dir.h"

namespace tarvex::test {

std::string CompareWithGolden(const std::string& folder, const std::string& name,
                              const std::string& actual) {
    const auto path = tarvex::test::TestSourceFolder() / folder / "golden" / name;
    if (const char* update = std::getenv("TARVEX_UPDATE_GOLDEN"); update && *update == '1') {
        std::ofstream(path, std::ios::binary) << actual;
        return {};
    }
    if (!std::filesystem::exists(path)) return "missing golden file " + path.string();
    const std::string expected = TempDir::Read(path);
    if (expected == actual) return {};
    size_t i = 0;
    while (i < expected.size() && i < actual.size() && expected[i] == actual[i]) ++i;
    // Backs up to the start of the differing line: for "ab\ncd" against "ab\ncx", i is 4 and the
    // excerpts start at 3. Searching from i - 1 skips a newline that is itself the difference.
    const size_t lineStart = expected.rfind('\n', i == 0 ? 0 : i - 1);
    const size_t from = lineStart == std::string::npos ? 0 : lineStart + 1;
    return name + " differs at byte " + std::to_string(i) +
           ":\nexpected: " + expected.substr(from, 120) + "\nactual:   " + actual.substr(from, 120);
}

}  // namespace tarvex::test
