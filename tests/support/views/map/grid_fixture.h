// A small survey held as the document holds it (positions, lines, grid), for the hit-test,
// selection and menu tests, and a transform that maps world units one to one onto pixels
// (device y = 1000 - world y).
#pragma once

#include <vector>

#include "model/containers/position_array.h"
#include "model/grid/grid.h"
#include "model/grid/line_array.h"
#include "views/map/map_transform.h"

namespace tarvex::test {

struct GridFixture {
    TPositionArray positions;
    TLineArray lines{&positions};
    TGrid grid{&lines};

    // A position of survey line `line`; lines are made from runs of equal line numbers.
    int Add(int line, int mark, double x, double y, int readingCount = 1) {
        TPosition p(0, 0, x, y, line, mark, 0.0, positions.GetLastIndex() + 1, readingCount, 0,
                    0.0f, 0.0f, 0.0);
        positions.Add(p);
        return positions.GetLastIndex();
    }
    // Builds the lines; with spread, readings lie along the segments.
    void Build(bool spread = false) {
        if (spread) {
            const int last = positions.GetLastIndex();
            positions.SetSourceFlags(last,
                                     static_cast<uint8_t>(positions.GetSourceFlags(last) | 4));
        }
        grid.BuildLines();
    }
};

// The device point of world point (x, y) under OneToOne.
inline DevicePoint At(double x, double y) {
    return {static_cast<int>(x), static_cast<int>(1000 - y)};
}

inline MapTransform OneToOne() {
    MapTransform t;
    t.view = {0, 1000, 999, 0};
    t.spanX = t.spanY = 1000;
    t.cx = t.cy = 1000;
    t.mx = t.my = 0;
    return t;
}

}  // namespace tarvex::test
