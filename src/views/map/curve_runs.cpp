/*
 * Merges steps along one pixel column or row into a single pending run, stroked when the curve
 * leaves it. The caller must call Flush after the last point, or the final run is lost.
 */
#include "views/map/curve_runs.h"

#include <algorithm>

namespace tarvex {

void CurveRuns::Extend(std::int32_t v) {
    m_lo = std::min(m_lo, v);
    m_hi = std::max(m_hi, v);
}

void CurveRuns::Flush(const Stroke& stroke) {
    if (m_axis == Axis::Column)
        stroke({m_anchor.x, m_lo}, {m_anchor.x, m_hi});
    else if (m_axis == Axis::Row)
        stroke({m_lo, m_anchor.y}, {m_hi, m_anchor.y});
    m_axis = Axis::None;
    // The next run starts where the curve stands, not at the extent's end: 3, 9, 4 in a column
    // strokes 3 to 9 and goes on from 4.
    m_anchor = m_last;
}

void CurveRuns::MoveTo(DevicePoint p, const Stroke& stroke) {
    Flush(stroke);
    m_anchor = m_last = p;
}

void CurveRuns::LineTo(DevicePoint p, const Stroke& stroke) {
    if (p.x == m_last.x && p.y == m_last.y) return;
    if (m_axis != Axis::Row && p.x == m_anchor.x) {
        if (m_axis == Axis::None) {
            m_axis = Axis::Column;
            m_lo = m_hi = m_anchor.y;
        }
        Extend(p.y);
    } else if (m_axis != Axis::Column && p.y == m_anchor.y) {
        if (m_axis == Axis::None) {
            m_axis = Axis::Row;
            m_lo = m_hi = m_anchor.x;
        }
        Extend(p.x);
    } else {
        Flush(stroke);
        stroke(m_last, p);
    }
    m_last = p;
    if (m_axis == Axis::None) m_anchor = p;
}

}  // namespace tarvex
