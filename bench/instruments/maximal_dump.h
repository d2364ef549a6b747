// A maximal compressed T-430 dump for the decoding and import benchmarks: 256 full blocks of
// readings (about 5.6 million), the instrument's largest data set.
#pragma once

#include <string>

namespace tarvex::bench {

// Writes the dump to a temporary file and returns its path; the caller removes it.
std::string WriteMaximalDump();

}  // namespace tarvex::bench
