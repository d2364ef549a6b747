/*
 * Walks the index ranges of undeleted lines and unselects positions there; deleted positions, and
 * those of deleted lines, keep their bit.
 */
#include "model/grid/position_selection.h"

#include "model/containers/position_array.h"
#include "model/grid/grid.h"
#include "model/grid/line_array.h"

namespace tarvex {

void ClearPositionSelection(TGrid& grid) {
    TLineArray& lines = *grid.GetLines();
    TPositionArray& positions = *lines.GetPositions();
    for (int line = grid.GetFirstLine(); line <= grid.GetLastLine(); ++line) {
        if (lines.IsDeleted(line)) continue;
        // A line trimmed to nothing has first 0, last -1, so the loop is skipped.
        const int last = lines.GetLastIndex(line);
        for (int i = lines.GetFirstIndex(line); i <= last; ++i)
            if (!positions.IsDeleted(i) && positions.IsSelected(i)) positions.SetSelected(i, 0);
    }
}

}  // namespace tarvex
