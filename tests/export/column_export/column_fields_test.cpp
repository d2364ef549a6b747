// The fields of column-file rows against the printf formats they stand for, over values on
// rounding edges, signed zeros, huge and tiny values, non-numbers and a random sweep; and the
// blank that keeps a full-width field apart from the one before it.
#include "export/column_export/column_fields.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tarvex {
namespace {

std::string Printf(const char* format, double value, int width, int precision) {
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, format, width, precision, value);
    return buffer;
}

// What a field appended after `before` must give: the printf text padded to the width, with
// one blank in front when the text fills the width by itself and would touch the text before.
std::string Expected(const std::string& before, const std::string& text, int width) {
    const int length = static_cast<int>(text.size());
    const bool touches = length >= width && !before.empty() && before.back() != ' ';
    const std::string gap =
        touches ? " " : std::string(static_cast<size_t>(std::max(0, width - length)), ' ');
    return before + gap + text;
}

std::string Digits(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    return buffer;
}

const std::vector<double>& EdgeValues() {
    static const std::vector<double> values = [] {
        std::vector<double> v = {
            0.0, -0.0, 0.0005, 0.0015, 0.0025, -0.0005, -0.0015, 1.0005, 2.675, 1.0045, 0.125,
            -0.125, 1e-4, -1e-4, 4.9999999e-4, 5.0000001e-4, 999999.9995, 12345678.125, 99999999.5,
            -99999999.5, 999999999.9995, 1e11, 999999999999.9995, 1e12, -1e12, 1e15,
            123456789012345.678, 1e300, -1e300, DBL_MAX, -DBL_MAX, DBL_MIN,
            std::numeric_limits<double>::denorm_min(), 51234.567, -79.3832123456, 4500000.0,
            0.00000000005, 0.00000000015, -0.00000000005, 43.65320000005,
            // Exactly halfway: printf rounds these to even.
            0.0625, 0.1875, -0.0625, 1000.0625, 0.3125, 2.5, -2.5};
        // Halfway cases of the thousandths and of the ten-thousand-millionths.
        for (int k = -20; k <= 20; ++k) {
            v.push_back((k + 0.5) / 1000.0);
            v.push_back(k + 0.0005);
            v.push_back((k + 0.5) * 1e-10);
        }
        return v;
    }();
    return values;
}

struct FixedCase {
    int width, precision;
};
const FixedCase kFixedCases[] = {{12, 3}, {12, 10}, {10, 3}, {12, 2}};

void ExpectFixedLikePrintf(double value) {
    for (const FixedCase& c : kFixedCases) {
        for (const std::string& before : {std::string(), std::string("x"), std::string("x ")}) {
            std::string out = before;
            ColumnRow row(out);
            row.start = 0;  // the row began with the text before
            AppendFixedColumn(row, value, c.width, c.precision);
            ASSERT_EQ(Expected(before, Printf("%*.*f", value, 0, c.precision), c.width), out)
                << "value " << Digits(value) << " width " << c.width << " precision " << c.precision
                << " after '" << before << "'";
        }
    }
}

TEST(ColumnFields, FixedFieldsMatchPrintfOnEdges) {
    for (double value : EdgeValues()) ExpectFixedLikePrintf(value);
}

TEST(ColumnFields, FixedFieldsMatchPrintfOnARandomSweep) {
    std::mt19937_64 random(20261214);
    std::uniform_real_distribution<double> exponent(-12.0, 14.0);
    std::uniform_int_distribution<std::int64_t> thousandths(-2000000000000, 2000000000000);
    for (int i = 0; i < 10000; ++i) {
        const double magnitude = std::pow(10.0, exponent(random));
        ExpectFixedLikePrintf(random() % 2 ? magnitude : -magnitude);
        // Values held in whole thousandths, as readings are, and their neighbours.
        const double held = static_cast<double>(thousandths(random)) / 1000.0;
        ExpectFixedLikePrintf(held);
        ExpectFixedLikePrintf(std::nextafter(held, 1e300));
        ExpectFixedLikePrintf(std::nextafter(held, -1e300));
    }
}

TEST(ColumnFields, ThousandthsFieldsMatchPrintfOfTheQuotient) {
    std::vector<double> values = {0.0,         -0.0,          1.0,    -1.0,  999.0, 51234567.0,
                                  -51234567.0, 99999999500.0, 1e12,   -1e12, 1e15,  0.5,
                                  -0.5,        1234.5,        2675.0, 1e300};
    std::mt19937_64 random(7);
    std::uniform_int_distribution<std::int64_t> whole(-100000000000000, 100000000000000);
    for (int i = 0; i < 20000; ++i) {
        values.push_back(static_cast<double>(whole(random)));
        values.push_back(static_cast<double>(whole(random)) / 7.0);
    }
    for (double thousandths : values) {
        std::string out = "x";
        ColumnRow row(out);
        row.start = 0;
        AppendThousandthsColumn(row, thousandths, 12);
        ASSERT_EQ(Expected("x", Printf("%*.*f", thousandths / 1000.0, 0, 3), 12), out)
            << Digits(thousandths);
    }
}

TEST(ColumnFields, IntegersAndDigitGroupsMatchPrintf) {
    for (long value : {0L, 1L, -1L, 99999999999L, 999999999999L, -99999999999L,
                       std::numeric_limits<long>::min(), std::numeric_limits<long>::max()}) {
        std::string out = "x";
        ColumnRow row(out);
        row.start = 0;
        AppendIntColumn(row, value, 12);
        ASSERT_EQ(Expected("x", std::to_string(value), 12), out) << value;
    }
    struct Groups {
        int a, b, c;
    };
    for (const Groups& g :
         {Groups{0, 0, 0}, Groups{9, 10, 99}, Groups{100, -1, 7}, Groups{-12, 2051, 59}}) {
        std::string out;
        AppendDigitGroups(out, {g.a, g.b, g.c}, ":.");
        char expected[64];
        std::snprintf(expected, sizeof expected, " %.2d:%.2d.%.2d ", g.a, g.b, g.c);
        ASSERT_EQ(expected, out);
    }
}

// Values printf writes as words keep the text they have always had in these files.
TEST(ColumnFields, NonNumbersKeepTheirText) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {{std::numeric_limits<double>::infinity(), "         inf"},
                          {-std::numeric_limits<double>::infinity(), "        -inf"},
                          {std::numeric_limits<double>::quiet_NaN(), "         nan"},
                          {-std::numeric_limits<double>::quiet_NaN(), "        -nan"}};
    for (const Case& c : cases) {
        for (int precision : {3, 10}) {
            std::string out;
            ColumnRow row(out);
            AppendFixedColumn(row, c.value, 12, precision);
            EXPECT_EQ(c.text, out) << precision;
        }
    }
}

}  // namespace
}  // namespace tarvex
