/*
 * Moves odd and even survey lines apart in Y; the range check is a separate call to make first, as
 * ApplyMapOffset itself tests no limits.
 */
#include "views/map/map_offset.h"

#include <cmath>

#include "model/containers/position_array.h"
#include "model/grid/grid.h"
#include "model/grid/line_array.h"

namespace tarvex {
namespace {

double SignedOffset(TLineArray& lines, int line, double offset) {
    return lines.GetLineNumber(line) % 2 != 0 ? -offset : offset;
}

}  // namespace

bool MapOffsetWouldOverflow(TGrid& grid, double offset) {
    TLineArray& lines = *grid.GetLines();
    for (int line = grid.GetFirstLine(); line <= grid.GetLastLine(); ++line)
        if (lines.ShiftWouldOverflow(line, 0.0, SignedOffset(lines, line, offset))) return true;
    return false;
}

void ApplyMapOffset(TGrid& grid, double offset) {
    TLineArray& lines = *grid.GetLines();
    TPositionArray& positions = *lines.GetPositions();
    for (int line = grid.GetFirstLine(); line <= grid.GetLastLine(); ++line) {
        const double d = SignedOffset(lines, line, offset);
        const int last = lines.GetLastIndex(line);
        // A negative first index ends the loop at once. With d = 2.5 a Y of 10.7 becomes 12.5.
        for (int i = lines.GetFirstIndex(line); i >= 0 && i <= last; ++i)
            positions.SetY(i, std::trunc(positions.GetY(i)) + d);
    }
}

}  // namespace tarvex
