// "%.3f" text of values that are whole thousandths, made from the integer. Readings are
// held in thousandths of their unit, so the text writers of millions of rows take this path
// for nearly every value instead of a general double formatter.
#pragma once

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace tarvex {

// "whole / 1000" with three decimals, as "%.3f" prints it: minus zero keeps printf's
// "-0.000". p needs room for 25 characters; returns the end.
inline char* WriteThousandthsDigits(char* p, std::uint64_t whole, bool negative) {
    if (negative) *p++ = '-';
    p = std::to_chars(p, p + 20, whole / 1000).ptr;
    const unsigned fraction = static_cast<unsigned>(whole % 1000);
    *p++ = '.';
    *p++ = static_cast<char>('0' + fraction / 100);
    *p++ = static_cast<char>('0' + fraction / 10 % 10);
    *p++ = static_cast<char>('0' + fraction % 10);
    return p;
}

// "%.3f" of thousandths / 1000.0 when the thousandths are whole and below 10^12 in size:
// the quotient is then within far less than half a thousandth of the exact one, so its text
// is exactly the integer's digits. Returns the end, or nullptr for other values.
inline char* WriteThousandthsQuotient(char* p, double thousandths) {
    if (!(std::fabs(thousandths) < 1e12) || thousandths != std::trunc(thousandths)) return nullptr;
    return WriteThousandthsDigits(p, static_cast<std::uint64_t>(std::fabs(thousandths)),
                                  std::signbit(thousandths));
}

// "%.3f" of a value that is the double nearest to a whole number of thousandths below 10^12
// in size (as every value computed from readings in thousandths with a whole result is):
// the text is that number's digits. Returns the end, or nullptr for other values.
inline char* WriteWholeThousandths(char* p, double value) {
    const double thousandths = std::nearbyint(value * 1000.0);
    if (!(std::fabs(thousandths) < 1e12) || thousandths / 1000.0 != value) return nullptr;
    return WriteThousandthsDigits(p, static_cast<std::uint64_t>(std::fabs(thousandths)),
                                  std::signbit(value));
}

// "%.3f" of any value below 10^12 in size. Where long double has a 64-bit mantissa (x86),
// the product of a double (53 bits) and 1000 (7 significant bits) is held exactly, so
// rounding it to a whole number rounds the double's exact decimal value as printf does.
// A product exactly halfway between two whole numbers is left to the caller's general
// formatter, so that its tie rule holds. Returns the end, or nullptr for values left over.
inline char* WriteFixedThousandths(char* p, double value) {
    if constexpr (std::numeric_limits<long double>::digits < 64) {
        return WriteWholeThousandths(p, value);
    } else {
        if (!(std::fabs(value) < 1e12)) return nullptr;
        const long double exact = std::fabs(static_cast<long double>(value)) * 1000.0L;
        std::uint64_t whole = static_cast<std::uint64_t>(exact);  // truncated
        const long double fraction = exact - static_cast<long double>(whole);
        if (fraction == 0.5L) return nullptr;
        if (fraction > 0.5L) ++whole;
        return WriteThousandthsDigits(p, whole, std::signbit(value));
    }
}

}  // namespace tarvex
