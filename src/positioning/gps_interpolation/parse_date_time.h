// Times of the position interpolator: seconds since 1970-01-01 00:00:00 as f64, read from a
// logger's date and time texts ("12/31/19 10:11:12.5").
#pragma once

#include <string>

namespace tarvex {

// The mark of a value that is missing (positions, heights, channels, times).
inline constexpr double kNoValue = -99999999.0;

// Reads a date "mm/dd/yy" (day first when the first number is above 12) and a time
// "hh:mm:ss[.f...]" into seconds; the two texts may come in either order. The digits after
// the point are a decimal fraction, whatever their count ("59.5" and "59.500" are both
// 59.5 s, "59.05" is 59.05 s). Two-digit years up to 50 are 2000-2050, 70-99 are 1970-1999; years
// from 1900 are full years. A day beyond its month's length, an hour, minute or second out of
// range or a year before 1970 is refused. Returns 1, or 0 with "wrong date format" on stderr and
// the reason in `fault` (when given), as a reader tells it ("its day 29 is beyond the 28 days
// of February 2100").
int ParseDateTime(const char* date, const char* time, double& seconds,
                  std::string* fault = nullptr);

// The time stamp a record carries somewhere in its text: the date and time tokens that
// start five characters before the earlier of its last '/' and last ':'. Returns 1 and the
// seconds, or 0 when the text holds no such stamp (tokens longer than 19 characters refused).
// With atStartOnly the stamp must begin at the text's first character. `refused` (when given)
// tells a stamp whose values ParseDateTime refuses ("01/02/51 10:00:15") or that was cut short
// ("12/31/19 10:1") from a text without one; `fault` then says why.
int FindStampTime(const char* text, double& seconds, bool atStartOnly = false,
                  bool* refused = nullptr, std::string* fault = nullptr);

}  // namespace tarvex
