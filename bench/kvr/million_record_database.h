// The KVR database of a million data records the benchmarks of this folder open: 200
// projected lines of 5000 records.
#pragma once

#include <string>

namespace tarvex::bench {

// Writes the database to a new temporary file (kept: the caller removes it) and names it.
std::string WriteMillionRecordDatabase();

}  // namespace tarvex::bench
