// The node count that a cell width gives in the Set Grids dialog.
#pragma once

#include <string>

namespace tarvex {

// What the dialog's fields accept: counts 2 to 300, widths within single precision.
inline constexpr float kMinGridWidth = 1e-38f;
inline constexpr float kMaxGridWidth = 1e38f;

struct GridCountForWidth {
    int count = 0;        // the nodes that cover the extent; 0 when refused
    std::string message;  // why it was refused (empty when accepted)
};

// n = extent / width + 1 in single precision, one more when its fraction is 0.01 or more,
// then its whole part. Below 2: "Number of grids cannot be less than 2"; above 300:
// "Number of grids cannot be greater than 300" (the dialog then restores the old width).
GridCountForWidth GridCountFor(double extent, float width);

}  // namespace tarvex
