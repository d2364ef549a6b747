/*
 * Walks the positions from the highest index down, counts the undeleted ones in each unbroken run
 * of one line number, and holds each run against the grid line with that number, deleting that
 * line on request when the run is too short.
 */
#include "export/offsets/drop_short_lines.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "model/containers/position_array.h"
#include "model/document/survey_doc.h"
#include "model/grid/grid.h"
#include "model/grid/line_array.h"

namespace tarvex {

int DropShortLines(SurveyDoc& doc, int minCount, int deleteThem, int* deletedCount) {
    int smallest = kNoLineExamined;
    if (!doc.m_pGrid || !doc.m_pLineArray || !doc.m_pPositionArray) return smallest;
    TGrid& grid = *doc.m_pGrid;
    TLineArray& lines = *doc.m_pLineArray;
    const TPositionArray& positions = *doc.m_pPositionArray;
    struct GridLine {
        int index, number;
        bool deleted;
    };
    std::vector<GridLine> gridLines;
    for (int l = grid.GetFirstLine(); l <= grid.GetLastLine(); ++l)
        gridLines.push_back({l, lines.GetLineNumber(l), lines.IsDeleted(l) != 0});

    // A run whose number has no grid line does not touch the minimum. Setting the local flag after
    // a delete makes a later run with the same number be skipped, so that entry is not deleted or
    // counted twice.
    auto examine = [&](int number, int count) {
        auto it = std::find_if(gridLines.begin(), gridLines.end(),
                               [&](const GridLine& g) { return g.number == number; });
        if (it == gridLines.end() || it->deleted) return;
        smallest = std::min(smallest, count);
        if (count >= minCount) return;
        if (deleteThem) {
            lines.DeleteLine(it->index);
            it->deleted = true;
        }
        if (deletedCount) {
            ++*deletedCount;
            std::fputs("line deleted\n", stderr);
        }
    };
    const int last = positions.GetLastIndex();
    if (last < 0) return smallest;
    int run = positions.GetLine(last), count = 0;
    // Deleted positions still belong to their run but add nothing, so a run of deleted positions
    // only is examined with a count of 0.
    for (int i = last; i >= 0; --i) {
        const int number = positions.GetLine(i);
        if (number != run) {
            examine(run, count);
            run = number;
            count = 0;
        }
        if (!positions.IsDeleted(i)) ++count;
    }
    examine(run, count);  // the newest line is a line like any other
    return smallest;
}

}  // namespace tarvex
