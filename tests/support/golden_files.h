// Expected output files kept beside the tests (in a "golden" folder of the test's folder),
// compared byte for byte, CR LF included. TARVEX_UPDATE_GOLDEN=1 rewrites them from the
// current output instead; review the diff.
#pragma once

#include <string>

namespace tarvex::test {

// folder: the test folder under tests/ ("unspool", "export/column_export"). Returns an
// empty string when equal, else a description of the first difference.
std::string CompareWithGolden(const std::string& folder, const std::string& name,
                              const std::string& actual);

}  // namespace tarvex::test
