// Which survey line holds a position index: the last line, in line order, whose
// first..last range contains it. Lines built from the positions hold disjoint ranges in
// increasing order, so the answer is found by halving; ranges an importer set that overlap
// or run out of order are searched one by one, backwards, as before.
#pragma once

#include <vector>

namespace tarvex {

class TLineArray;

class LineLocator {
public:
    explicit LineLocator(TLineArray& lines);
    // The line index, or -1 when no line holds the position.
    int LineOf(int position) const;
    int LineCount() const { return m_lineCount; }
    // True when no two lines share a position and their ranges come in increasing order.
    bool Ordered() const { return m_ordered; }
    int FirstOf(int line) const { return m_first[static_cast<std::size_t>(line)]; }
    int LastOf(int line) const { return m_last[static_cast<std::size_t>(line)]; }

private:
    int m_lineCount = 0;
    std::vector<int> m_first, m_last;  // per line
    bool m_ordered = true;
    std::vector<int> m_sorted;  // lines with a non-empty range, in order (ordered case)
};

}  // namespace tarvex
