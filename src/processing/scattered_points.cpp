/*
 * Thins scattered points to one per grid cell, projects points onto a direction and finds the main
 * direction of a point cloud. The reduction checks the grid, sorts point indices by cell, then
 * lets one routine pick or build the point that stands for each occupied cell. Reduction and
 * projection both write into the caller's coordinate arrays, so a caller that needs the originals
 * must copy them first. The three entry points share no state and can be called in any order.
 */
#include "processing/scattered_points.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

#include "model/numeric/statistics.h"

namespace tarvex {
namespace {

// Nearest node index along one axis, or -1 outside 0 .. count-1 (also for NaN).
int NearestNode(double v, double origin, double step, int count) {
    // With origin 0 and step 10, 14.9 gives node 1 and 15 gives node 2. The range is tested on the
    // double, so a huge value or NaN never reaches the conversion to int.
    const double node = std::floor((v - origin) / step + 0.5);
    return node >= 0 && node < count ? static_cast<int>(node) : -1;
}

// Modes 0 and 2 overwrite the first member, which is harmless to other cells because a point
// belongs to at most one cell. The cell's z values are read before z[f] is replaced.
void ReduceCell(int mode, const int* members, int count, double X, double Y, double* x, double* y,
                double* z, int* kept) {
    const int f = members[0];
    *kept = f;
    switch (mode) {
        case 0: {
            double sum = 0;
            for (int k = 0; k < count; ++k) sum += z[members[k]];
            z[f] = sum / count;
            x[f] = X, y[f] = Y;
            break;
        }
        case 1: {
            double best = INFINITY;
            for (int k = 0; k < count; ++k) {
                const int p = members[k];
                const double d = (x[p] - X) * (x[p] - X) + (y[p] - Y) * (y[p] - Y);
                if (d < best) best = d, *kept = p;
            }
            break;
        }
        case 2: {
            // Median sorts its input, so it gets a copy of the first hundred values.
            const int used = count < 100 ? count : 100;
            std::vector<double> values(used);
            for (int k = 0; k < used; ++k) values[k] = z[members[k]];
            z[f] = Median(values.data(), used);
            x[f] = X, y[f] = Y;
            break;
        }
        default:
            *kept = -1;
    }
}

int* Reduce(double xmin, double ymin, double dx, double dy, int nx, int ny, double* x, double* y,
            double* z, int n, int mode, int* keptCount, int* cellIndex) {
    const int cells = nx * ny;
    // Counting sort of the points by cell keeps input order inside each cell.
    std::vector<int> cellOf(n), start(cells + 1, 0);
    // Counts go one slot to the right so that the running sum turns them into start offsets: cell
    // sizes 2, 0, 1 become start = 0, 2, 2, 3.
    for (int p = 0; p < n; ++p) {
        const int i = NearestNode(x[p], xmin, dx, nx), j = NearestNode(y[p], ymin, dy, ny);
        cellOf[p] = i < 0 || j < 0 ? -1 : i + j * nx;
        if (cellOf[p] >= 0) ++start[cellOf[p] + 1];
    }
    for (int c = 0; c < cells; ++c) start[c + 1] += start[c];
    // fill is a separate copy used as write cursors; start must stay intact because its
    // differences give the cell sizes below.
    std::vector<int> members(start[cells]), fill(start.begin(), start.end() - 1);
    for (int p = 0; p < n; ++p)
        if (cellOf[p] >= 0) members[fill[cellOf[p]]++] = p;

    auto* result = static_cast<int*>(std::malloc(static_cast<size_t>(cells) * sizeof(int)));
    if (result == nullptr) return nullptr;
    int count = 0;
    // With nx = 3 and ny = 2 the cells come out in the order 0, 3, 1, 4, 2, 5, so the kept list is
    // not sorted by cell index.
    for (int i = 0; i < nx; ++i) {
        for (int j = 0; j < ny; ++j) {
            const int c = i + j * nx;
            const int size = start[c + 1] - start[c];
            if (size == 0) continue;
            int kept = -1;
            ReduceCell(mode, &members[start[c]], size, xmin + i * dx, ymin + j * dy, x, y, z,
                       &kept);
            if (kept < 0) continue;
            if (cellIndex != nullptr) cellIndex[count] = c;
            result[count++] = kept;
        }
    }
    *keptCount = count;
    return result;
}

}  // namespace

int* BlockReducePoints(double xmin, double xmax, double ymin, double ymax, int nx, int ny,
                       double /*blank*/, double* x, double* y, double* z, int n, int mode,
                       int* keptCount, int* cellIndex) {
    // The product is formed in 64 bits, since 50000 x 50000 overflows int. The limit leaves room
    // for the cells + 1 offsets in Reduce.
    if (nx < 2 || ny < 2 || static_cast<long long>(nx) * ny > INT_MAX - 1) return nullptr;
    const double dx = (xmax - xmin) / (nx - 1), dy = (ymax - ymin) / (ny - 1);
    if (!(dx != 0.0 && std::isfinite(dx) && dy != 0.0 && std::isfinite(dy))) return nullptr;
    try {
        return Reduce(xmin, ymin, dx, dy, nx, ny, x, y, z, n < 0 ? 0 : n, mode, keptCount,
                      cellIndex);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

int ProjectPointsOnAzimuth(double* x, double* y, int n, double a, double b, double x0, double y0,
                           double* maximum) {
    if (a < 0) a = -a, b = -b;
    if (a == 0 && b < 0) b = -b;
    // Projections of -5 and -3 end as x = 0 and 2 with a maximum of 0; projections of 3 and 5 also
    // end as 0 and 2, but with a maximum of 5.
    double largest = 0.0, smallest = 0.0;
    for (int i = 0; i < n; ++i) {
        x[i] = a * (x[i] - x0) + b * (y[i] - y0);
        y[i] = 0.0;
        if (x[i] > largest) largest = x[i];
        if (i == 0 || x[i] < smallest) smallest = x[i];
    }
    for (int i = 0; i < n; ++i) x[i] -= smallest;
    if (maximum != nullptr) *maximum = largest;
    return 0;
}

int FitLineDirection(const double* x, const double* y, int n, double* ux, double* uy, double* meanX,
                     double* meanY) {
    if (n < 1) return 0;
    double mx = 0, my = 0;
    for (int i = 0; i < n; ++i) mx += x[i], my += y[i];
    mx /= n, my /= n;
    // Centred sums for (0,0), (1,1), (2,2) are all 2, so theta is half of atan2(4, 0), or 45
    // degrees, and both direction components are about 0.707.
    double sxx = 0, syy = 0, sxy = 0;
    for (int i = 0; i < n; ++i) {
        const double u = x[i] - mx, v = y[i] - my;
        sxx += u * u, syy += v * v, sxy += u * v;
    }
    if (sxy == 0.0) {
        // Axis-parallel spread: the larger of the two sums names the major axis.
        *ux = sxx >= syy ? 1.0 : 0.0;
        *uy = sxx >= syy ? 0.0 : 1.0;
    } else {
        // Major axis at angle theta with tan(2 theta) = 2 Sxy / (Sxx - Syy); cos(theta) > 0.
        const double theta = 0.5 * std::atan2(2.0 * sxy, sxx - syy);
        *ux = std::cos(theta);
        *uy = std::sin(theta);
    }
    *meanX = mx;
    *meanY = my;
    return 1;
}

}  // namespace tarvex
