// Whether a text record read from an instrument's log came whole: a record with a NUL or
// another control byte in it was damaged on the logger's card or in the transfer, and a
// record with fewer fields than its kind holds was cut (a full disk, a pulled cable). Such a
// record is refused (RefusedLines) rather than read as a wrong value.
#pragma once

#include <string>
#include <string_view>

namespace tarvex {

// Why the text (without its line end) is not a whole record: "it holds the byte \x00" for
// the first control byte other than a tab (CR and LF only at its end); empty otherwise.
std::string ControlByteFault(std::string_view text);

// "it is cut: it has 3 of its 14 fields" when `have` is below `need`; empty otherwise.
std::string CutRecordFault(int have, int need);

// "its latitude 95.5 is outside -90 to 90": the field, its value (as "%.10g" writes it: a
// damaged field may hold any number) and the range it must lie in.
std::string OutOfRangeFault(std::string_view field, double value, std::string_view range);

// The clock text "h:m:s" (seconds with an optional fraction, '.' or ',') checked as a time
// of day: empty when it is one, else why not ("its seconds 75 are outside 0-59", "its time
// "12:3" cannot be read"). The numbers found go to hour, minute and second.
std::string ClockTextFault(std::string_view text, int& hour, int& minute, double& second);

// The date text "m/d/y" (a two- or four-digit year, two-digit years up to
// year_pivot::kProgramTexts in the 2000s) checked as a day of the calendar, as above.
std::string MonthDayYearTextFault(std::string_view text);
// The same, with the date's fields (the year whole) given to year, month and day.
std::string MonthDayYearTextFault(std::string_view text, int& year, int& month, int& day);

}  // namespace tarvex
