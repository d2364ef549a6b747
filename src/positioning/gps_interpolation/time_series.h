// Linear interpolation of one quantity over time-sorted samples (ascending or descending),
// with a cursor that makes time-ordered look-ups cost one or two comparisons each and any
// other look-up a binary search. Angle channels (degrees) are interpolated along the shorter
// arc of the circle.
#pragma once

namespace tarvex {

class CTimeSeries {
public:
    // The arrays are not copied and must outlive the series. The times are sorted.
    void Init(const double* times, const double* values, int count, bool angle = false);

    // The value at t between its bracketing samples; kNoValue with outside = 1 when t lies
    // before the first or after the last sample (no extrapolation). gap = 1 when the
    // bracketing samples lie more than maxGap apart (-1 for angles, which do not judge gaps).
    double Interpolate(double t, int& outside, int& gap, double maxGap, int* lower = nullptr,
                       int* upper = nullptr);

private:
    // Whether samples l and l + 1 enclose t.
    bool Brackets(int l, double t) const;
    // The lower sample of the pair that encloses t; -1 when none does.
    int FindLower(double t);

    const double* m_times = nullptr;
    const double* m_values = nullptr;
    int m_count = 0;
    int m_cursor = 0;
    bool m_descending = false;
    bool m_angle = false;
};

// The heading a fraction f of the way from a to b (degrees), the short way round.
double InterpolateHeading(double a, double b, double f);

// Spherical interpolation between two unit vectors.
void SlerpUnitVectors(double ax, double ay, double bx, double by, double f, double& x, double& y);

}  // namespace tarvex
