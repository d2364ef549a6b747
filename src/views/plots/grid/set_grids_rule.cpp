#include "views/plots/grid/set_grids_rule.h"

#include <cmath>

#include "model/numeric/printf_text.h"
#include "views/plots/grid/grid_nodes.h"

namespace tarvex {

GridCountForWidth GridCountFor(double extent, float width) {
    float n = static_cast<float>(extent / width + 1.0);
    if (n - std::trunc(n) >= 0.01) n = n + 1.0f;
    GridCountForWidth result;
    // Compared before the conversion, so a width far too small for the extent is refused
    // rather than wrapping the count around.
    if (!(n >= kMinGridCount)) {
        result.message = PrintfText("Number of grids cannot be less than %d", kMinGridCount);
    } else if (n >= kMaxGridCount + 1) {
        result.message = PrintfText("Number of grids cannot be greater than %d", kMaxGridCount);
    } else {
        result.count = static_cast<int>(n);
    }
    return result;
}

}  // namespace tarvex
