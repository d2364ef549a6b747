// Collects the points of one survey line at a time from a file read in order. Two uses:
//  - scanning mode: ends each line by itself and accumulates the survey's line count, extent,
//    mean point spacing and mean line azimuth, from which the destripe wizard proposes its
//    grid, cell size and direction;
//  - stop-at-line-end mode: tells its caller where a line ends, so the caller can smooth the
//    line with an adaptive along-line low-pass filter (Analyze) and take the points back.
//
// The smoothing window spans the typical distance between neighbouring local maxima; the
// dynamic range D decides how much of a point's deviation from the window mean is removed:
// r = D / (D + |m - v|), smoothed = v (1 - r) + m r. Small wiggles go to the mean, real
// anomalies keep their value.
#pragma once

#include <vector>

namespace tarvex {

// Azimuth of the least-squares line through the points, in degrees clockwise from +y, folded
// into (-90, 90]: an east-west line gives -90. 1, or 0 with azimuth 0 when the x spread is
// degenerate (a north-south line).
int LineAzimuth(const double* x, const double* y, int n, double* azimuth);

class CCleanLine {
public:
    int Init();
    void Free();

    // 0 point taken; 1 in stop mode when this point begins a new line (it is not taken);
    // -1 on error. In scanning mode a new line id or a step longer than the split distance
    // ends the line and the point starts the next.
    int AddPoint(double x, double y, double value, int lineId);
    void EndLine();  // adds the finished line (2 points or more) to the scan statistics
    // Smooths the held line. A line that gives no usable window (fewer than two local
    // maxima, all its points at one place, a single point) or a dynamic range that gives no
    // number (0 or below) stays unsmoothed. 0, or -1.
    int Analyze();
    // The points to write after Analyze: the smoothed points h ... n-h-1, or every point of
    // an unsmoothed line with its own value. Returns how many; 0 in scanning mode.
    int GetResult(const double** x, const double** y, const double** value) const;
    // Lines scanned; the proposed destriping azimuth (mean line azimuth + 90), the proposed
    // cell size (mean point spacing) and the extent.
    int GetScanResult(int* lines, double* azimuth, double* cellSize, double* xmin, double* ymin,
                      double* xmax, double* ymax) const;
    void Reset();

    void SetStopAtLineEnd(int stop) { m_stopAtLineEnd = stop; }
    void SetSplitDistance(double distance) { m_splitDistance = distance; }
    void SetDynamicRange(double range) { m_dynamicRange = range; }

    int count() const { return static_cast<int>(m_x.size()); }
    int halfWindow() const { return m_halfWindow; }
    bool smoothed() const { return m_smoothed; }
    double medianGap() const { return m_medianGap; }
    double meanSpacing() const { return m_meanSpacing; }
    const std::vector<int>& maxima() const { return m_maxima; }

private:
    void StartLine();

    int m_stopAtLineEnd = 0;
    double m_splitDistance = -1.0;
    std::vector<double> m_x, m_y, m_value, m_distance, m_smoothedValue;
    std::vector<int> m_maxima;
    double m_lastX = 0, m_lastY = 0;
    int m_lineId = 0;
    int m_error = 1;
    double m_maxWindow = 1.0;  // W: a maximum is strict within +-W points
    double m_medianGap = 0, m_meanSpacing = 0;
    int m_halfWindow = 0;
    bool m_smoothed = false;
    double m_dynamicRange = 1.0;

    int m_linesScanned = 0;
    double m_azimuthSum = 0, m_spacingSum = 0;
    double m_xmin = 0, m_ymin = 0, m_xmax = 0, m_ymax = 0;
};

}  // namespace tarvex
