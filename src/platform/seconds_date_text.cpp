#include "platform/seconds_date_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/civil_calendar.h"

namespace tarvex {

namespace {
// Years beyond four digits are refused before the day count, which they would overflow.
constexpr long kLastYear = 9999;

// Day 0 of the count: 29 February 1980.
long DayZero() { return DaysFromCivil(1980, 2, 29); }

// Two-digit years this reader refuses: the scale starts in 1980, and 51-80 were never written.
bool RefusedTwoDigitYear(long year) { return year >= 51 && year <= 80; }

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
    // 24:00:00 is the end of a day, as a stop time is written; any other hour from 24 on, or
    // minutes or seconds from 60 on, is a damaged field and never counted on.
    // Fields are held just beyond any end before they meet the calendar's int checks, so a
    // 20-digit field cannot wrap into range.
    const auto field = [](long value) { return static_cast<int>(std::clamp(value, -1L, 100L)); };
    const bool endOfDay = hours == 24 && minutes == 0 && seconds == 0.0;
    if (year < 0 || RefusedTwoDigitYear(year) || year > kLastYear ||
        (!endOfDay && !ClockTimeFault(field(hours), field(minutes), seconds).empty()))
        return 0.0;
    if (year < 100) {
        year = FullYear(year, year_pivot::kProgramTexts);
    } else if (year < 1000) {
        year += 1900;  // counted from 1900, as 105 for 2005
    }
    // A day beyond its month (02/29/2100, 04/31) is refused, never counted into the next.
    if (!CivilDateFault(year, field(month), field(day)).empty()) return 0.0;
    const long dn = DaysFromCivil(year, field(month), field(day)) - DayZero();
    const double whole = std::trunc(seconds);
    const int64_t total = ((int64_t{dn} * 24 + hours) * 60 + minutes) * 60 + int64_t(whole);
    // A time the 32-bit count cannot hold (before 29 February 1980, after early April 2116) is
    // refused: wrapped, 12/31/2116 would come back as a day of 1980.
    if (total <= 0 || total > int64_t{UINT32_MAX}) return 0.0;
    return static_cast<double>(total) + (seconds - whole);
}

long DateTextYear(long fullYear) {
    return TwoDigitYearIfReadBack(fullYear, year_pivot::kProgramTexts);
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

    const CivilDate civil = CivilFromDays(static_cast<long>(s / 86400) + DayZero());
    const long month = civil.month, day = civil.day;
    // Written so that the reader above gives it back: two digits where it takes them.
    long year = DateTextYear(civil.year);
    if (year < 100 && RefusedTwoDigitYear(year)) year = civil.year;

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
