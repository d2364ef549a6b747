// A compressed T-430 dump (.bin) chosen in File > Open under its own filter: decoded
// straight into a document.
#include "fuzz_harness.h"
#include "support/dump/dump_examples.h"

namespace tarvex::fuzz {

std::vector<std::string> Seeds() {
    std::vector<std::string> seeds;
    for (const std::string& name : test::ExampleDumpNames()) {
        const std::vector<uint8_t> bytes = test::ExampleDump(name);
        seeds.emplace_back(bytes.begin(), bytes.end());
    }
    return seeds;
}

}  // namespace tarvex::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tarvex::fuzz;
    InputRun run;
    OpenAsFileOpen(1, WriteFile("dump.bin", data, size));
    return 0;
}
