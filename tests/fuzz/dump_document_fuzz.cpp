// A compressed T-430 dump (.bin) chosen in File > Open under its own filter: decoded
// straight into a document.
#include "fuzz_harness.h"
#include "seeds.h"

namespace tarvex::fuzz {

std::vector<std::string> Seeds() { return DumpSeeds(); }

}  // namespace tarvex::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return tarvex::fuzz::OpenInput("t430-binary", "dump.bin", data, size);
}
