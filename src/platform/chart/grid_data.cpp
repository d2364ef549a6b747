/*
 * Sets up a grid full of holes, hands out a pointer to each column and finds the range of the
 * values that are data.
 */
#include "platform/chart/grid_data.h"

#include <stdexcept>

namespace tarvex::chart {

GridData::GridData(int nx, int ny, double hole) : m_nx(nx), m_ny(ny), m_hole(hole) {
    if (nx < 1 || ny < 1)
        throw std::invalid_argument("a chart grid needs at least one column and one row");
    m_x.resize(static_cast<std::size_t>(nx));
    m_y.resize(static_cast<std::size_t>(ny));
    for (int i = 0; i < nx; ++i) m_x[static_cast<std::size_t>(i)] = i;
    for (int j = 0; j < ny; ++j) m_y[static_cast<std::size_t>(j)] = j;
    m_values.assign(static_cast<std::size_t>(nx) * static_cast<std::size_t>(ny), hole);
}

std::vector<const double*> GridData::columnPointers() const {
    std::vector<const double*> columns(static_cast<std::size_t>(m_nx));
    // These point into the grid's own storage, so they must not outlive it.
    for (int i = 0; i < m_nx; ++i) columns[static_cast<std::size_t>(i)] = column(i);
    return columns;
}

bool GridData::valueRange(double& lo, double& hi) const {
    bool any = false;
    double a = 0, b = 0;
    for (double v : m_values) {
        if (isHole(v)) continue;
        // The first data value sets both ends, so the starting zeros cannot leak into a range that
        // is wholly positive or negative.
        if (!any || v < a) a = v;
        if (!any || v > b) b = v;
        any = true;
    }
    if (any) {
        lo = a;
        hi = b;
    }
    return any;
}

}  // namespace tarvex::chart
