/*
 * Computes summary figures for one list, and for each column of a matrix by copying the column out
 * and running the list functions on it. The mean feeds the variance, whose deviation feeds the
 * standard error, so they run in that order.
 */
#include "model/numeric/statistics.h"

#include <cmath>
#include <vector>

namespace tarvex {

void InsertionSort(double* v, int n) {
    if (n < 2) return;
    for (int i = 1; i < n; ++i) {
        const double x = v[i];
        int j = i;
        // The strict comparison keeps equal values in order, and testing j first avoids reading
        // before the list.
        while (j > 0 && v[j - 1] > x) {
            v[j] = v[j - 1];
            --j;
        }
        v[j] = x;
    }
}

double Median(double* v, int n, double* median) {
    double result = 0.0;
    if (n == 1) {
        result = v[0];
    } else if (n > 1) {
        InsertionSort(v, n);
        result = n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    }
    if (median) *median = result;
    return result;
}

void MinMaxRange(const double* v, int n, double* minimum, double* maximum, double* range) {
    double lo = 0.0, hi = 0.0;
    if (n >= 1) {
        lo = hi = v[0];
        for (int i = 1; i < n; ++i) {
            if (lo > v[i]) lo = v[i];
            if (hi < v[i]) hi = v[i];
        }
    }
    *minimum = lo;
    *maximum = hi;
    *range = hi - lo;
}

void SumAndMean(const double* v, int n, double* sum, double* mean) {
    double total = 0.0;
    for (int i = 0; i < n; ++i) total += v[i];
    *sum = total;
    *mean = n >= 1 ? total / n : 0.0;
}

// The mean must be that of the same n values. For 1, 2, 3 with mean 2, q is 14 and the variance
// (14 - 2 * 6) / 2 = 1. Rounding can leave a nearly constant list slightly below zero, hence the
// absolute value under the root.
void VarianceAndStdDev(const double* v, double mean, int n, double* variance, double* stdDev) {
    if (n < 2) {
        *variance = 0.0;
        *stdDev = 0.0;
        return;
    }
    double q = 0.0;
    for (int i = 0; i < n; ++i) q += v[i] * v[i];
    *variance = (q - mean * (n * mean)) / (n - 1);
    *stdDev = std::sqrt(std::fabs(*variance));
}

void ColumnStatistics(const double* p, int n, int m, double* minimum, double* maximum,
                      double* range, double* sum, double* mean, double* variance, double* stdDev,
                      double* stdError, double* median) {
    // A negative count would become a huge size in the cast below.
    if (n < 1) n = 0;
    std::vector<double> column(static_cast<std::size_t>(n));
    for (int j = 0; j < m; ++j) {
        // Widening i before multiplying keeps the index of a large matrix from overflowing int.
        for (int i = 0; i < n; ++i) column[i] = p[static_cast<std::size_t>(i) * m + j];
        // The order matters: the median sorts the column copy the others then read.
        Median(column.data(), n, &median[j]);
        MinMaxRange(column.data(), n, &minimum[j], &maximum[j], &range[j]);
        SumAndMean(column.data(), n, &sum[j], &mean[j]);
        VarianceAndStdDev(column.data(), mean[j], n, &variance[j], &stdDev[j]);
        stdError[j] = n >= 1 ? stdDev[j] / std::sqrt(static_cast<double>(n)) : 0.0;
    }
}

}  // namespace tarvex
