// A survey for the map-drawing tests: lines as position index ranges over one table, and
// readings with flag numbers and times.
#pragma once

#include <utility>
#include <vector>

#include "views/map/map_scene.h"

namespace tarvex::test {

struct TableSource : IMapSceneSource {
    std::vector<std::pair<int, int>> lines;
    std::vector<TPosition> positions;
    std::vector<int> flags;
    std::vector<double> times;
    int FirstLine() const override { return 0; }
    int LastLine() const override { return static_cast<int>(lines.size()) - 1; }
    bool LineDeleted(int) const override { return false; }
    int LineFirstPosition(int l) const override { return lines[l].first; }
    int LineLastPosition(int l) const override { return lines[l].second; }
    TPosition PositionAt(int i) const override { return positions[i]; }
    int LastReadingIndex() const override { return static_cast<int>(flags.size()) - 1; }
    int ReadingFlag(int i) const override { return flags[i]; }
    double ReadingTime(int i) const override { return times.empty() ? 0.0 : times[i]; }

    // A position on `line` at (x, y) world units with n readings since the previous one.
    int Add(int line, int mark, double x, double y, int readingIndex, int n) {
        TPosition p;
        p.SetLine(line);
        p.SetMark(mark);
        p.SetX(x);
        p.SetY(y);
        p.SetReadingIndex(readingIndex);
        p.SetReadingCount(n);
        positions.push_back(p);
        return static_cast<int>(positions.size()) - 1;
    }
};

// Three lines of four positions along X, `dx` units apart and `dy` between lines, starting
// at (x0, y0), one reading each.
inline TableSource ThreeLines(double x0 = 100, double y0 = 100, double dx = 200, double dy = 300) {
    TableSource src;
    int r = 0;
    for (int l = 0; l < 3; ++l) {
        const int first = static_cast<int>(src.positions.size());
        for (int m = 0; m < 4; ++m, ++r) src.Add(l, m, x0 + dx * m, y0 + dy * l, r, 1);
        src.lines.push_back({first, first + 3});
    }
    src.flags.assign(r, -1);
    return src;
}

}  // namespace tarvex::test
