/*
 * Checks that an axis step gets just the decimals needed to write its multiples.
 */
#include "platform/axis_label_text.h"

#include <cmath>

#include <gtest/gtest.h>

namespace tarvex {
namespace {

TEST(AxisLabelText, StepDecimalsShowEveryMultipleOfTheStep) {
    // In doubles 0.1 * 3 is slightly above 0.3 yet needs one decimal; zero, negative and NaN steps
    // give 0.
    const struct {
        double step;
        int decimals;
    } cases[] = {{20, 0},      {5, 0},     {200000, 0}, {2.5, 1}, {0.2, 1},         {0.25, 2},
                 {0.1 * 3, 1}, {0.001, 3}, {0, 0},      {-1, 0},  {std::nan(""), 0}};
    for (const auto& c : cases) EXPECT_EQ(StepDecimals(c.step), c.decimals) << c.step;
    EXPECT_EQ(FormatAxisValue(AxisLabelFormat(StepDecimals(0.25)), 4500000.75), "4500000.75");
}

}  // namespace
}  // namespace tarvex
