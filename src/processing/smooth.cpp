/*
 * Smooths each line's track and can restore the measured points that lie close to the smooth
 * curve. Compute saves the coordinates, smooths them in place, and for lines with despike compares
 * both versions, copies the repaired track back and may smooth it again. Throughout, x and y hold
 * the working result, while measuredX and measuredY hold the saved track. The per-line settings
 * sit in tables parallel to the base's line table and must grow with it.
 */
#include "processing/smooth.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <utility>

namespace tarvex {

Smooth::Smooth(int nPoints, int nLines) : parametric_spline(nPoints, nLines) {
    // A successful base construction has at least one line, so zero capacity means its allocation
    // failed.
    if (capacity() == 0) {
        Fail();
        return;
    }
    try {
        measuredX.assign(static_cast<std::size_t>(n()), 0.0);
        measuredY.assign(static_cast<std::size_t>(n()), 0.0);
    } catch (const std::bad_alloc&) {
        Fail();
        return;
    }
    if (!ResizeLineTables()) Fail();
}

void Smooth::Fail() {
    release();
    measuredX = {};
    measuredY = {};
    m_factorII = {};
    m_jump = {};
    m_smoothI = m_smoothII = m_despike = {};
    m_error = true;
}

// resize keeps the settings of existing lines and fills only the added entries with defaults.
bool Smooth::ResizeLineTables() {
    try {
        const auto lines = static_cast<std::size_t>(capacity());
        m_factorII.resize(lines, kDefaultFactorII);
        m_jump.resize(lines, kDefaultJump);
        m_smoothI.resize(lines, 1);
        m_smoothII.resize(lines, 0);
        m_despike.resize(lines, 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

int Smooth::grow(int k) {
    if (m_error) return 0;
    // The base must grow first because ResizeLineTables takes its size from capacity().
    if (!parametric_spline::grow(k)) return 0;
    if (ResizeLineTables()) return 1;
    m_error = true;
    return 0;
}

bool Smooth::ValidLine(int line) const {
    return !m_error && line >= 0 && line < lines_in_use() && line < capacity() && LineDefined(line);
}

int Smooth::GetLineParams(int line, LineParams& params) const {
    if (!ValidLine(line)) return 0;
    params.factorI = m_smoothing[line];
    params.factorII = m_factorII[line];
    params.jump = m_jump[line];
    params.smoothI = m_smoothI[line];
    params.smoothII = m_smoothII[line];
    params.despike = m_despike[line];
    return 1;
}

int Smooth::SetLineParams(int line, const LineParams& params) {
    if (!ValidLine(line)) return 0;
    m_smoothing[line] = params.factorI;
    m_factorII[line] = params.factorII;
    m_jump[line] = params.jump;
    m_smoothI[line] = params.smoothI;
    m_smoothII[line] = params.smoothII;
    m_despike[line] = params.despike;
    return 1;
}

// Expects the smoothed track in x and y and the saved one in measuredX and measuredY, the state
// Compute sets up before the call.
int Smooth::RemoveSpikes(int line) {
    if (!ValidLine(line)) return 0;
    if (!m_smoothI[line] || !m_despike[line]) return 1;
    const int first = m_lines[line].first;
    const int last = std::min(m_lines[line].second, m_n - 1);
    for (int k = first; k <= last; ++k) {
        if (!enabled[k]) continue;
        const double d = std::hypot(x[k] - measuredX[k], y[k] - measuredY[k]);
        if (d <= m_jump[line]) continue;
        if (first < k && k < last - 1 && enabled[k - 1] && enabled[k + 1]) {
            // The neighbours come from the smoothed track, which this loop does not change, so one
            // replacement cannot affect the next. With a jump of 10, measured y 30 against
            // smoothed 5 at equal x is a spike; smoothed neighbours 4 and 8 give 6.
            measuredX[k] = (x[k - 1] + x[k + 1]) / 2.0;
            measuredY[k] = (y[k - 1] + y[k + 1]) / 2.0;
        } else {
            measuredX[k] = x[k];
            measuredY[k] = y[k];
        }
    }
    return 1;
}

int Smooth::Compute() {
    if (m_error) return 0;
    // The owner must not have lengthened x or y beyond n(), the size of the destination arrays.
    std::copy(x.begin(), x.end(), measuredX.begin());
    std::copy(y.begin(), y.end(), measuredY.begin());
    for (int line = 0; line < lines_in_use(); ++line) {
        if (!LineDefined(line) || !m_smoothI[line]) continue;
        smooth_lines(line, line);
        if (!m_despike[line]) continue;
        RemoveSpikes(line);
        const int first = m_lines[line].first;
        const int last = std::min(m_lines[line].second, m_n - 1);
        std::copy(measuredX.begin() + first, measuredX.begin() + last + 1, x.begin() + first);
        std::copy(measuredY.begin() + first, measuredY.begin() + last + 1, y.begin() + first);
        if (m_smoothII[line]) {
            // smooth_lines reads its weight only from m_smoothing, so factor II is swapped in for
            // this pass and swapped back afterwards to keep the line's settings.
            std::swap(m_smoothing[line], m_factorII[line]);
            smooth_lines(line, line);
            std::swap(m_smoothing[line], m_factorII[line]);
        }
    }
    m_bComputed = 1;
    return 1;
}

}  // namespace tarvex
