/*
 * Copies the non-empty line ranges once, noting whether they ascend without overlap, and that flag
 * picks the search for each lookup.
 */
#include "model/grid/line_range_index.h"

#include <algorithm>

namespace tarvex {

TLineRangeIndex::TLineRangeIndex(TLineArray& lines) {
    const int count = lines.GetLastIndex() + 1;
    m_ranges.reserve(static_cast<size_t>(count));
    for (int line = 0; line < count; ++line) {
        const TLine l = lines.GetAt(line);
        if (l.m_nFirst > l.m_nLast) continue;  // holds nothing
        // Comparing with the previous range is enough, since while order holds its end is the
        // highest so far. After 0..9, a range 9..12 clears the flag.
        if (!m_ranges.empty() && l.m_nFirst <= m_ranges.back().last) m_bOrdered = false;
        m_ranges.push_back({l.m_nFirst, l.m_nLast, line});
    }
}

int TLineRangeIndex::LastLineHolding(int position) const {
    if (m_bOrdered) {
        // The only range that can hold it is the last one starting at or before it.
        auto after = std::upper_bound(m_ranges.begin(), m_ranges.end(), position,
                                      [](int p, const TRange& r) { return p < r.first; });
        if (after == m_ranges.begin()) return -1;
        const TRange& r = *(after - 1);
        return position <= r.last ? r.line : -1;
    }
    // Going backwards makes the first hit the last line in line order.
    for (auto r = m_ranges.rbegin(); r != m_ranges.rend(); ++r)
        if (r->first <= position && position <= r->last) return r->line;
    return -1;
}

}  // namespace tarvex
