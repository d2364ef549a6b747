/*
 * Converts setting values to and from text with std::to_chars, std::from_chars and hand-written
 * digit loops, none of which look at the locale. The readers share SkipSpace and TakeSign, then
 * stop at the first character that does not fit, leaving trailing text unjudged. ProfileInt turns
 * bad input into a number, while the Scan functions return nullopt so that the caller can choose a
 * replacement. TakeReal also consumes what it read, which lets ScanFourReals call it in a row.
 */
#include "settings/value_forms.h"

#include <charconv>
#include <climits>
#include <cmath>

namespace tarvex::ini {
namespace {

// The set std::isspace knows in the "C" locale, but independent of the current locale and well
// defined for negative char values.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string_view SkipSpace(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    return s;
}

// Returns -1 for anything but a hex digit; callers test the sign before using the value.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Splits off the sign the way the C scanners accept it ("+" or "-", once).
bool TakeSign(std::string_view& s) {
    if (s.empty()) return false;
    if (s.front() == '-') {
        s.remove_prefix(1);
        return true;
    }
    if (s.front() == '+') s.remove_prefix(1);
    return false;
}

}  // namespace

std::optional<double> TakeReal(std::string_view& text);

std::string FormatReal(double value, RealFormat format) {
    // Room for the largest double in fixed form: 309 digits, a sign, a point and 10 decimals make
    // 321 characters.
    char buf[400];
    auto result = format.general ? std::to_chars(buf, buf + sizeof buf, value,
                                                 std::chars_format::general, format.precision)
                                 : std::to_chars(buf, buf + sizeof buf, value,
                                                 std::chars_format::fixed, format.precision);
    if (result.ec != std::errc()) return "0";
    return std::string(buf, result.ptr);
}

std::string FormatInt(long long value) { return std::to_string(value); }

// Zero is handled apart because the prefix would otherwise make it "0x0".
std::string FormatHexNumber(unsigned value) {
    if (value == 0) return "0";
    char buf[16];
    auto result = std::to_chars(buf, buf + sizeof buf, value, 16);
    return "0x" + std::string(buf, result.ptr);
}

int ProfileInt(std::string_view text) {
    std::string_view s = SkipSpace(text);
    bool negative = TakeSign(s);
    long long value = 0;
    for (char c : s) {
        if (c < '0' || c > '9') break;
        value = value * 10 + (c - '0');
        // Holding the value at 2147483648 on each digit keeps long input from overflowing.
        // Negated, that is exactly INT_MIN; without a minus sign it is brought down to INT_MAX
        // below.
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) value = -value;
    if (value > INT_MAX) value = INT_MAX;
    return static_cast<int>(value);
}

std::optional<int> ScanInt(std::string_view text) {
    std::string_view s = SkipSpace(text);
    bool negative = TakeSign(s);
    long long value = 0;
    auto result = std::from_chars(s.data(), s.data() + s.size(), value);
    if (result.ec != std::errc() || result.ptr == s.data()) return std::nullopt;
    if (negative) value = -value;
    // Tested after the sign is applied, so "-2147483648" converts while "2147483648" gives
    // nothing, unlike ProfileInt, which would hold it at INT_MAX.
    if (value < INT_MIN || value > INT_MAX) return std::nullopt;
    return static_cast<int>(value);
}

// Converts the number at the start of the text and drops it from the text.
std::optional<double> TakeReal(std::string_view& text) {
    std::string_view s = SkipSpace(text);
    bool negative = TakeSign(s);
    // std::from_chars takes a minus sign itself, so without this test "--5" would convert to 5.
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) return std::nullopt;
    double value = 0.0;
    auto result = std::from_chars(s.data(), s.data() + s.size(), value);
    if (result.ec != std::errc() || result.ptr == s.data() || !std::isfinite(value)) {
        return std::nullopt;
    }
    // The pointer still lies within text, so the difference covers blanks, sign and digits: " -2.5
    // 7" loses five characters and leaves " 7". On failure text is left unchanged.
    text.remove_prefix(static_cast<std::size_t>(result.ptr - text.data()));
    return negative ? -value : value;
}

std::optional<double> ScanReal(std::string_view text) { return TakeReal(text); }

// Blanks between the numbers are optional where a sign separates them: "1-2+3 4" gives 1, -2, 3
// and 4.
std::optional<std::array<double, 4>> ScanFourReals(std::string_view text) {
    std::array<double, 4> values{};
    for (double& v : values) {
        auto value = TakeReal(text);
        if (!value) return std::nullopt;
        v = *value;
    }
    return values;
}

std::optional<unsigned> ScanHex(std::string_view text) {
    std::string_view s = SkipSpace(text);
    bool negative = TakeSign(s);
    // The prefix is dropped only when a hex digit follows; a bare "0x" is read as the digit 0 and
    // stops at the x.
    if (s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X') && s.size() > 2 &&
        HexDigit(s[2]) >= 0) {
        s.remove_prefix(2);
    }
    unsigned long long value = 0;
    std::size_t digits = 0;
    for (char c : s) {
        int d = HexDigit(c);
        if (d < 0) break;
        value = (value << 4 | static_cast<unsigned>(d)) & 0xffffffffull;
        ++digits;
    }
    if (digits == 0) return std::nullopt;
    unsigned result = static_cast<unsigned>(value);
    // Unsigned negation wraps, so "-1" gives 0xffffffff.
    return negative ? 0u - result : result;
}

std::string HexEncodeText(std::string_view text) {
    static const char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(text.size() * 2);
    // unsigned char keeps bytes from 0x80 up from becoming negative indexes into kDigits.
    for (unsigned char c : text) {
        hex += kDigits[c >> 4];
        hex += kDigits[c & 15];
    }
    return hex;
}

std::optional<std::string> HexDecodeText(std::string_view hex) {
    std::string text;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        int high = HexDigit(hex[i]);
        if (high < 0) return std::nullopt;
        if (i + 1 == hex.size()) {
            // An odd last digit becomes a byte of its own value: "616" decodes to 'a' followed by
            // byte 6.
            text += static_cast<char>(high);
            break;
        }
        int low = HexDigit(hex[i + 1]);
        if (low < 0) return std::nullopt;
        text += static_cast<char>(high << 4 | low);
    }
    return text;
}

// Cutting the three bytes 61 C3 A9 to 2 finds the continuation byte A9 at index 2, steps back to
// C3 at index 1 and keeps just "a".
std::string CutUtf8(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return std::string(text);
    std::size_t cut = maxBytes;
    // Step back over continuation bytes so a character is either whole or gone.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return std::string(text.substr(0, cut));
}

}  // namespace tarvex::ini
