// Levels of a colour scale spread so that each band holds the same share of the data.
#pragma once

namespace tarvex {

// Collects every value v of the r x c rows with lo <= v <= hi and v < blank (the blank
// value and everything above it are no data), sorts them and writes k levels from the
// smallest to the largest, interpolating between neighbouring sorted values. With no value
// in range the levels are left as they were; one value in range (or k = 1) gives that
// smallest value for every level. Returns 0.
int RangeQuantiles(const double* const* rows, int r, int c, double blank, double* levels, double lo,
                   double hi, int k);

}  // namespace tarvex
