// The years the documents' time codes (tenths of a second from 1 January 1994) hold, and what
// the readers do with a date outside them: the line is left out and noted with the refused
// lines, with its date and the years held. A date is never moved into the years the codes
// hold.
#pragma once

#include <string>
#include <string_view>

namespace tarvex {

inline constexpr int kTimeBaseFirstYear = 1994;
inline constexpr int kTimeBaseLastYear = 2129;

// What the date readers return for a valid date outside those years.
inline constexpr int kDateOutsideTimeBase = -1;

// True when a year counted from 1900 (94 is 1994) lies outside the years the codes hold.
bool OutsideTimeBase(int yearFrom1900);

// Why a line dated outside those years is left out, as the tally of refused lines tells it:
// "its date 12/31/81 is outside the years 1994-2129 this file's times can hold". The years
// are those of a document counting from another base year, when given.
std::string OutsideTimeBaseReason(std::string_view date, int firstYear = kTimeBaseFirstYear,
                                  int lastYear = kTimeBaseLastYear);

}  // namespace tarvex
