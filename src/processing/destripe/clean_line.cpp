/*
 * Gathers the points of one line at a time with their running distance. While scanning, AddPoint
 * closes a line through EndLine, which folds it into running sums that GetScanResult averages; the
 * last line has no successor, so the caller must call EndLine itself. In stop mode AddPoint
 * returns 1 instead, and the caller runs Analyze and GetResult, then Reset, before offering the
 * refused point again. Init must come first, since m_error starts at 1 and blocks the work.
 */
#include "processing/destripe/clean_line.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "model/numeric/statistics.h"

namespace tarvex {

int LineAzimuth(const double* x, const double* y, int n, double* azimuth) {
    *azimuth = 0.0;
    if (n < 1) return 0;
    double su = 0, sw = 0, suu = 0, suw = 0;
    for (int i = 0; i < n; ++i) {
        // Offsets from the first point keep the sums small, so large map coordinates do not cost
        // digits in the differences below.
        const double u = x[i] - x[0], w = y[i] - y[0];
        su += u;
        sw += w;
        suu += u * u;
        suw += u * w;
    }
    const double d = n * suu - su * su;
    // Zero when all x are equal, which includes a single point; the slope would divide by it.
    if (std::fabs(d) < 1e-7) return 0;
    const double b = (n * suw - su * sw) / d;
    // Turns the slope into an azimuth: slope 1 gives 90 - 45 = 45, slope -1 gives 45 - 90 = -45.
    const double degrees = 180.0 / M_PI;
    *azimuth = b > 0 ? 90.0 - std::atan(b) * degrees : std::atan(-b) * degrees - 90.0;
    return 1;
}

// Puts the dynamic range back to 1, so SetDynamicRange has to follow Init; the stop mode and split
// distance are kept.
int CCleanLine::Init() {
    Free();
    try {
        for (auto* v : {&m_x, &m_y, &m_value, &m_distance, &m_smoothedValue}) v->reserve(1000);
        m_maxima.reserve(1000);
    } catch (const std::bad_alloc&) {
        Free();
        return -1;
    }
    m_error = 0;
    m_maxWindow = 1.0;
    m_dynamicRange = 1.0;
    m_lineId = 0;
    m_linesScanned = 0;
    m_azimuthSum = m_spacingSum = 0;
    m_xmin = m_ymin = m_xmax = m_ymax = 0;
    return 0;
}

void CCleanLine::Free() {
    for (auto* v : {&m_x, &m_y, &m_value, &m_distance, &m_smoothedValue}) {
        v->clear();
        v->shrink_to_fit();
    }
    m_maxima.clear();
    m_maxima.shrink_to_fit();
    // Makes AddPoint and Analyze return -1 until the next Init.
    m_error = 1;
}

void CCleanLine::StartLine() {
    m_x.clear();
    m_y.clear();
    m_value.clear();
    m_distance.clear();
    m_smoothedValue.clear();
    m_maxima.clear();
    m_smoothed = false;
    m_halfWindow = 0;
}

void CCleanLine::Reset() { StartLine(); }

int CCleanLine::AddPoint(double x, double y, double value, int lineId) {
    if (!m_x.empty() && lineId != m_lineId) {
        // Returns before any member changes, so the held line stays whole for Analyze.
        if (m_stopAtLineEnd) return 1;
        EndLine();
        StartLine();
    }
    m_lineId = lineId;
    if (m_error) return -1;
    double distance = 0.0;
    if (!m_x.empty()) {
        const double step = std::hypot(x - m_lastX, y - m_lastY);
        if (m_splitDistance > 0 && step > m_splitDistance) {
            if (m_stopAtLineEnd) return 1;
            EndLine();
            StartLine();
        } else {
            // Running length along the line; a point that starts a line keeps 0.
            distance = m_distance.back() + step;
        }
    }
    try {
        m_x.push_back(x);
        m_y.push_back(y);
        m_value.push_back(value);
        m_distance.push_back(distance);
    } catch (const std::bad_alloc&) {
        Free();
        return -1;
    }
    m_lastX = x;
    m_lastY = y;
    return 0;
}

void CCleanLine::EndLine() {
    const int n = count();
    // Two points are the least that have a spacing; n - 1 divides below.
    if (m_error || n < 2) return;
    if (m_linesScanned == 0) {
        m_xmin = m_xmax = m_x[0];
        m_ymin = m_ymax = m_y[0];
    }
    for (int i = 0; i < n; ++i) {
        m_xmin = std::min(m_xmin, m_x[i]);
        m_xmax = std::max(m_xmax, m_x[i]);
        m_ymin = std::min(m_ymin, m_y[i]);
        m_ymax = std::max(m_ymax, m_y[i]);
    }
    // Each line counts equally, whatever its length: 11 points over 100 units add 10.
    m_spacingSum += m_distance[n - 1] / (n - 1);
    double azimuth = 0.0;
    // The return value can be ignored: a north-south line leaves azimuth at 0, which is its true
    // direction.
    LineAzimuth(m_x.data(), m_y.data(), n, &azimuth);
    m_azimuthSum += azimuth;
    ++m_linesScanned;
}

int CCleanLine::Analyze() {
    if (m_error) return -1;
    const int n = count();
    m_maxima.clear();
    m_smoothed = false;
    m_halfWindow = 0;
    m_medianGap = m_meanSpacing = 0.0;
    const int w = static_cast<int>(m_maxWindow);
    // End points lack a neighbour on one side and are not candidates.
    for (int i = w; i <= static_cast<int>(n - m_maxWindow) - 1; ++i) {
        bool isMaximum = true;
        // The comparison is strict, so a plateau of equal values yields no maximum.
        for (int j = static_cast<int>(i - m_maxWindow); j <= i + w && isMaximum; ++j)
            if (j != i && j >= 0 && j < n && !(m_value[j] < m_value[i])) isMaximum = false;
        if (isMaximum) m_maxima.push_back(i);
    }
    if (n < 2 || m_maxima.size() < 2) return 0;  // no gap to measure a window by

    std::vector<double> gaps;
    try {
        gaps.reserve(m_maxima.size() - 1);
    } catch (const std::bad_alloc&) {
        Free();
        return -1;
    }
    for (std::size_t k = 1; k < m_maxima.size(); ++k)
        gaps.push_back(m_distance[m_maxima[k]] - m_distance[m_maxima[k - 1]]);
    m_medianGap = Median(gaps.data(), static_cast<int>(gaps.size()));
    double spacing = 0.0;
    for (int i = 1; i < n; ++i) spacing += std::fabs(m_distance[i] - m_distance[i - 1]);
    m_meanSpacing = spacing / (n - 1);
    // Written negated so that a NaN spacing also leaves the line unsmoothed.
    if (!(m_meanSpacing > 0.0) || !std::isfinite(m_medianGap / m_meanSpacing)) return 0;

    const double perGap = m_medianGap / m_meanSpacing;
    if (perGap >= n) {  // a window wider than the line: nothing to return
        m_halfWindow = n;
        m_smoothed = true;
        return 0;
    }
    // A dynamic range of 0 or below has no smoothing to give (0 / 0, or weights beyond 1):
    // the line is written as it was rather than with values that are no numbers.
    if (!(m_dynamicRange > 0.0)) return 0;
    // A median gap of 20 at a mean spacing of 10 gives h = 3, a window of 7 points.
    const int h = static_cast<int>(perGap) + 1;
    m_smoothedValue.assign(static_cast<std::size_t>(n), 0.0);
    const float divisor = static_cast<float>(2 * h + 1);
    // Only points with a full window are smoothed; the h at either end keep the 0 fill, which
    // GetResult skips.
    for (int i = h; i <= n - h - 1; ++i) {
        double sum = 0.0;
        for (int j = i - h; j <= i + h; ++j) sum += m_value[j];
        const double mean = sum / divisor;
        // With range 1, mean 10 and value 13, r = 1 / 4 and the result is 13 * 0.75 + 10 * 0.25 =
        // 12.25.
        const double r = m_dynamicRange / (m_dynamicRange + std::fabs(mean - m_value[i]));
        m_smoothedValue[i] = m_value[i] * (1.0 - r) + mean * r;
        if (!std::isfinite(m_smoothedValue[i])) return 0;  // overflowing values: as above
    }
    m_halfWindow = h;
    m_smoothed = true;
    return 0;
}

// The pointers lead into this object's own vectors, so use them before the next AddPoint, Reset or
// Free.
int CCleanLine::GetResult(const double** x, const double** y, const double** value) const {
    if (m_error || !m_stopAtLineEnd) return 0;
    const int n = count();
    if (!m_smoothed) {
        *x = m_x.data();
        *y = m_y.data();
        *value = m_value.data();
        return n;
    }
    const int h = m_halfWindow;
    // Of 20 points with h = 3, 14 come back; a line no longer than 2h gives none and leaves the
    // pointers unset.
    if (n - 2 * h <= 0) return 0;
    *x = m_x.data() + h;
    *y = m_y.data() + h;
    *value = m_smoothedValue.data() + h;
    return n - 2 * h;
}

int CCleanLine::GetScanResult(int* lines, double* azimuth, double* cellSize, double* xmin,
                              double* ymin, double* xmax, double* ymax) const {
    *lines = m_linesScanned;
    *azimuth = m_linesScanned ? m_azimuthSum / m_linesScanned + 90.0 : 0.0;
    *cellSize = m_linesScanned ? m_spacingSum / m_linesScanned : 0.0;
    *xmin = m_xmin;
    *ymin = m_ymin;
    *xmax = m_xmax;
    *ymax = m_ymax;
    return m_linesScanned;
}

}  // namespace tarvex
