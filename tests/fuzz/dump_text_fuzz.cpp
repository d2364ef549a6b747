// A compressed T-430 dump converted to a station file by File > Utilities > Binary 430/431 ->
// ASCII. The first byte picks the dialog's choices (all records or a selection, QL-X); the
// rest is the dump.
#include <filesystem>

#include "fuzz_harness.h"
#include "instruments/dump/binary_to_ascii.h"
#include "seeds.h"

namespace tarvex::fuzz {

std::vector<std::string> Seeds() {
    std::vector<std::string> seeds = DumpSeeds();
    char choice = 0;  // a different set of dialog choices for each
    for (std::string& seed : seeds) seed.insert(seed.begin(), choice++);
    return seeds;
}

}  // namespace tarvex::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tarvex;
    using namespace tarvex::fuzz;
    if (size == 0) return 0;
    InputRun run;
    UnspoolChoices choices;
    choices.input = WriteFile("dump.bin", data + 1, size - 1);
    choices.output = (std::filesystem::path(choices.input).parent_path() / "dump.stn").string();
    const uint8_t pick = data[0];
    choices.outputAll = pick & 1;
    choices.readings = pick & 2;
    choices.marks = pick & 4;
    choices.serial = pick & 8;
    choices.fieldNotes = pick & 16;
    choices.pauses = choices.unpauses = pick & 32;
    choices.qlx = pick & 64;
    ConvertBinaryToAscii(choices, nullptr);
    std::error_code ec;
    std::filesystem::remove(choices.output, ec);
    return 0;
}
