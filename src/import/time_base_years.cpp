/*
 * Tests a year against the span of the time codes and words the reason for refusing a date.
 */
#include "import/time_base_years.h"

namespace tarvex {

// Both ends are inside: 94 and 229 are held.
bool OutsideTimeBase(int yearFrom1900) {
    return yearFrom1900 < kTimeBaseFirstYear - 1900 || yearFrom1900 > kTimeBaseLastYear - 1900;
}

std::string OutsideTimeBaseReason(std::string_view date, int firstYear, int lastYear) {
    return "its date " + std::string(date) + " is outside the years " + std::to_string(firstYear) +
           "-" + std::to_string(lastYear) + " this file's times can hold";
}

}  // namespace tarvex
