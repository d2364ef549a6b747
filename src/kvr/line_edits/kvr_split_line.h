// Cutting a line of a KVR database in two at a fiducial: the records from that fiducial on
// become a new line with its own header and a copy of the line's LAG record.
#pragma once

#include <string>

namespace tarvex::kvr {

// Rewrites the database at path (new format) through a temporary file in its folder. The
// first line numbered lineNumber keeps its records up to the one before the first record
// whose Fiducial is at least firstFiducial - 1 (that record too when it is exactly
// firstFiducial - 1); the rest become line newNumber; every later header moves down two
// records. A split that would leave either part without data records is refused with
// "Selected fiducial number exceeds the available range". False, after a message, when
// refused or when the file cannot be read or written; the database is then unchanged.
bool SplitKvrLine(const std::string& path, int lineNumber, int firstFiducial, int newNumber);

}  // namespace tarvex::kvr
