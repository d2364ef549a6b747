// The line that names a column file's columns ("X Y MAG1 MAG2 ALT TIME DATE", or comma
// separated). No instrument log writes such a line, so it tells a column file from a log whose
// rows of numbers it would otherwise pass for.
#pragma once

#include <string_view>

namespace tarvex {

// Two or more fields (split at blanks, tabs, commas and semicolons), each a name that starts
// with a letter and holds no "/" or ":" (a date or a time is no name).
bool IsColumnNamesLine(std::string_view line);

}  // namespace tarvex
