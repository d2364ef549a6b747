// Sniffing a file chosen to open as a KVR database: is it one, which format, and are its
// positions projected or longitude/latitude.
#pragma once

#include <cstdio>

namespace tarvex::kvr {

enum FormatKind {
    kNotKvr = -1,
    kNewProjected = 0,
    kOldProjected = 1,
    kNewGeographic = 2,
    kOldGeographic = 3,
    kNoPosition = 4,  // no valid position in the first data records: a base station
};

inline bool IsOldFormatKind(int kind) { return kind == kOldProjected || kind == kOldGeographic; }

// Reads from the start of the file; the file position is left where sampling stopped.
int DetectFormat(std::FILE* file);

}  // namespace tarvex::kvr
