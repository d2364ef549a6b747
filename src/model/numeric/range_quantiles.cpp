/*
 * Copies the usable cells into one list, sorts it and reads the levels off at evenly spaced ranks.
 */
#include "model/numeric/range_quantiles.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

namespace tarvex {

int RangeQuantiles(const double* const* rows, int r, int c, double blank, double* levels, double lo,
                   double hi, int k) {
    if (r <= 0 || c <= 0 || k <= 0) return 0;
    const long long cells = static_cast<long long>(r) * c;
    if (cells >= (1LL << 29)) return 0;
    std::vector<double> q;
    try {
        q.reserve(static_cast<std::size_t>(cells));
    } catch (const std::bad_alloc&) {
        return 0;
    }
    for (int i = 0; i < r; ++i) {
        for (int j = 0; j < c; ++j) {
            const double v = rows[i][j];
            // NaN fails these comparisons, so it never reaches the sort.
            if (lo <= v && v <= hi && v < blank) q.push_back(v);
        }
    }
    const int count = static_cast<int>(q.size());
    if (count == 0) return 0;
    std::sort(q.begin(), q.end());

    // Interpolation needs two values, and k = 1 would divide by zero below.
    if (count == 1 || k == 1) {
        std::fill(levels, levels + k, q[0]);
        return 0;
    }
    for (int i = 0; i < k; ++i) {
        // With 4 values and 3 levels, g is 0, 1.5 and 3. The last has a held at 2, so a + 1 stays
        // inside the list and the fraction 1 yields q[3].
        const double g = static_cast<double>(count - 1) / (k - 1) * i;
        const int a = std::min(static_cast<int>(std::trunc(g)), count - 2);
        levels[i] = q[a] + (q[a + 1] - q[a]) * (g - a);
    }
    return 0;
}

}  // namespace tarvex
