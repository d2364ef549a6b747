// A "Line #" survey file chosen in File > Open under the CSV Comma Delimited filter.
#include "fuzz_harness.h"
#include "support/xyz_files.h"

namespace tarvex::fuzz {

std::vector<std::string> Seeds() {
    return {test::kXyzNumberedLayout, test::kXyzFlaggedLayout,
            std::string("\"GEM LCU: Mar 4 1998\r\n") + test::kXyzFlaggedLayout};
}

}  // namespace tarvex::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return tarvex::fuzz::OpenInput("csv", "survey.csv", data, size);
}
