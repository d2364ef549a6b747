// Small surveys for the line and grid tests, written as rows of
// line, mark, x, y, readings since the previous position, source flags.
#pragma once

#include <initializer_list>
#include <memory>
#include <vector>

#include "model/containers/position_array.h"
#include "model/grid/grid.h"
#include "model/grid/line_array.h"

namespace tarvex::test {

struct Row {
    int line;
    int mark;
    double x;
    double y;
    int readings = 0;
    int sourceFlags = 0;
};

// A position array, its line array and a grid over them, as the document holds them.
struct Survey {
    TPositionArray positions;
    TLineArray lines{&positions};
    TGrid grid{&lines};

    explicit Survey(std::initializer_list<Row> rows) { Add(rows); }
    Survey() = default;

    void Add(std::initializer_list<Row> rows) {
        for (const Row& r : rows) Add(r);
    }
    void Add(const Row& r) {
        TPosition p(0, static_cast<uint8_t>(r.sourceFlags), r.x, r.y, r.line, r.mark, 0.0, 0,
                    r.readings, 0, 0.0f, 0.0f, 0.0);
        positions.Add(p);
    }

    TPosition At(int i) const { return positions.GetAt(i); }
    double X(int i) const { return positions.GetAt(i).m_dX; }
    double Y(int i) const { return positions.GetAt(i).m_dY; }
    int Count(int i) const { return positions.GetAt(i).m_nReadingCount; }
    void Select(int i, bool on = true) { positions.SetSelected(i, on ? 1 : 0); }
    void DeletePosition(int i) { positions.Delete(i); }

    // Line ranges as (first, last) pairs.
    std::vector<std::pair<int, int>> Ranges() const {
        std::vector<std::pair<int, int>> out;
        for (int l = 0; l <= lines.GetLastIndex(); ++l) {
            const TLine line = lines.GetAt(l);
            out.emplace_back(line.GetFirst(), line.GetLast());
        }
        return out;
    }

    int ReadingsTotal() const {
        int sum = 0;
        for (int i = 0; i <= positions.GetLastIndex(); ++i) sum += Count(i);
        return sum;
    }
};

}  // namespace tarvex::test
