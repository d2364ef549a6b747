// Start inputs that more than one target reads, made by the tests' writers.
#pragma once

#include <string>
#include <vector>

namespace tarvex::fuzz {

// Station files made by the station writer, the tests' sample station file among them.
std::vector<std::string> StationFileSeeds();
// The example dumps of the dump encoder.
std::vector<std::string> DumpSeeds();

}  // namespace tarvex::fuzz
