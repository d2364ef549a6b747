// The line filters of the readers that take positions from GGA (and GGK) sentences only.
#pragma once

#include <string_view>

namespace tarvex {

// 0 for a line that starts with "$" and either holds "GGK" or has "GGA" at offsets 3-5
// ("$GPGGA…"), else 1.
int NotGgaOrGgkSentence(std::string_view line);
// 0 for a line that starts with "$" and has "GGA" at offsets 3-5, else 1.
int NotGgaSentence(std::string_view line);

}  // namespace tarvex
