#include "platform/c_locale.h"

#include <charconv>
#include <cmath>

namespace tarvex {

namespace {
locale_t CLocale() {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return c;
}
}  // namespace

CLocaleScope::CLocaleScope() : m_previous(uselocale(CLocale())) {}

CLocaleScope::~CLocaleScope() { uselocale(m_previous); }

std::string FieldNumberText(double value) {
    value += 0.0;  // a negative zero (a stored offset negated) shows as "0", not "-0"
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    if (r.ec != std::errc()) return std::to_string(value);
    return std::string(buf, r.ptr);
}

std::string FieldNumberText(double value, int decimals) {
    if (!std::isfinite(value)) return FieldNumberText(value);
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    if (r.ec != std::errc()) return FieldNumberText(value);
    std::string text(buf, r.ptr);
    // The places the file pads with zeros say nothing the field needs to show.
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') text.pop_back();
    }
    if (text == "-0") text = "0";
    return text;
}

}  // namespace tarvex
