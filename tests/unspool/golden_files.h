// Expected station files kept beside the tests, compared byte for byte (CR LF included).
// TARVEX_UPDATE_GOLDEN=1 rewrites them from the current output instead; review the diff.
#pragma once

#include <string>

namespace tarvex::test {

// Returns an empty string when equal, else a description of the first difference.
std::string CompareWithGolden(const std::string& name, const std::string& actual);

}  // namespace tarvex::test
