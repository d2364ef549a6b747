// The data a chart draws: a rectilinear grid of nx columns (ascending x) and ny rows
// (ascending y) with one value per node, values[i][j] at (x[i], y[j]). A node holding the
// hole value (or anything at or above it, or not a number) is no data and is drawn as a gap.
//
// Charts hold their data through a shared pointer, so attaching a new block releases the
// previous one as soon as nobody else holds it.
#pragma once

#include <memory>
#include <vector>

namespace tarvex::chart {

// The blank value of gridded survey data.
inline constexpr double kHoleValue = 1.70141e38;

class GridData {
public:
    // Every value starts as the hole; x[i] = i and y[j] = j until the caller writes them.
    // Throws std::invalid_argument when nx or ny is below 1.
    GridData(int nx, int ny, double hole = kHoleValue);

    int nx() const { return m_nx; }
    int ny() const { return m_ny; }
    double hole() const { return m_hole; }

    std::vector<double>& xs() { return m_x; }
    const std::vector<double>& xs() const { return m_x; }
    std::vector<double>& ys() { return m_y; }
    const std::vector<double>& ys() const { return m_y; }

    double value(int i, int j) const { return m_values[Index(i, j)]; }
    void setValue(int i, int j, double v) { m_values[Index(i, j)] = v; }
    // The ny values of column i (x = x[i]), contiguous.
    double* column(int i) { return m_values.data() + Index(i, 0); }
    const double* column(int i) const { return m_values.data() + Index(i, 0); }
    // One pointer per column, the layout of the quantile and relief routines' node tables.
    std::vector<const double*> columnPointers() const;

    bool isHole(double v) const { return !(v < m_hole); }
    bool isHoleAt(int i, int j) const { return isHole(value(i, j)); }

    // Smallest and largest value that is not a hole; false (and both untouched) when every
    // node is a hole.
    bool valueRange(double& lo, double& hi) const;

private:
    std::size_t Index(int i, int j) const {
        return static_cast<std::size_t>(i) * static_cast<std::size_t>(m_ny) +
               static_cast<std::size_t>(j);
    }

    int m_nx;
    int m_ny;
    double m_hole;
    std::vector<double> m_x;
    std::vector<double> m_y;
    std::vector<double> m_values;
};

using GridDataPtr = std::shared_ptr<GridData>;
using ConstGridDataPtr = std::shared_ptr<const GridData>;

}  // namespace tarvex::chart
