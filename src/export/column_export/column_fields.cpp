/*
 * Turns numbers into text and appends it to a row of a column file. The numeric column functions
 * format into a small stack buffer and hand the result to AppendColumn, which does the padding and
 * keeps neighbours apart. Fast thousandths writers are tried first, with std::to_chars behind
 * them. Times and dates bypass the width logic and go straight onto the string.
 */
#include "export/column_export/column_fields.h"

#include <charconv>
#include <cstdio>

#include "platform/thousandths_text.h"

namespace tarvex {

std::string FixedText(double value, int precision) {
    // The largest double has 309 integer digits; precisions here stay far below 100.
    char buffer[512];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, precision);
    // Reached only when sign, digits, point and decimals together exceed 512 characters.
    if (result.ec != std::errc()) return "*";
    return std::string(buffer, result.ptr);
}

void AppendColumn(ColumnRow& row, std::string_view text, int width) {
    const int length = static_cast<int>(text.size());
    if (length >= width) {
        // The blank is skipped at the row's start and after a field that already ends in one, such
        // as a digit group.
        if (!row.Empty() && row.out.back() != ' ') row.out += ' ';
    } else {
        // "1234.500" in width 12 gets four blanks in front.
        row.out.append(static_cast<size_t>(width - length), ' ');
    }
    row.out += text;
}

void AppendFixedColumn(ColumnRow& row, double value, int width, int precision) {
    char buffer[64];
    if (precision == 3) {
        // A null result means the fast writer declined the value; the general path below then
        // formats it.
        if (const char* end = WriteFixedThousandths(buffer, value)) {
            AppendColumn(row, std::string_view(buffer, static_cast<size_t>(end - buffer)), width);
            return;
        }
    }
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, precision);
    if (result.ec == std::errc()) {
        AppendColumn(row, std::string_view(buffer, static_cast<size_t>(result.ptr - buffer)),
                     width);
    } else {
        // Values too long for 64 characters, such as 1e300, are formatted again in the larger
        // buffer.
        AppendColumn(row, FixedText(value, precision), width);
    }
}

void AppendThousandthsColumn(ColumnRow& row, double thousandths, int width) {
    char buffer[32];
    if (const char* end = WriteThousandthsQuotient(buffer, thousandths))
        AppendColumn(row, std::string_view(buffer, static_cast<size_t>(end - buffer)), width);
    else
        AppendFixedColumn(row, thousandths / 1000.0, width, 3);
}

// The conversion result goes unchecked because a 64-bit long needs at most 20 characters, sign
// included.
void AppendIntColumn(ColumnRow& row, long value, int width) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    AppendColumn(row, std::string_view(buffer, static_cast<size_t>(result.ptr - buffer)), width);
}

void AppendTwoDigits(std::string& out, int value) {
    if (value >= 0 && value < 100) {
        out += static_cast<char>('0' + value / 10);
        out += static_cast<char>('0' + value % 10);
        return;
    }
    // Values outside 0 to 99 keep all their digits: 2024 gives "2024" and -5 gives "-05".
    char buffer[16];
    const int n = std::snprintf(buffer, sizeof buffer, "%.2d", value);
    out.append(buffer, static_cast<size_t>(n));
}

void AppendDigitGroups(std::string& out, std::initializer_list<int> values,
                       std::string_view separators) {
    out += ' ';
    size_t i = 0;
    for (int value : values) {
        // Separator i - 1 goes before value i; once the separators run out, further values follow
        // without one.
        if (i > 0 && i - 1 < separators.size()) out += separators[i - 1];
        AppendTwoDigits(out, value);
        ++i;
    }
    out += ' ';
}

}  // namespace tarvex
