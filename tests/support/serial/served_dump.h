// An example dump as the simulated console serves it: in whole 128-byte blocks (the last
// one padded with 0x1A), at least minBlocks of them.
#pragma once

#include <cstddef>
#include <string>

namespace tarvex::test {

std::string ServedExampleDump(const std::string& example, std::size_t minBlocks = 0);

}  // namespace tarvex::test
