// Reading and rewriting the date and time of a text line through a pattern whose named
// groups (hour, minute, second, month, day, year) mark the fields.
#pragma once

#include <string>

namespace tarvex {

class CPcreDynWrapper;
struct PcrePattern;

// The group names in the order hour, minute, second, month, day, year.
struct TimeGroupNames {
    const char* names[6] = {"hh", "mm", "ss", "mt", "dd", "yy"};
};

// What ExtractTimeFields answers for a line whose named field is not a number.
constexpr int kFieldNotANumber = -2;

// -1 when the pattern does not match; kFieldNotANumber, with why in `fault` (when given),
// when a named field it matched is not a number ("its second "1x" is not a number"); else
// the number of texts produced (0-2): the time as "hh:mm:ss.sss" and the date as
// "mm/dd/yy", or the default date (when given) for a line without one.
int ExtractTimeFields(CPcreDynWrapper& pcre, const std::string& line, const PcrePattern* code,
                      std::string& date, std::string& time, const TimeGroupNames& names,
                      const char* defaultDate, std::string* fault = nullptr);

// Writes the date and time into the line's fields in place, each field keeping its width
// (seconds keep their decimals; a four-digit year gets its century), then normalises the two
// texts. -1 when the pattern does not match; else the number of texts produced (0-2).
int RewriteTimeFields(CPcreDynWrapper& pcre, std::string& line, const PcrePattern* code,
                      std::string& date, std::string& time, const TimeGroupNames& names,
                      const char* defaultDate);

}  // namespace tarvex
