/*
 * Sizes and empties the node tables, kept equally long because one index serves all three, and
 * counts the valued nodes.
 */
#include "views/plots/grid/grid_nodes.h"

namespace tarvex {

void GridNodes::Reset() {
    const std::size_t n = static_cast<std::size_t>(nx) * ny;
    position.assign(n, -1);
    reading.assign(n, -1);
    value.assign(n, kGridBlank);
    labels.clear();
    gridded = 0;
}

long GridNodes::ValuedNodes() const {
    long n = 0;
    for (const double v : value) n += v != kGridBlank;
    return n;
}

}  // namespace tarvex
