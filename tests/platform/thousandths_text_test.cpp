#include "platform/thousandths_text.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tarvex {
namespace {

std::string Printf3(double value) {
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, "%.3f", value);
    return buffer;
}

// The text a writer gives, or "(none)" when it leaves the value to the general formatter.
template <class Writer>
std::string TextOf(Writer write, double value) {
    char buffer[40];
    const char* end = write(buffer, value);
    return end ? std::string(static_cast<const char*>(buffer), end) : "(none)";
}

// Values around every rounding edge: halves of a thousandth just above and below, exact
// ties (k/16 is a double, so 1000 k/16 can end in .5), minus zero and tiny negatives that
// print as "-0.000", the size limit, and values no fast path may take.
std::vector<double> EdgeValues() {
    std::vector<double> values = {0.0,
                                  -0.0,
                                  0.0005,
                                  -0.0005,
                                  0.0004999,
                                  0.0015,
                                  0.0625,
                                  -0.0625,
                                  0.1875,
                                  2.5 / 16,
                                  1e-320,
                                  -1e-320,
                                  -0.0004,
                                  0.9995,
                                  9.9995,
                                  51234.567,
                                  -51234.567,
                                  51234.5675,
                                  123456789.123,
                                  999999999.9995,
                                  999999999999.0,
                                  999999999999.9995,
                                  1e12,
                                  -1e12,
                                  1e15,
                                  1e300,
                                  std::nan(""),
                                  std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity()};
    for (int k = 0; k < 64; ++k) values.push_back(k / 16.0 + 1000.0);
    for (double v : {0.0005, 1.0005, 2.0015, 50000.0005})
        for (double d : {-1.0, 1.0}) values.push_back(std::nextafter(v, v + d));
    return values;
}

// Values as the text writers meet them: readings in thousandths, their differences and
// quotients, interpolated base values, coordinates, over many magnitudes. Fixed seed.
std::vector<double> GeneratedValues() {
    std::mt19937_64 random(20261213);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    std::uniform_int_distribution<long long> thousandths(-99999999999LL, 99999999999LL);
    std::vector<double> values;
    for (int i = 0; i < 20000; ++i) {
        const double scale = std::pow(10.0, i % 13 - 3);
        values.push_back(unit(random) * scale);
        const double whole = static_cast<double>(thousandths(random) / (1 + i % 100000));
        values.push_back(whole / 1000.0);
        values.push_back((whole - 0.37 * (i % 7)) / 1000.0 - 0.25);
    }
    return values;
}

// Every writer gives printf's "%.3f" text whenever it gives any; the fast paths take the
// values they are there for.
TEST(ThousandthsText, EveryWrittenTextIsPrintfs) {
    for (const auto& values : {EdgeValues(), GeneratedValues()}) {
        for (double value : values) {
            const std::string expected = Printf3(value);
            SCOPED_TRACE(expected);
            for (const std::string& text :
                 {TextOf(WriteFixedThousandths, value),
                  TextOf([](char*p, double v) { return WriteThousandthsQuotient(p, v * 1000.0); },
                         value)}) {
                if (text != "(none)") {
                    EXPECT_EQ(text, expected);
                }
            }
            const std::string quotient = TextOf(WriteThousandthsQuotient, value);
            if (quotient != "(none)") {
                EXPECT_EQ(quotient, Printf3(value / 1000.0));
            }
            if (std::fabs(value) < 1e12 &&
                std::fabs(value * 1000.0 - std::trunc(value * 1000.0)) != 0.5) {
                EXPECT_NE(TextOf(WriteFixedThousandths, value), "(none)");
            }
        }
    }
}

// Fixed-width columns write the text backwards into place after working out its length:
// both must agree with the forward text, about every power of ten and the 32-bit limit.
TEST(ThousandthsText, BackwardTextAndItsLengthAreTheForwardText) {
    std::vector<std::uint64_t> wholes = {0,
                                         1,
                                         9,
                                         999,
                                         1000,
                                         1001,
                                         4294967295ULL,
                                         4294967296ULL,
                                         4294967295999ULL,
                                         18446744073709551615ULL};
    for (std::uint64_t power = 1; power <= 1000000000000000000ULL; power *= 10)
        for (std::uint64_t near : {power - 1, power, power + 1, power * 7 + 3})
            wholes.push_back(near);
    std::mt19937_64 random(20261213);
    for (int i = 0; i < 10000; ++i) wholes.push_back(random() >> (i % 64));
    for (std::uint64_t whole : wholes) {
        for (bool negative : {false, true}) {
            SCOPED_TRACE(std::to_string(whole) + (negative ? " negative" : ""));
            char forward[40];
            const std::string expected(forward, WriteThousandthsDigits(forward, whole, negative));
            char backward[40];
            char* const end = backward + sizeof backward;
            const std::string text(WriteThousandthsBackwards(end, whole, negative), end);
            ASSERT_EQ(text, expected);
            ASSERT_EQ(ThousandthsTextLength(whole, negative), expected.size());
        }
    }
}

TEST(ThousandthsText, FastPathsTakeTheirValues) {
    struct Case {
        double value;
        const char* fixed;     // WriteFixedThousandths
        const char* quotient;  // WriteThousandthsQuotient of the value as thousandths
    };
    const Case cases[] = {
        {51234.567, "51234.567", "(none)"},  // as thousandths not whole
        {-0.0, "-0.000", "-0.000"},         {-12.0, "-12.000", "-0.012"},
        {0.0625, "(none)", "(none)"},  // a tie: printf decides
        {2.0009765625, "2.001", "(none)"},  {-0.0004, "-0.000", "(none)"},
        {1e12, "(none)", "(none)"},  // too big for the integer path
        {std::nan(""), "(none)", "(none)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(TextOf(WriteFixedThousandths, c.value), c.fixed);
        EXPECT_EQ(TextOf(WriteThousandthsQuotient, c.value), c.quotient);
    }
}

}  // namespace
}  // namespace tarvex
