// "%.3f" text made from integers. Readings are held in thousandths of their unit, and the
// text writers of millions of rows print nearly every value with three decimals, so these
// take the place of a general double formatter there.
#pragma once

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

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

// "%.3f" of any value below 10^12 in size, worked out exactly in integers: the double is
// mantissa * 2^exponent, so 1000 times it is (mantissa * 1000) * 2^exponent, and
// mantissa * 1000 stays below 2^63. Rounding that to a whole number by the bits shifted out
// rounds the double's exact decimal value as printf does. A product exactly halfway between
// two whole numbers is left to the caller's general formatter, so that its tie rule holds.
// Gives the rounded thousandths' size and sign (minus zero is negative, as printf writes
// "-0.000"); false for the values left over.
inline bool FixedThousandthsOf(double value, std::uint64_t& whole, bool& negative) {
    if (!(std::fabs(value) < 1e12)) return false;
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const int biased = static_cast<int>(bits >> 52 & 0x7FF);
    std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
    if (biased != 0) mantissa |= std::uint64_t{1} << 52;
    // Below 10^12 the exponent is negative: at least one bit is shifted out.
    const int shift = biased != 0 ? 1075 - biased : 1074;
    const std::uint64_t product = mantissa * 1000;
    whole = 0;
    if (shift < 64) {
        whole = product >> shift;
        const std::uint64_t rest = product & ((std::uint64_t{1} << shift) - 1);
        const std::uint64_t half = std::uint64_t{1} << (shift - 1);
        if (rest == half) return false;
        if (rest > half) ++whole;
    }  // else the product is below half of 2^shift: it rounds to zero
    negative = (bits >> 63) != 0;
    return true;
}

// FixedThousandthsOf written out; returns the end, or nullptr for the values left over.
inline char* WriteFixedThousandths(char* p, double value) {
    std::uint64_t whole = 0;
    bool negative = false;
    if (!FixedThousandthsOf(value, whole, negative)) return nullptr;
    return WriteThousandthsDigits(p, whole, negative);
}

// "00" to "99": writing two digits at a time halves the divisions of the digit loops of
// the text writers, which turn millions of numbers into text.
inline constexpr std::array<char, 200> kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
        pairs[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

// The two digits of value (below 100) at p.
inline void WriteDigitPair(char* p, unsigned value) { std::memcpy(p, &kDigitPairs[2 * value], 2); }

// The digits of value written backwards so that they end just before end; returns their
// start.
template <typename Unsigned>
inline char* WriteDigitsBackwards(char* end, Unsigned value) {
    char* p = end;
    while (value >= 100) {
        p -= 2;
        WriteDigitPair(p, static_cast<unsigned>(value % 100));
        value /= 100;
    }
    if (value >= 10) {
        p -= 2;
        WriteDigitPair(p, static_cast<unsigned>(value));
    } else {
        *--p = static_cast<char>('0' + value);
    }
    return p;
}

// The number of characters of WriteThousandthsDigits' text.
inline std::size_t ThousandthsTextLength(std::uint64_t whole, bool negative) {
    std::uint64_t units = whole / 1000;
    std::size_t digits = 1;
    for (; units >= 10000; units /= 10000) digits += 4;
    digits += units >= 10 ? (units >= 100 ? (units >= 1000 ? 3 : 2) : 1) : 0;
    return digits + 4 + (negative ? 1 : 0);
}

// The text of WriteThousandthsDigits written backwards so that it ends just before end;
// returns its start. The 26 characters before end must be writable. Rows of fixed-width
// columns pad each value on the left, which is only known once the length is.
inline char* WriteThousandthsBackwards(char* end, std::uint64_t whole, bool negative) {
    const unsigned fraction = static_cast<unsigned>(whole % 1000);
    const std::uint64_t units = whole / 1000;
    char* p = end - 2;
    WriteDigitPair(p, fraction % 100);
    *--p = static_cast<char>('0' + fraction / 100);
    *--p = '.';
    // Readings fit 32 bits, whose divisions are the cheaper.
    p = units <= UINT32_MAX ? WriteDigitsBackwards(p, static_cast<std::uint32_t>(units))
                            : WriteDigitsBackwards(p, units);
    if (negative) *--p = '-';
    return p;
}

}  // namespace tarvex
