/*
 * Parses numbers through a "C" locale object created on first use and then kept, so the process
 * locale cannot change the decimal point.
 */
#include "positioning/gps_parsing/c_numbers.h"

#include <locale.h>
#include <stdlib.h>

#include <climits>

namespace tarvex {
namespace {

locale_t CLocale() {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

}  // namespace

double CNumber(const std::string& text) { return strtod_l(text.c_str(), nullptr, CLocale()); }

int CInteger(const std::string& text) {
    const long long v = strtoll_l(text.c_str(), nullptr, 10, CLocale());
    // strtoll_l itself stops at the long long limits, so even longer digit runs end up at the int
    // limits.
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

}  // namespace tarvex
