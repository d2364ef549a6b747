/*
 * Reads text lines, cuts them into column tokens and converts a token to a number, reporting
 * failure by false and leaving the caller's value untouched.
 */
#include "processing/destripe/column_text.h"

#include <cmath>
#include <limits>
#include <optional>

#include "platform/token_numbers.h"

namespace tarvex {

bool ReadWholeLine(std::istream& in, std::string& line) {
    if (!std::getline(in, line)) return false;
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    return true;
}

// The tokens are views into the caller's text, which must outlive them. Runs of separators count
// as one, so "1,,3" gives two tokens and an empty column shifts those after it.
std::vector<std::string_view> SplitColumnText(std::string_view line) {
    std::vector<std::string_view> tokens;
    constexpr std::string_view kSeparators = " \t,\r\n";
    std::size_t pos = 0;
    while ((pos = line.find_first_not_of(kSeparators, pos)) != std::string_view::npos) {
        const std::size_t end = line.find_first_of(kSeparators, pos);
        const std::size_t length = (end == std::string_view::npos ? line.size() : end) - pos;
        tokens.push_back(line.substr(pos, length));
        pos += length;
    }
    return tokens;
}

bool ParseWholeNumber(std::string_view token, double* value) {
    const std::optional<double> number = FileNumber(token);
    if (number) *value = *number;
    return number.has_value();
}

bool ParseWholeInteger(std::string_view token, int* value) {
    if (const std::optional<int> whole = FileInteger(token)) {
        *value = *whole;
        return true;
    }
    // A whole number written with a fraction of zeros ("12.0") is that integer too.
    const std::optional<double> number = FileNumber(token);
    // NaN fails the first comparison because it equals nothing; infinities fail the range tests,
    // which must precede the cast, undefined for values outside int.
    if (!number || *number != std::trunc(*number) ||
        *number < static_cast<double>(std::numeric_limits<int>::min()) ||
        *number > static_cast<double>(std::numeric_limits<int>::max()))
        return false;
    *value = static_cast<int>(*number);
    return true;
}

}  // namespace tarvex
