#include "positioning/gps_interpolation/parse_date_time.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "platform/civil_calendar.h"
#include "platform/second_fraction.h"

namespace tarvex {
namespace {

// Reads a number and the `stop` that must follow it (none: a blank or the end may); false when
// no digit came or the stop is missing.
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
    if (stop && *p++ != stop) return false;  // "12-31-19" is no date
    return true;
}

int Refuse(std::string* fault, std::string reason) {
    std::fputs("wrong date format\n", stderr);
    if (fault) *fault = std::move(reason);
    return 0;
}

}  // namespace

int ParseDateTime(const char* date, const char* time, double& seconds, std::string* fault) {
    if (fault) fault->clear();
    constexpr const char* kUnread = "its date or time cannot be read";
    if (!date || !time) return Refuse(fault, kUnread);
    if (std::strchr(date, ':')) {
        const char* swap = date;
        date = time;
        time = swap;
    }
    long first = 0, second = 0, year = 0, hour = 0, minute = 0, sec = 0;
    const char* d = date;
    if (!ReadField(d, '/', first) || !ReadField(d, '/', second) || !ReadField(d, 0, year))
        return Refuse(fault, kUnread);
    const char* t = time;
    if (!ReadField(t, ':', hour) || !ReadField(t, ':', minute) || !ReadField(t, 0, sec))
        return Refuse(fault, kUnread);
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
    if (year < 1970) return Refuse(fault, "its year " + std::to_string(year) + " is before 1970");
    if (year > 101900) return Refuse(fault, "its year " + std::to_string(year) + " is too late");
    // A day past its month's end or a second of 60 and more is a damaged field: never counted
    // on into the next month or minute.
    std::string why = CivilDateFault(year, static_cast<int>(month), static_cast<int>(day));
    if (why.empty())
        why = ClockTimeFault(static_cast<int>(hour), static_cast<int>(minute),
                             double(sec) + fraction);
    if (!why.empty()) return Refuse(fault, std::move(why));

    const long days = DaysFromCivil(year, static_cast<int>(month), static_cast<int>(day));
    seconds = 86400.0 * double(days) + 3600.0 * double(hour) + 60.0 * double(minute) + double(sec) +
              fraction;
    return 1;
}

namespace {

// A date-shaped ("12/31/19", or cut as "12/3") or time-shaped ("10:11:75", "10:1") text: a
// stamp, even when its values are refused or it was cut short.
bool HasFields(const char* text, char separator) {
    return std::isdigit(static_cast<unsigned char>(*text)) && std::strchr(text, separator);
}

}  // namespace

int FindStampTime(const char* text, double& seconds, bool atStartOnly, bool* refused,
                  std::string* fault) {
    if (refused) *refused = false;
    if (fault) fault->clear();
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
    const int read = ParseDateTime(date, time, seconds, fault);
    if (!read && refused)
        *refused = (HasFields(date, '/') && HasFields(time, ':')) ||
                   (HasFields(date, ':') && HasFields(time, '/'));
    return read;
}

}  // namespace tarvex
