// Whether an NMEA log can give the converter dates: GGA and GLL sentences carry only the time
// of day, RMC and ZDA sentences the date too. A log of times alone gives no track point, and
// neither does a log whose RMC sentences are all flagged void (no valid fix). An RMC date
// has a two-digit year, which the converter reads as a year of the 2000s.
#pragma once

#include <set>
#include <string>

namespace tarvex {

// The message for a log whose sentences carry times but none a date; empty when a sentence
// with a date is there, when no sentence carries a time, or when the file cannot be read.
std::string NmeaTimesWithoutDateText(const std::string& path);

// The message for a log whose RMC sentences are all flagged void (status V) and that has no
// ZDA sentence: the converter takes neither their positions nor their dates. Empty otherwise.
std::string NmeaWithoutValidFixText(const std::string& path);

// The years the converter gives the log's points wrongly: 2000 + yy for each two-digit year
// yy of a valid RMC sentence that the program reads in the 1900s (the program's own
// two-digit years: 51-99 are 1951-1999), unless a ZDA sentence gives that year in full.
std::set<int> NmeaYearsReadInTheWrongCentury(const std::string& path);

}  // namespace tarvex
