#include "platform/chart/label_format.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/chart/chart_font.h"

namespace tarvex::chart {
namespace {

TEST(ChartLabels, LinearAndLogFormattersWriteTheRightAlignedValue) {
    struct Case {
        double value;
        bool log;
        const char* label;
    };
    const Case cases[] = {
        {10, false, "\\r10.00"},  // exactly 10 keeps two decimals
        {10.5, false, "\\r11"},   // halves round away from zero
        {11.5, false, "\\r12"},       {10.49, false, "\\r10"},
        {9.999, false, "\\r10.00"},   {-3.14159, false, "\\r-3.14"},
        {47123.5, false, "\\r47124"}, {NAN, false, "\\rnan"},  // NaN takes the two-decimal form
        {2, true, "\\r100"},          {0, true, "\\r1"},
        {-1, true, "\\r0"},           {std::log10(2.5), true, "\\r3"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.log ? LogValueLabel(c.value) : LinearValueLabel(c.value), c.label)
            << c.value << (c.log ? " (log)" : "");
}

TEST(ChartLabels, ARunOfValuesGetsTheDecimalsThatTellNeighboursApart) {
    struct Case {
        std::vector<double> values;
        bool log;
        std::vector<std::string> labels;
    };
    const Case cases[] = {
        // Apart already: the formatter's own form.
        {{47990, 48000, 48010}, false, {"\\r47990", "\\r48000", "\\r48010"}},
        {{2, 4, 10.5}, false, {"\\r2.00", "\\r4.00", "\\r11"}},
        // Bands a fraction of a unit apart around 48005 all read "48005" whole.
        {{48004.8, 48005.0, 48005.2}, false, {"\\r48004.8", "\\r48005.0", "\\r48005.2"}},
        {{48004.81, 48004.84, 48004.9}, false, {"\\r48004.81", "\\r48004.84", "\\r48004.90"}},
        // Below 10 two decimals stay the least; more only where they are needed.
        {{1.001, 1.002, 20}, false, {"\\r1.001", "\\r1.002", "\\r20.000"}},
        // Equal values may read alike; a tie is no reason for more digits.
        {{48005, 48005, 48006}, false, {"\\r48005", "\\r48005", "\\r48006"}},
        {{2, 2.0004}, true, {"\\r100.0", "\\r100.1"}},
        // Closer than the labels can tell: the most digits, not an endless search.
        {{1, 1 + 1e-12}, false, {"\\r1.000000", "\\r1.000000"}},
        {{}, false, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DistinctLabels(c.values, c.log ? LogValueLabel : LinearValueLabel), c.labels)
            << (c.values.empty() ? 0.0 : c.values.front()) << (c.log ? " (log)" : "");
}

TEST(ChartLabels, ALeadingBackslashRMeansRightAligned) {
    const LabelText right = ParseLabel("\\r12.50");
    EXPECT_EQ(right.text, "12.50");
    EXPECT_TRUE(right.rightAligned);
    const LabelText left = ParseLabel("12.50\\r");
    EXPECT_EQ(left.text, "12.50\\r");
    EXPECT_FALSE(left.rightAligned);
    EXPECT_FALSE(ParseLabel("\\").rightAligned);
}

TEST(ChartFonts, FamilySizeAndStyleAreRead) {
    struct Case {
        const char* text;
        bool ok;
        const char* family;
        int size;
        bool bold, italic;
    };
    const Case cases[] = {
        {"Arial, 8, Bold", true, "Arial", 8, true, false},
        {"Arial, 8, Normal", true, "Arial", 8, false, false},
        {" Liberation Serif ,12, bold italic", true, "Liberation Serif", 12, true, true},
        {"Arial", true, "Arial", 8, false, false},
        {"Arial, 8", true, "Arial", 8, false, false},
        {", 8, Bold", false, "", 0, false, false},
        {"Arial, eight, Bold", false, "", 0, false, false},
        {"Arial, 0, Bold", false, "", 0, false, false},
    };
    for (const Case& c : cases) {
        const auto font = ParseChartFont(c.text);
        ASSERT_EQ(font.has_value(), c.ok) << c.text;
        if (!font) continue;
        EXPECT_EQ(font->family, c.family) << c.text;
        EXPECT_EQ(font->pointSize, c.size) << c.text;
        EXPECT_EQ(font->bold, c.bold) << c.text;
        EXPECT_EQ(font->italic, c.italic) << c.text;
    }
}

}  // namespace
}  // namespace tarvex::chart
