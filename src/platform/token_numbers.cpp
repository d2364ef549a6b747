#include "platform/token_numbers.h"

#include <charconv>

namespace tarvex {

static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool StartsNumber(std::string_view token) {
    std::size_t i = 0;
    if (i < token.size() && (token[i] == '-' || token[i] == '+')) ++i;
    if (i < token.size() && token[i] == '.') ++i;
    return i < token.size() && IsDigit(token[i]);
}

double TokenToDouble(std::string_view token) {
    // from_chars also takes the words "nan" and "inf"; a coordinate or reading of NaN would
    // poison every sum and position test after it.
    if (!StartsNumber(token)) return 0.0;
    if (token[0] == '+') token.remove_prefix(1);
    double value = 0.0;
    const auto result = std::from_chars(token.data(), token.data() + token.size(), value);
    return result.ec == std::errc() ? value : 0.0;
}

int TokenToInt(std::string_view token) {
    if (!token.empty() && token[0] == '+') token.remove_prefix(1);
    long long value = 0;
    const auto result = std::from_chars(token.data(), token.data() + token.size(), value);
    if (result.ec != std::errc()) return 0;
    if (value > 2147483647LL) return 2147483647;
    if (value < -2147483647LL) return -2147483647;
    return static_cast<int>(value);
}

}  // namespace tarvex
