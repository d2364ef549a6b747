/*
 * Copies the line ranges once, so later changes to the line array are not seen. While building, it
 * checks whether the ranges rise without overlap; LineOf then uses a binary search, or a backward
 * scan if they do not.
 */
#include "model/document/line_locator.h"

#include <algorithm>

#include "model/grid/line_array.h"

namespace tarvex {

LineLocator::LineLocator(TLineArray& lines) {
    m_lineCount = lines.TArray<TLine>::GetLastIndex() + 1;
    m_first.reserve(static_cast<std::size_t>(m_lineCount));
    m_last.reserve(static_cast<std::size_t>(m_lineCount));
    for (int i = 0; i < m_lineCount; ++i) {
        const TLine line = lines.GetAt(i);
        m_first.push_back(line.GetFirst());
        m_last.push_back(line.GetLast());
        if (line.GetLast() < line.GetFirst()) continue;  // holds no position
        // Ranges 0..9 and 10..19 keep the order; 0..9 and 9..19 share position 9 and clear the
        // flag for good.
        if (!m_sorted.empty() &&
            line.GetFirst() <= m_last[static_cast<std::size_t>(m_sorted.back())])
            m_ordered = false;
        m_sorted.push_back(i);
    }
}

int LineLocator::LineOf(int position) const {
    if (m_ordered) {
        // The last line that starts at or before the position is the only candidate.
        auto it = std::upper_bound(
            m_sorted.begin(), m_sorted.end(), position,
            [this](int p, int line) { return p < m_first[static_cast<std::size_t>(line)]; });
        if (it == m_sorted.begin()) return -1;
        const int line = *(it - 1);
        // A position in a gap between lines lies past the candidate's end and gives -1.
        return position <= m_last[static_cast<std::size_t>(line)] ? line : -1;
    }
    // Going backwards lets the highest line index win where ranges overlap; an empty range can
    // never match.
    for (int i = m_lineCount - 1; i >= 0; --i)
        if (m_first[static_cast<std::size_t>(i)] <= position &&
            position <= m_last[static_cast<std::size_t>(i)])
            return i;
    return -1;
}

}  // namespace tarvex
