#include "platform/seconds_date_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace tarvex {

namespace {
// Division rounding toward minus infinity (day numbers before 1980 count backwards).
// Years beyond four digits are refused before the day count, which they would overflow.
constexpr long kLastYear = 9999;

long FloorDiv(long a, long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

void CopyCut(char* out, const char* text, std::size_t size) {
    const std::size_t length = std::min(std::strlen(text), size - 1);
    std::memcpy(out, text, length);
    out[length] = '\0';
}
}  // namespace

double DateTimeTextToSeconds(const char* date, const char* time, int order) {
    if (!date || !time) return 0.0;
    long day = 0, month = 0, year = 0;
    int fields = 0;
    if (order == kDateOrderDayMonthYear) {
        fields = std::sscanf(date, "%ld/%ld/%ld", &day, &month, &year);
    } else if (order == kDateOrderMonthDayYear) {
        fields = std::sscanf(date, "%ld/%ld/%ld", &month, &day, &year);
    } else if (order == kDateOrderYearMonthDay) {
        std::string copy(date);
        for (char& ch : copy) {
            if (ch == '-') ch = ' ';
        }
        fields = std::sscanf(copy.c_str(), "%ld%ld%ld", &year, &month, &day);
    }
    long hours = 0, minutes = 0;
    double seconds = 0.0;
    if (fields != 3 || std::sscanf(time, "%ld:%ld:%lf", &hours, &minutes, &seconds) != 3)
        return 0.0;
    if (month < 1 || month > 12 || day < 1 || day > 31 || hours < 0 || hours > 24 || minutes < 0 ||
        minutes > 59 || !(seconds >= 0.0 && seconds < 60.0) || year < 0 ||
        (year >= 51 && year <= 80) || year > kLastYear)
        return 0.0;
    if (year < 1000) year += year < 81 ? 2000 : 1900;

    long M, Y;
    if (month >= 3) {
        M = month - 3;
        Y = year - 1980;
    } else {
        M = month + 9;
        Y = year - 1981;
    }
    const long dn = (306 * M + 4) / 10 + FloorDiv(1461 * Y, 4) + day;
    const double whole = std::trunc(seconds);
    const int64_t total = ((int64_t{dn} * 24 + hours) * 60 + minutes) * 60 + int64_t(whole);
    // A time the 32-bit count cannot hold (before 29 February 1980, after early April 2116) is
    // refused: wrapped, 12/31/2116 would come back as a day of 1980.
    if (total <= 0 || total > int64_t{UINT32_MAX}) return 0.0;
    return static_cast<double>(total) + (seconds - whole);
}

long DateTextYear(long fullYear) {
    // Two digits read back as 2000-2050 and 1981-1999 only: later years (the count reaches
    // 2116) are written whole.
    if (fullYear >= 1900 && fullYear <= 2050) return fullYear % 100;
    return fullYear;
}

int SecondsToDateTimeText(double x, char* date, char* time, int order) {
    if (order == 0 || !(x > 0)) {
        if (date) date[0] = '\0';
        if (time) time[0] = '\0';
        return 0;
    }
    const double whole = std::trunc(x);
    // The count is unsigned 32-bit; larger values wrap as it does.
    uint32_t s = whole < 9.2e18 ? static_cast<uint32_t>(static_cast<int64_t>(whole)) : 0;
    long ms = static_cast<long>((x - whole) * 1000 + 0.5);
    // A fraction that rounds to 1000 ms is the next second.
    if (ms >= 1000) {
        ms -= 1000;
        ++s;
    }
    const long seconds = s % 60;
    const long minutes = (s / 60) % 60;
    const long hours = (s / 3600) % 24;

    const long g = 4 * static_cast<long>(s / 86400) - 1;
    long year = g / 1461 + 1980;
    const long h = (g % 1461) / 4;
    const long m = (5 * h + 2) / 153;
    const long day = ((5 * h + 2) % 153) / 5 + 1;
    long month;
    if (m < 10) {
        month = m + 3;
    } else {
        month = m - 9;
        ++year;
    }
    year = DateTextYear(year);

    char text[64];
    if (date) {
        if (order == kDateOrderMonthDayYear) {
            std::snprintf(text, sizeof text, "%2.2ld/%2.2ld/%2.2ld", month, day, year);
        } else {
            std::snprintf(text, sizeof text, "%2.2ld/%2.2ld/%2.2ld", day, month, year);
        }
        CopyCut(date, text, kDateTextSize);
    }
    if (time) {
        std::snprintf(text, sizeof text, "%2.2ld:%2.2ld:%2.2ld.%3.3ld", hours, minutes, seconds,
                      ms);
        CopyCut(time, text, kTimeTextSize);
    }
    return 0;
}

}  // namespace tarvex
