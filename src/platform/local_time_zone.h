// The computer's own time zone as it is now: its name, its offset from UTC (daylight saving
// included) and whether daylight time is in force. Both the clock and the zone lookup can
// be replaced, so that tests pin a date and a zone.
#pragma once

#include <ctime>
#include <functional>
#include <string>

namespace tarvex {

struct LocalTimeZone {
    enum Status { kFailed, kUnknown, kStandard, kDaylight };
    Status status = kFailed;
    std::string name;           // "CET", "+0545", ... as the C library gives it
    long utcOffsetSeconds = 0;  // local time − UTC
};

struct LocalTimeZoneSource {
    std::function<std::time_t()> now;                        // default: the system clock
    std::function<bool(std::time_t, std::tm&)> toLocalTime;  // default: localtime_r (TZ honoured)
};

LocalTimeZone CurrentLocalTimeZone(const LocalTimeZoneSource& source = {});

}  // namespace tarvex
