#include "model/time/time_date_parse.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "platform/civil_calendar.h"
#include "platform/second_fraction.h"

namespace tarvex {

namespace {

// "hh:mm:ss.f": one digit after the point at least.
constexpr std::size_t kShortestTime = 10;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A field is the two characters before the separator. Two digits, the form every instrument
// writes, are read directly; anything else ("+5", " 7", "-0", "1x") goes through sscanf so
// that odd texts keep the values they have always had.
bool ReadField(const char* text, int low, int high, int& out) {
    if (IsDigit(text[0]) && IsDigit(text[1])) {
        out = (text[0] - '0') * 10 + (text[1] - '0');
        return out >= low && out <= high;
    }
    const char field[3] = {text[0], text[1], '\0'};
    return std::sscanf(field, "%d", &out) == 1 && out >= low && out <= high;
}

bool SeparatorsInPlace(const char* time, const char* date) {
    return time[2] == ':' && time[5] == ':' && time[8] == '.' && date[2] == '/' && date[5] == '/';
}

// The digits after the point, at least one, as hundredths of a decimal fraction: "13.5" is
// 13.5 s whatever follows it (a blank, a comma, a CR), never 13.05 s. length is how much of
// the text may be looked at.
bool ReadHundredths(const char* text, std::size_t length, int& out) {
    const std::size_t digits = FractionDigitCount(text, length);
    out = FractionUnits(text, digits, 2);
    return digits > 0;
}

// Dates from 2051 on are written with the whole year ("mm/dd/yyyy"): four digits after the
// second slash that make a year from 1900 on. Anything else there ("0390") reads as the
// two-digit year it always gave. dateLength is how much of the text may be looked at.
bool HasWholeYear(const char* date, std::size_t dateLength) {
    if (dateLength < 10 || (dateLength > 10 && IsDigit(date[10]))) return false;
    for (int i = 6; i < 10; ++i) {
        if (!IsDigit(date[i])) return false;
    }
    return date[6] > '1' || (date[6] == '1' && date[7] == '9');
}

// The fields are read as two digits each (0-99), then checked as a clock time and a day of
// the calendar: 02/29/2100 or 10:00:75 is refused with its reason, never counted on into the
// next month or minute.
int ReadFields(const char* time, std::size_t timeLength, const char* date, bool wholeYear,
               int& hour, int& minute, int& second, int& hundredths, int& month, int& day,
               int& year, std::string* fault) {
    const auto refuse = [fault](std::string reason) {
        if (fault) *fault = std::move(reason);
        return 0;
    };
    if (!ReadField(time, 0, 99, hour) || !ReadField(time + 3, 0, 99, minute) ||
        !ReadField(time + 6, 0, 99, second) ||
        !ReadHundredths(time + 9, timeLength - 9, hundredths))
        return refuse("its time cannot be read");
    if (std::string reason = ClockTimeFault(hour, minute, second); !reason.empty())
        return refuse(std::move(reason));
    if (!ReadField(date, 0, 99, month) || !ReadField(date + 3, 0, 99, day))
        return refuse("its date cannot be read");
    if (wholeYear) {
        year =
            1000 * (date[6] - '0') + 100 * (date[7] - '0') + 10 * (date[8] - '0') + (date[9] - '0');
    } else if (!ReadField(date + 6, 0, 99, year)) {
        return refuse("its date cannot be read");
    }
    const long fullYear = FullYear(year, year_pivot::kProgramTexts);
    if (std::string reason = CivilDateFault(fullYear, month, day); !reason.empty())
        return refuse(std::move(reason));
    return 1;
}

int NotATimeAndDate(std::string* fault) {
    if (fault) *fault = "its time and date cannot be read";
    return 0;
}

}  // namespace

int ParseTimeDateText(char* time, char* date, int& hour, int& minute, int& second, int& hundredths,
                      int& month, int& day, int& year, std::string* fault) {
    // The fields are cut in place, so the texts must reach past their last field: a NUL is
    // written after the fraction's digits and at date[8] (date[10] for a whole year).
    const std::size_t timeLength = std::strlen(time), dateLength = std::strlen(date);
    if (timeLength < kShortestTime || dateLength < 8 || !SeparatorsInPlace(time, date))
        return NotATimeAndDate(fault);
    const bool wholeYear = HasWholeYear(date, dateLength);
    time[9 + FractionDigitCount(time + 9, timeLength - 9)] = '\0';
    time[2] = time[5] = time[8] = '\0';
    date[2] = date[5] = '\0';
    if (!wholeYear) {
        date[8] = '\0';
    } else {
        date[10] = '\0';
    }
    return ReadFields(time, timeLength, date, wholeYear, hour, minute, second, hundredths, month,
                      day, year, fault);
}

int ParseTimeDateSpan(const char* time, std::size_t timeLength, const char* date,
                      std::size_t dateLength, int& hour, int& minute, int& second, int& hundredths,
                      int& month, int& day, int& year, std::string* fault) {
    if (timeLength < kShortestTime || dateLength < 8 || !SeparatorsInPlace(time, date))
        return NotATimeAndDate(fault);
    return ReadFields(time, timeLength, date, HasWholeYear(date, dateLength), hour, minute, second,
                      hundredths, month, day, year, fault);
}

}  // namespace tarvex
