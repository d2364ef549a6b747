#include "positioning/gps_interpolation/parse_date_time.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "platform/civil_calendar.h"
#include "platform/second_fraction.h"

namespace tarvex {
namespace {

// Reads a number up to `stop` (or a blank or the end); false when no digit came.
bool ReadField(const char*& p, char stop, long& value) {
    while (*p == ' ' || *p == '\t') ++p;
    bool negative = false;
    if (*p == '-' || *p == '+') negative = *p++ == '-';
    if (!std::isdigit(static_cast<unsigned char>(*p))) return false;
    value = 0;
    while (std::isdigit(static_cast<unsigned char>(*p))) {
        if (value < 100000000) value = value * 10 + (*p - '0');
        ++p;
    }
    if (negative) value = -value;
    if (stop && *p == stop) ++p;
    return true;
}

int Refuse() {
    std::fputs("wrong date format\n", stderr);
    return 0;
}

}  // namespace

int ParseDateTime(const char* date, const char* time, double& seconds) {
    if (!date || !time) return Refuse();
    if (std::strchr(date, ':')) {
        const char* swap = date;
        date = time;
        time = swap;
    }
    long first = 0, second = 0, year = 0, hour = 0, minute = 0, sec = 0;
    const char* d = date;
    if (!ReadField(d, '/', first) || !ReadField(d, '/', second) || !ReadField(d, 0, year))
        return Refuse();
    const char* t = time;
    if (!ReadField(t, ':', hour) || !ReadField(t, ':', minute) || !ReadField(t, 0, sec))
        return Refuse();
    double fraction = 0;
    if (*t == '.') {
        ++t;
        fraction = FractionSeconds(t, FractionDigitCount(t, std::strlen(t)));
    }
    long month = first, day = second;
    if (first > 12) {
        day = first;
        month = second;
    }
    // Two digits are read as the program's date texts write them, years from 1900 are whole
    // years, and those between count from 1900 (105 is 2005). The count starts in 1970.
    year = year < 100    ? FullYear(year, year_pivot::kProgramTexts)
           : year < 1900 ? year + 1900
                         : year;
    // A day beyond its month (02/29/2100) or a clock field out of range is refused, never
    // counted on into the next month or minute.
    if (year < 1970 || year > 101900 || month < 1 || month > 12 || day < 1 || day > 31 ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || sec < 0 || sec > 59 ||
        !CivilDateFault(year, static_cast<int>(month), static_cast<int>(day)).empty() ||
        !ClockTimeFault(static_cast<int>(hour), static_cast<int>(minute), double(sec)).empty())
        return Refuse();

    const long days = DaysFromCivil(year, static_cast<int>(month), static_cast<int>(day));
    seconds = 86400.0 * double(days) + 3600.0 * double(hour) + 60.0 * double(minute) + double(sec) +
              fraction;
    return 1;
}

namespace {

// "d/d/d"-shaped and "d:d:d"-shaped texts, in either order: a stamp, even when its values are
// refused.
bool HasFields(const char* text, char separator) {
    if (!std::isdigit(static_cast<unsigned char>(*text))) return false;
    int n = 0;
    for (const char* p = text; *p; ++p) n += *p == separator;
    return n == 2;
}

}  // namespace

int FindStampTime(const char* text, double& seconds, bool atStartOnly, bool* refused) {
    if (refused) *refused = false;
    const char* slash = std::strrchr(text, '/');
    const char* colon = std::strrchr(text, ':');
    if (!slash || !colon) return 0;
    const char* start = (slash < colon ? slash : colon) - 5;
    if (start < text || (atStartOnly && start != text)) return 0;
    // Two blank-separated tokens of at most 19 characters: the date and the time.
    char tokens[2][20];
    const char* p = start;
    for (auto& token : tokens) {
        while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n' || *p == '\v' || *p == '\f') ++p;
        std::size_t n = 0;
        while (p[n] && !std::isspace(static_cast<unsigned char>(p[n]))) {
            if (n == 19) return 0;
            token[n] = p[n];
            ++n;
        }
        if (n == 0) return 0;
        token[n] = '\0';
        p += n;
    }
    const char* date = tokens[0];
    const char* time = tokens[1];
    const int read = ParseDateTime(date, time, seconds);
    if (!read && refused)
        *refused = (HasFields(date, '/') && HasFields(time, ':')) ||
                   (HasFields(date, ':') && HasFields(time, '/'));
    return read;
}

}  // namespace tarvex
