// Seconds from 1970 of a UTC calendar time, for tests that write time stamps of given dates.
#pragma once

#include <cstdint>
#include <ctime>

namespace tarvex::test {

// month 1-12.
inline std::int64_t UtcSeconds(int year, int month, int day, int hour, int minute, int second) {
    std::tm at{};
    at.tm_year = year - 1900;
    at.tm_mon = month - 1;
    at.tm_mday = day;
    at.tm_hour = hour;
    at.tm_min = minute;
    at.tm_sec = second;
    return static_cast<std::int64_t>(::timegm(&at));
}

}  // namespace tarvex::test
