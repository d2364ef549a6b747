// Joining a line of a KVR database with the line after it: the second line's data records
// follow the first's under the first line's header and number.
#pragma once

#include <string>

namespace tarvex::kvr {

// Rewrites the database at path (new format) through a temporary file in its folder. The
// first line numbered lineNumber takes the next line's data records; every later header
// moves up two records. False, after a message, when the line is the last one, is not in
// the file, or the file cannot be read or written; the database is then unchanged.
bool MergeKvrLines(const std::string& path, int lineNumber);

}  // namespace tarvex::kvr
