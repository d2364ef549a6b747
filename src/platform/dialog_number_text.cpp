#include "platform/dialog_number_text.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "platform/c_locale.h"

namespace tarvex {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

}  // namespace

std::string TypedNumberText(double value) {
    const double size = std::fabs(value);
    // A plain number reads as a number field shows it: one writer of plain numbers.
    if (size == 0.0 || (size >= 1e-4 && size < 1e15)) return FieldNumberText(value);
    char text[64];
    const auto [end, error] =
        std::to_chars(text, text + sizeof text, value, std::chars_format::scientific);
    if (error != std::errc()) return "?";
    std::string typed(text, end);
    // "1e+37" and "1e-05" read back alike as "1e37" and "1e-5", which is how they are typed.
    if (const std::size_t e = typed.find('e'); e != std::string::npos) {
        std::size_t digits = e + 1;
        if (typed[digits] == '+') typed.erase(digits, 1);
        if (typed[digits] == '-') ++digits;
        while (digits + 1 < typed.size() && typed[digits] == '0') typed.erase(digits, 1);
    }
    return typed;
}

std::optional<double> ParseWholeNumber(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    // from_chars reads no leading "+", which a user may well type.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+')
        text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    double value = 0;
    // from_chars, unlike strtod, never follows the locale's decimal point and reads no hex.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

}  // namespace tarvex
