#include "platform/c_locale.h"

#include <charconv>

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

}  // namespace tarvex
