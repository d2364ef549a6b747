// Texts of axis and legend labels. A formatter turns a value into its label; a label that
// starts with a backslash and the letter r is drawn right-aligned, without those two
// characters.
#pragma once

#include <functional>
#include <string>

namespace tarvex::chart {

using LabelFormatter = std::function<std::string(double)>;

// "\\r" then the value with no decimals when above 10, else with two (10 itself and NaN
// take two). Halves round away from zero: 10.5 gives "11".
std::string LinearValueLabel(double value);
// "\\r" then 10 raised to the value with no decimals (log-scale plots).
std::string LogValueLabel(double value);

// The label as drawn: the text without a leading "\\r", and whether it had one.
struct LabelText {
    std::string text;
    bool rightAligned = false;
};
LabelText ParseLabel(const std::string& label);

}  // namespace tarvex::chart
