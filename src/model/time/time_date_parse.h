// The strict reader of the instruments' time and date texts: "hh:mm:ss.hh" (any number of
// digits after the point, at least one, a decimal fraction cut to hundredths) and "mm/dd/yy"
// (or "mm/dd/yyyy", the form dates from 2051 on are written in).
#pragma once

#include <cstddef>
#include <string>

namespace tarvex {

// 1 when both texts are well formed and every field in range (hour 0-23, minute and second
// 0-59, hundredths 0-99, year 0-99, or 1900-9999 when written with four digits, and a month
// and day that are a day of the calendar: 02/29/2100 and 04/31 are refused); the texts are
// then left cut into fields (NULs at the separators). A text too short to hold its fields,
// or a separator out of place, gives 0 with both texts untouched; a field out of range
// gives 0. `fault`, when given, receives why a refused text was refused ("its day 29 is
// beyond the 28 days of February 2100"), as a reader tells it.
int ParseTimeDateText(char* time, char* date, int& hour, int& minute, int& second, int& hundredths,
                      int& month, int& day, int& year, std::string* fault = nullptr);

// The same test on texts that stay untouched (a time and a date token inside a longer line,
// given by their lengths): the reader's path, which copies nothing.
int ParseTimeDateSpan(const char* time, std::size_t timeLength, const char* date,
                      std::size_t dateLength, int& hour, int& minute, int& second, int& hundredths,
                      int& month, int& day, int& year, std::string* fault = nullptr);

}  // namespace tarvex
