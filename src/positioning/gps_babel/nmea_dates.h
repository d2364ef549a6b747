// Whether an NMEA log can give the converter dates: GGA and GLL sentences carry only the time
// of day, RMC and ZDA sentences the date too. A log of times alone gives no track point.
#pragma once

#include <string>

namespace tarvex {

// The message for a log whose sentences carry times but none a date; empty when a sentence
// with a date is there, when no sentence carries a time, or when the file cannot be read.
std::string NmeaTimesWithoutDateText(const std::string& path);

}  // namespace tarvex
