// Texts of axis and legend labels. A formatter turns a value into its label; a label that
// starts with a backslash and the letter r is drawn right-aligned, without those two
// characters.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

namespace tarvex::chart {

// The label of a value with at least `minDecimals` decimals (0: the formatter's own form).
using LabelFormatter = std::function<std::string(double value, int minDecimals)>;

// "\\r" then the value with no decimals when above 10, else with two (10 itself and NaN
// take two). Halves round away from zero: 10.5 gives "11". More decimals when asked.
std::string LinearValueLabel(double value, int minDecimals = 0);
// "\\r" then 10 raised to the value with no decimals (log-scale plots), or more when asked.
std::string LogValueLabel(double value, int minDecimals = 0);

// Labels of a run of values in order (the legend's levels, a scale's ticks). Each value's
// label has the fewest decimals, alike for all, that still tell neighbouring different
// values apart: bands 0.2 nT apart around 48005 read "48004.8", "48005.0", not "48005" twice.
std::vector<std::string> DistinctLabels(std::span<const double> values,
                                        const LabelFormatter& format);

// The label as drawn: the text without a leading "\\r", and whether it had one.
struct LabelText {
    std::string text;
    bool rightAligned = false;
};
LabelText ParseLabel(const std::string& label);

}  // namespace tarvex::chart
