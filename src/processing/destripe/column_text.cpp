#include "processing/destripe/column_text.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace tarvex {

bool ReadWholeLine(std::istream& in, std::string& line) {
    if (!std::getline(in, line)) return false;
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    return true;
}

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
    if (token.size() > 1 && token[0] == '+' && token[1] != '-') token.remove_prefix(1);
    if (token.empty()) return false;
    const auto result = std::from_chars(token.data(), token.data() + token.size(), *value);
    return result.ec == std::errc() && result.ptr == token.data() + token.size() &&
           std::isfinite(*value);
}

bool ParseWholeInteger(std::string_view token, int* value) {
    if (token.size() > 1 && token[0] == '+' && token[1] != '-') token.remove_prefix(1);
    if (token.empty()) return false;
    const auto result = std::from_chars(token.data(), token.data() + token.size(), *value);
    if (result.ec == std::errc() && result.ptr == token.data() + token.size()) return true;
    double number = 0;
    if (!ParseWholeNumber(token, &number) || number != std::trunc(number) ||
        number < static_cast<double>(std::numeric_limits<int>::min()) ||
        number > static_cast<double>(std::numeric_limits<int>::max()))
        return false;
    *value = static_cast<int>(number);
    return true;
}

}  // namespace tarvex
