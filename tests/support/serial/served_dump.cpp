/*
 * Turns a named example dump into a string of a length the simulated console can send as full
 * blocks.
 */
#include "support/serial/served_dump.h"

#include <algorithm>

#include "support/dump/dump_examples.h"

namespace tarvex::test {

std::string ServedExampleDump(const std::string& example, std::size_t minBlocks) {
    const auto bytes = ExampleDump(example);
    std::string dump(bytes.begin(), bytes.end());
    // 300 bytes make (300 + 127) / 128 = 3 blocks, so 384 bytes; with minBlocks 5 the padding runs
    // on to 640.
    dump.resize(std::max((dump.size() + 127) / 128, minBlocks) * 128, '\x1A');
    return dump;
}

}  // namespace tarvex::test
