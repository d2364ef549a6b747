// The NMEA checksum test that GPS-aware readers apply to each sentence, and the two
// switches of GPS parsing they consult.
#pragma once

#include <string_view>

namespace tarvex {

// The settings "check NMEA checksums" and "parse GPS with regular expressions".
int IsNmeaChecksumCheckOn();
int IsRegexGpsParsingOn();

// 1 when checking is off, or the text is clean and either has no '*' or carries the right
// checksum; 0 otherwise. Clean: only LF, CR and the bytes 0x20-0x7F. The checksum is the
// XOR of the characters after the first one up to the '*', and must appear right after it
// as two upper-case hex digits; a wrong or truncated one also counts a checksum error of
// the current import.
int ValidateNmeaSentence(std::string_view text);

}  // namespace tarvex
