// Laying a simple survey out on its regular grid, from line order and marks.
#include <cstdint>

#include "model/grid/grid.h"

namespace tarvex {

// Steps are summed in 64 bits: a thousand lines at the largest line spacing the dialog
// allows already pass the 32-bit range, and the sum must stay defined (the box then holds
// the coordinates at its ends).
int TGrid::LayOut(int32_t x0, int32_t y0, int32_t ds, int32_t dl, int alongY, int bidirectional,
                  bool byMark, int twoPoint, int32_t ds2) {
    TPositionArray& positions = Positions();
    int64_t t = y0;
    for (int line = m_nLastLine; line >= m_nFirstLine; --line) {
        const int first = m_pLines->GetFirstIndex(line);
        const int last = m_pLines->GetLastIndex(line);
        const int64_t spacing = (byMark && twoPoint && last - first == 1) ? ds2 : ds;
        int64_t s = byMark ? int64_t{x0} - spacing : int64_t{x0};
        int previousMark = 999999998;
        for (int i = last; i >= first; --i) {
            TPosition p = positions.GetAt(i);
            if (byMark) {
                if (p.m_nMark != previousMark) s += spacing;
                previousMark = p.m_nMark;
            }
            if (alongY == 1) {
                p.m_dX = static_cast<double>(x0 + (t - y0));
                p.m_dY = static_cast<double>(y0 + (s - x0));
            } else {
                p.m_dX = static_cast<double>(s);
                p.m_dY = static_cast<double>(t);
            }
            positions.SetAt(i, p);
            if (!byMark) s += spacing;
        }
        t += dl;
    }
    UpdateBounds();
    if (bidirectional == 1) {
        ReverseOddLinesXY();
        UpdateBounds();
    }
    return 1;
}

int TGrid::LayOutPositions(int32_t x0, int32_t y0, int32_t ds, int32_t dl, int alongY,
                           int bidirectional, int twoPoint, int32_t ds2) {
    return LayOut(x0, y0, ds, dl, alongY, bidirectional, true, twoPoint, ds2);
}

int TGrid::LayOutStations(int32_t x0, int32_t y0, int32_t ds, int32_t dl, int alongY,
                          int bidirectional) {
    return LayOut(x0, y0, ds, dl, alongY, bidirectional, false, 0, 0);
}

}  // namespace tarvex
