// Answers "which line holds position p" for many positions at once, as tying pauses and
// notes to lines after a load asks it for every pause and note. The answer is the last line,
// in line order, whose first .. last range holds p (deleted lines included), or -1: the
// same as testing every line in turn. Lines built from the positions are ordered, disjoint
// ranges and are searched by halving; ranges an importer set that overlap or run out of
// order fall back to testing every line.
#pragma once

#include <vector>

#include "model/grid/line_array.h"

namespace tarvex {

class TLineRangeIndex {
public:
    // Reads every line record once; build it again after the lines change.
    explicit TLineRangeIndex(TLineArray& lines);

    int LastLineHolding(int position) const;

private:
    struct TRange {
        int first;
        int last;
        int line;
    };
    std::vector<TRange> m_ranges;  // lines with first <= last, in line order
    bool m_bOrdered = true;        // each range starts after the one before it ends
};

}  // namespace tarvex
