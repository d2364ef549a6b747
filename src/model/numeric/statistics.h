// Sorting and summary statistics of a list of doubles. Below their natural limits (an empty
// list, a variance of fewer than two values) they give 0.0 instead of reading outside the
// list or dividing by zero.
#pragma once

namespace tarvex {

// Ascending and stable: equal values keep their order.
void InsertionSort(double* v, int n);

// Sorts v in place (a single value is left alone) and returns the median, also stored in
// *median when given: the middle value, or the mean of the two middle values.
double Median(double* v, int n, double* median = nullptr);

void MinMaxRange(const double* v, int n, double* minimum, double* maximum, double* range);
void SumAndMean(const double* v, int n, double* sum, double* mean);
// variance = (sum v^2 - mean (n mean)) / (n - 1); standard deviation = sqrt(|variance|).
void VarianceAndStdDev(const double* v, double mean, int n, double* variance, double* stdDev);

// Per column of a row-major n x m matrix, each output an array of m entries.
void ColumnStatistics(const double* p, int n, int m, double* minimum, double* maximum,
                      double* range, double* sum, double* mean, double* variance, double* stdDev,
                      double* stdError, double* median);

}  // namespace tarvex
