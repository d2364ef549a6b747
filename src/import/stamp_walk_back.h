// The logger's time stamp at the end of a record: a date "m/d/y" and a time "h:m:s.ff",
// each found from the last "/" (or ":") of the record by stepping back at most five
// characters, stopping early at a blank.
#pragma once

#include <cstddef>
#include <string_view>

namespace tarvex {

// Where the field that holds the last `separator` of the text starts; npos without one.
std::size_t WalkBackToStampField(std::string_view text, char separator);

}  // namespace tarvex
