// The value range of the contour and 3-D view as Set Min and Max Field edits it.
#pragma once

namespace tarvex {

// A stored limit as the dialog shows it on a log scale: 10 raised to it.
double LimitShownOnLogScale(double stored);
// An entered limit stored on a log scale: log10 rounded to single precision; 0 for a
// limit that is not positive (it has no logarithm).
double LimitStoredOnLogScale(double entered);

// The shown range is clipped when either entered limit differs from the data limit as it
// was passed to the dialog.
bool IsRangeClipped(double enteredMin, double enteredMax, double passedMin, double passedMax);

struct ValueRange {
    double min = 1e30;
    double max = -1e30;
    bool Empty() const { return min > max; }
};

// The smallest and largest node values below the blank value (each node tested against
// both); empty (1e30, -1e30) when every node is blank.
ValueRange NodeValueRange(const double* values, int count, double blank);

}  // namespace tarvex
