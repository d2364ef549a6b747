// Sequential reading of a KVR database's records: the line start (header and LAG record)
// and the stepping over lines that hold no data records.
#pragma once

#include <cstdio>

#include "kvr/kvr_records.h"

namespace tarvex::kvr {

// One whole 64-byte record; false at the end of the file or on a short read.
bool ReadRecord(std::FILE* file, RecordBytes& bytes);

// The line header and the LAG record that follows it; false when either cannot be read.
// lag receives the LAG record's value when given.
bool ReadLineStart(std::FILE* file, LineHeader& header, float* lag = nullptr);

// While the current line holds no data records and another line follows, reads the next
// line start (the next record is that line's header). False when a read fails.
bool SkipEmptyLines(std::FILE* file, LineHeader& header, float* lag = nullptr);

}  // namespace tarvex::kvr
