/*
 * Interpolates a value at a given time from sorted samples. Init takes the arrays and works out
 * their direction; Interpolate asks FindLower for the enclosing pair, remembers it as the cursor
 * for the next look-up and weighs the two values. Angles go through InterpolateHeading, which
 * turns both headings into unit vectors, blends them with SlerpUnitVectors and reads the angle
 * back. Init must run again when the arrays change, as the direction is judged only there.
 */
#include "positioning/gps_interpolation/time_series.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "positioning/gps_interpolation/parse_date_time.h"

namespace tarvex {

void CTimeSeries::Init(const double* times, const double* values, int count, bool angle) {
    m_times = times;
    m_values = values;
    m_count = count;
    m_cursor = 0;
    m_angle = angle;
    // Equal first and last times count as descending, which does no harm: Brackets then accepts
    // exactly that one time either way.
    m_descending = count > 1 && !(times[count - 1] > times[0]);
}

bool CTimeSeries::Brackets(int l, double t) const {
    const double a = m_times[l], b = m_times[l + 1];
    return m_descending ? a >= t && t >= b : a <= t && t <= b;
}

int CTimeSeries::FindLower(double t) {
    // Records in time order find their pair at the cursor or the next one; any other
    // (a data file in the other order, a block after a jump) is found by halving.
    for (const int l : {m_cursor, m_cursor + 1, m_cursor - 1})
        if (l >= 0 && l + 1 < m_count && Brackets(l, t)) return l;
    // Finds the first sample not before t in the series' own direction. For times 0, 10, 20 and t
    // = 15 that is index 2, so the lower sample is 1.
    const double* first = m_times;
    const double* last = m_times + m_count;
    const double* at = m_descending ? std::lower_bound(first, last, t, std::greater<double>())
                                    : std::lower_bound(first, last, t);
    int h = static_cast<int>(at - first);
    // t is at or before the first sample: pair 0 is tried, and Brackets accepts it only when t
    // equals the first time.
    if (h == 0) h = 1;
    if (h >= m_count) return -1;
    return Brackets(h - 1, t) ? h - 1 : -1;
}

// On failure lower, upper and the cursor keep their old values, so callers must look at outside
// first.
double CTimeSeries::Interpolate(double t, int& outside, int& gap, double maxGap, int* lower,
                                int* upper) {
    outside = 1;
    gap = -1;
    if (m_count < 2) return kNoValue;
    const int l = FindLower(t);
    if (l < 0) return kNoValue;
    const int h = l + 1;
    const double* T = m_times;
    outside = 0;
    if (lower) *lower = l;
    if (upper) *upper = h;
    m_cursor = l;
    const double span = T[h] - T[l];
    // In a descending series both differences are negative and the fraction stays positive: times
    // 20 and 10 with t = 15 give -5 / -10 = 0.5. Two samples at the same time give the lower one's
    // value.
    const double f = span != 0 ? (t - T[l]) / span : 0.0;
    if (!m_angle) {
        gap = std::fabs(span) > maxGap ? 1 : 0;
        return m_values[l] + (m_values[h] - m_values[l]) * f;
    }
    double v = InterpolateHeading(m_values[l], m_values[h], f);
    while (v < 0) v += 360;
    while (v > 360) v -= 360;
    // Brings the heading into the range above -180 up to 180: 270 becomes -90, and 360 becomes 0.
    return v > 180 ? v - 360 : v;
}

double InterpolateHeading(double a, double b, double f) {
    // The ends return the sample itself, free of rounding from the trigonometry. Between 350 and
    // 10 the halfway heading comes out at 0, not 180.
    if (f == 0) return a;
    if (a == b || f == 1) return b;
    constexpr double kRad = 0.017453292519943295;
    double x = 0, y = 0;
    SlerpUnitVectors(std::cos(a * kRad), std::sin(a * kRad), std::cos(b * kRad), std::sin(b * kRad),
                     f, x, y);
    return std::atan2(y, x) / kRad;
}

void SlerpUnitVectors(double ax, double ay, double bx, double by, double f, double& x, double& y) {
    // Rounding can carry the dot product of two unit vectors a hair past ±1.
    const double omega = std::acos(std::clamp(ax * bx + ay * by, -1.0, 1.0));
    if (omega == 0) {
        x = bx + ax * (1 - f);
        y = by + ay * (1 - f);
        return;
    }
    // The weights keep the result at unit length: for vectors 90 degrees apart and f = 0.5 both
    // are sin 45 / sin 90 = 0.7071.
    const double w1 = std::sin((1 - f) * omega) / std::sin(omega);
    const double w2 = std::sin(f * omega) / std::sin(omega);
    x = ax * w1 + bx * w2;
    y = ay * w1 + by * w2;
}

}  // namespace tarvex
