/*
 * Turns a raw text line of a column file into column views, and its date and time texts into a
 * time code. PrepareSurferLine drops lines to skip and masks quoted text in a copy; SurferColumns
 * then cuts that copy with the separator chosen for the whole file. The columns are views into the
 * prepared string, so it must stay alive and unchanged while they are used. ParseSurferDateTime
 * rests on ParseDateTimeNumbers, and no state is kept between calls.
 */
#include "import/surfer/surfer_line.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "model/numeric/trunc_to_int.h"
#include "platform/civil_calendar.h"
#include "settings/import_settings.h"

namespace tarvex {

SurferLineRules SurferLineRulesOf(const ImportSettings& s) {
    SurferLineRules rules;
    rules.advanced = s.m_bSurferAdvanced != 0;
    if (rules.advanced) {
        rules.comments = s.m_strSurferComments;
        rules.spaceOnly = s.m_nSurferSeparator == 0;
    }
    return rules;
}

bool IsSurferCommentLine(std::string_view line, const SurferLineRules& rules) {
    const auto first = line.find_first_not_of(" \t");
    if (rules.advanced && first != std::string_view::npos &&
        rules.comments.find(line[first]) != std::string::npos)
        return true;
    return line.find_first_not_of(" \r\n") == std::string_view::npos;
}

ColumnSeparator SurferSeparatorOf(std::string_view firstLine, const SurferLineRules& rules) {
    if (rules.spaceOnly || firstLine.find(',') == std::string_view::npos)
        return ColumnSeparator::kBlanks;
    return ColumnSeparator::kComma;
}

// Works in place and keeps the length: 12 "no fix" 7 becomes 12 XnoXfixX 7, three columns instead
// of four. A quote that is never closed masks the blanks up to the end of the line.
void MaskQuotedText(std::string& line) {
    bool inside = false;
    for (char& c : line) {
        if (c == '"') {
            inside = !inside;
            c = 'X';
        } else if (inside && (c == ' ' || c == '\t')) {
            c = 'X';
        }
    }
}

std::vector<std::string_view> SurferColumns(std::string_view line, int maxColumns,
                                            ColumnSeparator separator) {
    std::vector<std::string_view> columns;
    if (separator == ColumnSeparator::kComma) {
        std::size_t start = 0;
        // Leaves only after a field has been stored, so an empty field keeps its place: "1,,3"
        // gives three columns and "1," gives two, the last one empty.
        while (static_cast<int>(columns.size()) < maxColumns) {
            const std::size_t end = line.find(',', start);
            std::string_view field = line.substr(start, end == line.npos ? end : end - start);
            const auto first = field.find_first_not_of(" \t");
            field = first == field.npos
                        ? std::string_view()
                        : field.substr(first, field.find_last_not_of(" \t") - first + 1);
            columns.push_back(field);
            if (end == line.npos) break;
            start = end + 1;
        }
        return columns;
    }
    std::size_t pos = 0;
    // Here a run of blanks is one separator and leading blanks add no column, so an empty line
    // gives none.
    while (static_cast<int>(columns.size()) < maxColumns) {
        pos = line.find_first_not_of(" \t", pos);
        if (pos == std::string_view::npos) break;
        std::size_t end = line.find_first_of(" \t", pos);
        if (end == std::string_view::npos) end = line.size();
        columns.push_back(line.substr(pos, end - pos));
        pos = end;
    }
    return columns;
}

bool PrepareSurferLine(std::string_view raw, const SurferLineRules& rules, std::string& prepared) {
    // Tested on the raw text, because masking would turn a leading quote into X and a quote set as
    // a comment character would no longer match. `prepared` is left as it was for a skipped line.
    if (IsSurferCommentLine(raw, rules)) return false;
    prepared.assign(raw);
    MaskQuotedText(prepared);
    return true;
}

static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Anything that is not a digit separates the parts, signs included: "2024-05-06" gives 2024, 5 and
// 6, never a negative number.
int ParseDateTimeNumbers(std::string_view text, int& first, int& second, double& third) {
    first = second = 0;
    third = 0.0;
    std::size_t pos = 0;
    int found = 0;
    int* whole[2] = {&first, &second};
    for (; found < 2; ++found) {
        while (pos < text.size() && !IsDigit(text[pos])) ++pos;
        if (pos >= text.size()) return found;
        long long value = 0;
        while (pos < text.size() && IsDigit(text[pos])) {
            // Stops taking digits once nine are held, so the value stays at or below 999999999 and
            // fits an int; further digits are passed over.
            if (value < 100000000) value = value * 10 + (text[pos] - '0');
            ++pos;
        }
        *whole[found] = static_cast<int>(value);
    }
    while (pos < text.size() && !IsDigit(text[pos])) ++pos;
    if (pos >= text.size()) return found;
    std::string rest(text.substr(pos));
    for (char& c : rest)
        if (c == ',') c = '.';
    const std::optional<double> number = FileNumber(rest);
    if (!number) return found;
    third = *number;
    return 3;
}

int ParseSurferDateTime(std::string_view date, std::string_view time, int dateOrder,
                        double& timeCode) {
    int a = 0, b = 0, hour = 0, minute = 0;
    double c = 0.0, seconds = 0.0;
    // A date or a time short of its third part was cut: it is no date or time.
    if (ParseDateTimeNumbers(date, a, b, c) < 3 ||
        ParseDateTimeNumbers(time, hour, minute, seconds) < 3)
        return 0;
    int year, month, day;
    if (dateOrder == 2) {
        // A year below 1900 keeps only its last two digits, so 124 is read as 24.
        year = a >= 1900 ? a : a % 100;
        month = b;
        day = TruncToInt(c);
    } else {
        month = a;
        day = b;
        year = TruncToInt(c);
        // The order is a preference that the numbers can overrule: 25/3 under month/day order
        // becomes 25 March because 25 is no month, and 3/25 under day/month order stays 25 March
        // because the swap is skipped.
        if (a > 12 || (dateOrder == 1 && b <= 12)) std::swap(month, day);
    }
    const int second = TruncToInt(seconds);
    const int ms = TruncToInt((seconds - second) * 1000.0 + 0.5);
    // Years count from 1900; two-digit years are read as the program's writers write them
    // (they write years after 2050 whole).
    if (year <= 99)
        year = static_cast<int>(FullYear(year, year_pivot::kProgramTexts)) - 1900;
    else if (year >= 1900)
        year -= 1900;
    if (month > 12) std::swap(month, day);  // not a range check: a day written first
    // 02/29 of a common year or 04/31 is no day: refused, never counted into the next month.
    if (year < 70 || !CivilDateFault(1900 + year, month, day).empty() ||
        !ClockTimeFault(hour, minute, seconds).empty() || ms > 999)
        return 0;
    // Tested after the calendar checks, so an impossible date gives 0 and a real one outside the
    // years gives -1. Both 1 and -1 count as true, so callers must compare with 1.
    if (OutsideTimeBase(year)) return kDateOutsideTimeBase;

    const long days =
        DaysFromCivil(1900 + year, month, 1) - DaysFromCivil(kTimeBaseFirstYear, 1, 1);
    // The first of the month was counted above, hence day - 1. For 2 January 1994 00:00:01.5 that
    // is 0 + 1 days, 86401.5 seconds and a time code of 864015.
    const double secs = static_cast<double>(days + day - 1) * 86400.0 + hour * 3600.0 +
                        minute * 60.0 + second + ms / 1000.0;
    timeCode = secs * 10.0;
    return 1;
}

}  // namespace tarvex
