// Named example dumps shared by the decoder and converter tests and the `dumpgen` tool.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tarvex::test {

// "three-readings": version 3, base year 03, mapped survey, three readings at 10.0, 11.0
// and 12.5 s with value 1 = 1, 1.5 and 3 nT; block data 80 80 0C FE 05 C2.
// "sample": version 3 with readings, a mark, a discontinuity, a pause and unpause, a field
// note, a TRSV note and serial texts on channels 0 and 2.
// "sample-v2": the same records in a version 2 dump (base year 94).
// Returns an empty vector for an unknown name.
std::vector<uint8_t> ExampleDump(const std::string& name);
std::vector<std::string> ExampleDumpNames();

// A dump's bytes as the text a file is written from.
inline std::string Bytes(const std::vector<uint8_t>& v) { return {v.begin(), v.end()}; }

}  // namespace tarvex::test
