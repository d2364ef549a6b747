// A station file (.stn) chosen in File > Open under the T-430/431/420 ASCII filter.
#include "fuzz_harness.h"
#include "seeds.h"

namespace tarvex::fuzz {

std::vector<std::string> Seeds() { return StationFileSeeds(); }

}  // namespace tarvex::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return tarvex::fuzz::OpenInput("t430-ascii", "survey.stn", data, size);
}
