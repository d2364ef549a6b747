/*
 * Returns the three folders from macros that the build defines for this one source.
 */
#include "support/build_paths.h"

namespace tarvex::test {

std::filesystem::path BinFolder() { return TARVEX_BIN_DIR; }
std::filesystem::path TestSourceFolder() { return TARVEX_TEST_SOURCE_DIR; }
std::filesystem::path SourceDataFolder() { return TARVEX_SOURCE_DATA_DIR; }

}  // namespace tarvex::test
