#include "instruments/quenda/quenda_date_time.h"

#include <cctype>

#include "platform/civil_calendar.h"
#include "platform/second_fraction.h"

namespace tarvex {
namespace {

bool IsStampEnd(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\0' || c == '\t'; }

// Reads a run of digits (the first `keep` of them into value); `digits` gets its length.
void ReadDigits(std::string_view text, std::size_t& p, int keep, int& value, int& digits) {
    value = 0;
    digits = 0;
    for (; p < text.size() && std::isdigit(static_cast<unsigned char>(text[p])); ++p, ++digits)
        if (digits < keep) value = value * 10 + (text[p] - '0');
}

// Reads an unsigned run of digits ending at `stop` (or, when stop is 0, at a stamp end);
// `digits` gets its length. False without a digit or on anything else.
bool ReadField(std::string_view text, std::size_t& p, char stop, int& value, int& digits) {
    ReadDigits(text, p, 9, value, digits);
    if (digits == 0) return false;
    if (stop) {
        if (p >= text.size() || text[p] != stop) return false;
        ++p;
        return true;
    }
    return p >= text.size() || IsStampEnd(text[p]);
}

constexpr int kLastYear = 2129;

}  // namespace

int ParseQuendaDateTime(std::string_view date, std::string_view time, double* seconds) {
    int month, day, year, digits;
    std::size_t p = 0;
    if (!ReadField(date, p, '/', month, digits) || !ReadField(date, p, '/', day, digits) ||
        !ReadField(date, p, 0, year, digits))
        return 0;
    // Two digits up to 50 are 2000-2050 (later years are written whole); whole years run
    // to the end of the 136 years the documents count from 1994.
    if (digits >= 4) {
        if (year < 1970 || year > kLastYear) return 0;
        year -= 1900;
    } else {
        if (year <= 99) year = static_cast<int>(FullYear(year, year_pivot::kProgramTexts)) - 1900;
        if (year < 70) return 0;
    }

    int hour, minute, second, fraction = 0;
    p = 0;
    if (!ReadField(time, p, ':', hour, digits) || !ReadField(time, p, ':', minute, digits))
        return 0;
    ReadDigits(time, p, 9, second, digits);
    if (digits == 0) return 0;
    if (p < time.size() && time[p] == '.') {
        ++p;
        const std::size_t fractionDigits = FractionDigitCount(time.data() + p, time.size() - p);
        fraction = FractionUnits(time.data() + p, fractionDigits, 3);
        p += fractionDigits;
    }
    if (p < time.size() && !IsStampEnd(time[p])) return 0;

    // 02/30 is no day: never counted on into March.
    if (!CivilDateFault(1900 + year, month, day).empty() ||
        !ClockTimeFault(hour, minute, second).empty() || fraction > 999)
        return 0;

    // Counted from 1 January 1994, the documents' first base year; a year before it counts
    // from its own first day.
    const long from = year < 94 ? 1900 + year : 1994;
    const long days = DaysFromCivil(1900 + year, month, day) - DaysFromCivil(from, 1, 1);
    *seconds = 86400.0 * static_cast<double>(days) + 3600.0 * hour + 60.0 * minute + second +
               fraction / 1000.0;
    return 1;
}

}  // namespace tarvex
