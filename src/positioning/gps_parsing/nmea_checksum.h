// The checksum of NMEA sentences and the one check every GPS reader applies to a sentence,
// with the two switches of GPS parsing the readers consult.
#pragma once

#include <string>
#include <string_view>

namespace tarvex {

// The settings "check NMEA checksums" and "parse GPS with regular expressions".
int IsNmeaChecksumCheckOn();
int IsRegexGpsParsingOn();

// The XOR of every byte after the first (the leading "$"), as a signed 8-bit value. hex
// receives it as two upper-case hexadecimal digits; a sum above 127 can only come from bytes
// that no sentence holds, and gives an empty text so that it never equals a checksum written
// in a line.
int NmeaChecksum(std::string_view text, std::string& hex);

// What the checksum of a sentence says, whatever the setting.
enum class NmeaChecksumVerdict {
    kNotASentence,  // a byte other than LF, CR and 0x20-0x7F, or a '*' in place of the '$'
    kAbsent,        // no '*': nothing to check
    kRight,
    kWrong,  // wrong, lower-case, missing or single digits after the '*'
};

// The sum runs over the characters after the first one up to the next '*', and must appear
// right after that '*' as two upper-case hex digits; what follows them (a line end) is not
// looked at.
NmeaChecksumVerdict JudgeNmeaChecksum(std::string_view sentence);

// 1 when checking is off, or the sentence has no checksum or the right one; 0 otherwise.
// Counts nothing: for readers that go over the same lines more than once.
int PassesNmeaChecksum(std::string_view sentence);

// PassesNmeaChecksum, and a wrong checksum also counts a checksum error of the current
// import (said once the import is done).
int ValidateNmeaSentence(std::string_view sentence);

}  // namespace tarvex
