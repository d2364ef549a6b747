/*
 * Keeps points in flat arrays and lines as index ranges over them, and walks, smooths or dumps
 * those ranges. A line takes part once both its ends are set, and its last index is clipped to the
 * point count before points are read. The owner fills the arrays and sets the line ends, which
 * grows the line tables on demand. Smoothing overwrites x and y in place, so later walks and dumps
 * see the smoothed values. A failed growth sets an error flag that blocks further line edits and
 * smoothing.
 */
#include "processing/parametric_spline.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "platform/atomic_file.h"
#include "processing/smoothing_spline.h"

namespace tarvex {

parametric_spline::parametric_spline(int nPoints, int nLines) {
    if (nLines <= 0) nLines = 100;
    if (nPoints < 0) nPoints = 0;
    // The counts are stored only after every table has its memory, so a failure midway leaves an
    // empty object with zero counts.
    try {
        x.assign(nPoints, 0.0);
        y.assign(nPoints, 0.0);
        t.assign(nPoints, 0.0);
        enabled.assign(nPoints, 1);
        m_lines.assign(nLines, {-1, -1});
        m_smoothing.assign(nLines, kDefaultSmoothing);
    } catch (const std::bad_alloc&) {
        release();
        return;
    }
    m_n = nPoints;
    m_linesInUse = m_capacity = nLines;
}

void parametric_spline::release() {
    x = {};
    y = {};
    t = {};
    enabled = {};
    m_lines = {};
    m_smoothing = {};
    m_n = m_linesInUse = m_capacity = 0;
}

int parametric_spline::grow(int k) {
    if (k < m_capacity) return 1;
    // Growth goes in whole hundreds: from a capacity of 100, k = 199 gives 200 and k = 250 gives
    // 300.
    const long long grown =
        m_capacity + 100LL * ((static_cast<long long>(k) - m_capacity) / 100 + 1);
    try {
        m_lines.resize(static_cast<std::size_t>(grown), {-1, -1});
        m_smoothing.resize(static_cast<std::size_t>(grown), kDefaultSmoothing);
    } catch (const std::exception&) {
        m_error = true;
        return 0;
    }
    m_capacity = static_cast<int>(grown);
    // Line k itself is not in use yet; set_line_end raises the count to k + 1 once the end is
    // stored.
    m_linesInUse = k;
    return 1;
}

int parametric_spline::set_line_end(int k, int point, double smoothing, int isLast) {
    if (k < 0 || m_error) return 0;
    // The call is virtual, so a derived class can extend its own per-line tables before line k is
    // touched.
    if (!grow(k)) return 0;
    if (isLast)
        m_lines[k].second = point;
    else
        m_lines[k].first = point;
    if (smoothing >= 0.0) m_smoothing[k] = smoothing;
    if (k >= m_linesInUse) m_linesInUse = k + 1;
    return 1;
}

int parametric_spline::clear_line(int k) {
    if (!m_error && k >= 0 && k < m_linesInUse) m_lines[k] = {-1, -1};
    return 0;
}

int parametric_spline::get_next_point(double& px, double& py, int& lineCursor,
                                      int& pointCursor) const {
    if (lineCursor < 0 || lineCursor >= 2 * m_linesInUse) return -1;
    int k = lineCursor / 2;
    if (!LineDefined(k)) {
        lineCursor += 2;
        pointCursor = -1;
        return 0;
    }
    bool firstOfLine = false;
    if (pointCursor > m_lines[k].second) {
        do {
            ++k;
        } while (k < m_linesInUse && !LineDefined(k));
        if (k >= m_linesInUse) {
            lineCursor = 2 * m_linesInUse;
            return -1;
        }
        lineCursor = 2 * k;
        pointCursor = m_lines[k].first;
        firstOfLine = true;
    } else if (pointCursor < 0) {
        pointCursor = m_lines[k].first;
        firstOfLine = true;
    }
    const int last = std::min(m_lines[k].second, m_n - 1);
    int i = pointCursor;
    while (i <= last && !enabled[i]) ++i;
    // Only disabled or clipped points were left, so the call yields no point and leaves the
    // cursors at the start of the next table line.
    if (i > last) {
        lineCursor = 2 * (k + 1);
        pointCursor = -1;
        return 0;
    }
    px = x[i];
    py = y[i];
    pointCursor = i + 1;
    return firstOfLine ? 0 : 1;
}

int parametric_spline::smooth_lines(int firstLine, int lastLine) {
    if (m_error) return 0;
    const bool all = firstLine < 0 || lastLine < 0;
    for (int l = 0; l < m_linesInUse; ++l) {
        if (!all && (l < firstLine || l > lastLine)) continue;
        if (!LineDefined(l)) continue;
        const int first = m_lines[l].first;
        const int last = std::min(m_lines[l].second, m_n - 1);
        // The span counts disabled points too: 10..14 is left alone, while 10..15 goes on to the
        // test for three enabled points.
        if (last - first + 1 <= 5) continue;
        std::vector<double> param, coord;
        std::vector<int> index;
        try {
            param.reserve(last - first + 1);
            coord.reserve(last - first + 1);
            index.reserve(last - first + 1);
        } catch (const std::bad_alloc&) {
            return 0;
        }
        for (int i = first; i <= last; ++i)
            if (enabled[i]) index.push_back(i);
        if (index.size() < 3) continue;
        // Each coordinate is fitted separately against t. param is refilled for y because
        // smoothing_spline may shift duplicate abscissas in the array it gets; t itself stays
        // unchanged.
        for (std::vector<double>* c : {&x, &y}) {
            param.clear();
            coord.clear();
            for (int i : index) {
                param.push_back(t[i]);
                coord.push_back((*c)[i]);
            }
            SplineCoefficients fit;
            // The result needs no test: a refused fit returns its input in fit.value, so the
            // coordinate is written back unchanged.
            smoothing_spline(param, coord, m_smoothing[l], fit);
            for (std::size_t j = 0; j < index.size(); ++j) (*c)[index[j]] = fit.value[j];
        }
    }
    return 1;
}

int parametric_spline::dump(const std::filesystem::path& path, std::string* error) const {
    AtomicFile file(path);
    const auto failed = [&file, error] {
        if (error) *error = file.errorText();
        return -1;
    };
    if (!file.Open()) return failed();
    char buffer[256];
    for (int l = 0; l < m_linesInUse; ++l) {
        if (!LineDefined(l)) continue;
        const int last = std::min(m_lines[l].second, m_n - 1);
        for (int i = m_lines[l].first; i <= last; ++i) {
            if (!enabled[i]) continue;
            std::snprintf(buffer, sizeof buffer, "%d %ld %lf %lf %lf\n", l, static_cast<long>(i),
                          x[i], y[i], t[i]);
            file.Write(buffer);
        }
        file.Write("\n\n");
    }
    return file.Commit() ? 0 : failed();
}

}  // namespace tarvex
