// The text of a coordinate axis label: a plain number ("4500020", never "4.50002e+06") with
// a fixed number of decimals. The map's and the plots' grid labels and the contour window's
// axes all print their values through these.
#pragma once

#include <string>

namespace tarvex {

// "%.<d>lf" with decimals outside 0..10 taken as 0.
std::string AxisLabelFormat(int decimals);
std::string FormatAxisValue(const std::string& format, double value);

// The fewest decimals (0..10) that print every multiple of the step as it is: 20 and 5 need
// none, 2.5 one, 0.25 two. A step that is not a positive number needs none.
int StepDecimals(double step);

}  // namespace tarvex
