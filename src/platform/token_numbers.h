// Numbers of the columns of a text line, read the same way by every column reader: the
// column-file import, the line comparison and the readers built on them.
#pragma once

#include <string_view>

namespace tarvex {

// A token that starts a number (optional sign, optional point, then a digit): a first
// column like this is data, never a header.
bool StartsNumber(std::string_view token);

// Numbers of a token, C locale; 0 when the token does not start with one.
double TokenToDouble(std::string_view token);
int TokenToInt(std::string_view token);

}  // namespace tarvex
