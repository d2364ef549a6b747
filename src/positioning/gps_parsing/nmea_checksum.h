// The checksum of an NMEA sentence: the XOR of every byte after the leading "$".
#pragma once

#include <string>
#include <string_view>

namespace tarvex {

// Returns the XOR as a signed 8-bit value. hex receives it as two upper-case hexadecimal
// digits; a sum above 127 can only come from bytes that no sentence holds, and gives an
// empty text so that it never equals a checksum written in a line.
int NmeaChecksum(std::string_view text, std::string& hex);

}  // namespace tarvex
