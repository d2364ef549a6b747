#include "positioning/gps_interpolation/time_series.h"

#include <algorithm>
#include <cmath>

#include "positioning/gps_interpolation/parse_date_time.h"

namespace tarvex {

void CTimeSeries::Init(const double* times, const double* values, int count, bool angle) {
    m_times = times;
    m_values = values;
    m_count = count;
    m_cursor = 0;
    m_angle = angle;
    m_descending = count > 1 && !(times[count - 1] > times[0]);
}

double CTimeSeries::Interpolate(double t, int& outside, int& gap, double maxGap, int* lower,
                                int* upper) {
    outside = 1;
    gap = -1;
    if (m_count < 2) return kNoValue;
    int l = m_cursor, h = m_cursor + 1;
    if (h >= m_count) l = 0, h = 1;
    const double* T = m_times;
    bool found = false;
    for (int step = 0; step <= m_count && !found; ++step) {
        const bool forward = m_descending ? t < T[h] : t > T[h];
        const bool back = m_descending ? t > T[l] : t < T[l];
        if (!forward && !back) {
            found = true;
        } else if (forward) {
            ++l, ++h;
            if (h >= m_count) l = 0, h = 1;
        } else {
            // Before the first fix the bracket cannot move back: every further step would
            // test the same pair again (a data file whose times go back would walk the
            // whole window for each record).
            if (l == 0) break;
            --l, --h;
        }
    }
    if (!found) return kNoValue;
    outside = 0;
    if (lower) *lower = l;
    if (upper) *upper = h;
    m_cursor = l;
    const double span = T[h] - T[l];
    const double f = span != 0 ? (t - T[l]) / span : 0.0;
    if (!m_angle) {
        gap = std::fabs(span) > maxGap ? 1 : 0;
        return m_values[l] + (m_values[h] - m_values[l]) * f;
    }
    double v = InterpolateHeading(m_values[l], m_values[h], f);
    while (v < 0) v += 360;
    while (v > 360) v -= 360;
    return v > 180 ? v - 360 : v;
}

double InterpolateHeading(double a, double b, double f) {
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
    const double w1 = std::sin((1 - f) * omega) / std::sin(omega);
    const double w2 = std::sin(f * omega) / std::sin(omega);
    x = ax * w1 + bx * w2;
    y = ay * w1 + by * w2;
}

}  // namespace tarvex
