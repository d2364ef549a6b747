// Small grids the chart tests build themselves.
#pragma once

#include <functional>
#include <memory>

#include "platform/chart/grid_data.h"

namespace tarvex::chart::test {

// nx x ny nodes at x = i * dx, y = j * dy with value f(x, y).
inline GridDataPtr MakeGrid(int nx, int ny, const std::function<double(double, double)>& f,
                            double dx = 1.0, double dy = 1.0) {
    auto grid = std::make_shared<GridData>(nx, ny);
    for (int i = 0; i < nx; ++i) grid->xs()[static_cast<std::size_t>(i)] = i * dx;
    for (int j = 0; j < ny; ++j) grid->ys()[static_cast<std::size_t>(j)] = j * dy;
    for (int i = 0; i < nx; ++i)
        for (int j = 0; j < ny; ++j) grid->setValue(i, j, f(i * dx, j * dy));
    return grid;
}

// The plane z = x.
inline GridDataPtr PlaneZEqualsX(int nx, int ny) {
    return MakeGrid(nx, ny, [](double x, double) { return x; });
}

// An 11 x 11 square block of side `size` from corner (x0, y0), such as a survey in UTM
// coordinates, with a gentle plane of field values.
inline GridDataPtr CoordinateBlock(double x0, double y0, double size) {
    auto grid = MakeGrid(
        11, 11, [](double x, double y) { return 48000 + x + y; }, size / 10, size / 10);
    for (double& x : grid->xs()) x += x0;
    for (double& y : grid->ys()) y += y0;
    return grid;
}

}  // namespace tarvex::chart::test
