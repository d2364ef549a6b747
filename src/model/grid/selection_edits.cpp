// Edits of the positions the user selected on the map (flags bit 2 of an undeleted position
// of an undeleted line of the grid's range).
#include <cmath>
#include <vector>

#include "model/grid/coordinate_math.h"
#include "model/grid/grid.h"

namespace tarvex {

// The callback accepts whatever position it is handed, so the answer is 1 once the walk finds one
// and 0 when it finds none.
int TGrid::HasSelectedPositions() {
    return ForEachSelectedPosition([](int, int, const TPosition&) { return true; }) ? 1 : 0;
}

// Tests the sums before truncation and changes nothing. ShiftSelectedPositions makes no range
// check of its own, so a caller that must keep positions in the edit range asks here first with
// the same dx and dy.
int TGrid::SelectedShiftWouldOverflow(double dx, double dy) {
    return ForEachSelectedPosition([&](int, int, const TPosition& p) {
        return OutsideEditRange(p.m_dX + dx) || OutsideEditRange(p.m_dY + dy);
    })
               ? 1
               : 0;
}

// Lines are recalculated after the walk, so a line with many selected positions is recalculated
// once. The result is 1 when something was selected, even for a shift of zero.
int TGrid::ShiftSelectedPositions(double dx, double dy) {
    TPositionArray& positions = Positions();
    std::vector<int> changed;
    ForEachSelectedPosition([&](int line, int i, TPosition p) {
        // Coordinates are cut toward zero: 10 + 0.7 gives 10 and -3 + 0.7 gives -2.
        p.m_dX = std::trunc(p.m_dX + dx);
        p.m_dY = std::trunc(p.m_dY + dy);
        positions.SetAt(i, p);
        // Comparing with the last entry alone avoids duplicates only while the walk finishes one
        // line before starting the next.
        if (changed.empty() || changed.back() != line) changed.push_back(line);
        return false;
    });
    for (int line : changed) RecalcLineAndWiden(line);
    return changed.empty() ? 0 : 1;
}

int TGrid::DeleteSelectedPositions() {
    int done = 0;
    ForEachSelectedPosition([&](int line, int i, const TPosition&) {
        if (m_pLines->DeletePositions(line, i, i)) done = 1;
        return false;
    });
    return done;
}

// Walks each line's runs of selected positions and edits each run as one segment: from the
// run's first position to its last member that has readings since its previous place.
// A run whose first position has no readings up to the next place is left alone, and
// positions that the walk's own anchors push beyond the line's original end are not
// visited again.
int TGrid::WalkSelectedRuns(ERunEdit edit, double dx, double dy) {
    TPositionArray& positions = Positions();
    int result = 0;
    for (int line = m_nFirstLine; line <= m_nLastLine; ++line) {
        if (m_pLines->IsDeleted(line)) continue;
        const int e = m_pLines->GetLastIndex(line);
        int i = m_pLines->GetFirstIndex(line);
        while (i <= e) {
            const TPosition p = positions.GetAt(i);
            int r = 0;
            if (p.IsDeleted() || !p.IsSelected() || m_pLines->HasNoReadingsToNextPlace(line, i) ||
                !m_pLines->FindSelectedRunEnd(line, i, r)) {
                ++i;
                continue;
            }
            // Trims the run's tail. With i = 4 and r = 7, where 7 has no readings from its
            // previous place but 6 has, the first pass leaves j at 6 and the second at 5. The
            // decrement comes after the test, so the segment's last member is j + 1, here 6.
            int j = r;
            bool leaveLine = false;
            int h = 0;
            do {
                if (i >= j) {
                    leaveLine = true;
                    break;
                }
                h = m_pLines->HasNoReadingsFromPreviousPlace(line, j);
                --j;
            } while (h == 1);
            if (leaveLine) break;

            int c = 0;
            int done = 0;
            switch (edit) {
                case ERunEdit::Reverse:
                    done = m_pLines->ReverseSegmentXY(line, i, j + 1, c);
                    break;
                case ERunEdit::Shift:
                    done = m_pLines->ShiftSegment(line, i, j + 1, dx, dy, c);
                    break;
                case ERunEdit::Delete:
                    done = m_pLines->DeleteSegment(line, i, j + 1);
                    break;
            }
            if (done) {
                // Reverse and Shift report the positions they added in c, and the line indexes
                // take them in before the line is recalculated. Delete leaves c at 0.
                if (edit != ERunEdit::Delete) ShiftLineIndexes(j + 1, c);
                RecalcLineAndWiden(line);
                result = 1;
            }
            // Resumes after the run's shifted end: a run that ended at 7 and gained 2 positions
            // continues at 10.
            i = r + c + 1;
        }
    }
    return result;
}

int TGrid::ReverseSelectedSegments() { return WalkSelectedRuns(ERunEdit::Reverse, 0, 0); }
int TGrid::ShiftSelectedSegments(double dx, double dy) {
    return WalkSelectedRuns(ERunEdit::Shift, dx, dy);
}
int TGrid::DeleteSelectedSegments() { return WalkSelectedRuns(ERunEdit::Delete, 0, 0); }

// Moves a line's selected positions to the one point where its chord, from first to last position,
// crosses the slope through the two given points. Both are taken as endless lines, so the crossing
// may lie outside either segment.
int TGrid::AlignSelectedToSlope(double x1, double y1, double x2, double y2, int& notAll) {
    notAll = 0;
    const double a1 = y2 - y1;
    const double b1 = x1 - x2;
    const double c1 = y1 * (x2 - x1) - x1 * (y2 - y1);
    if (a1 == 0.0 && b1 == 0.0) return 0;

    TPositionArray& positions = Positions();
    int moved = 0;
    for (int line = m_nFirstLine; line <= m_nLastLine; ++line) {
        if (m_pLines->IsDeleted(line)) continue;
        const int firstIndex = m_pLines->GetFirstIndex(line);
        const int lastIndex = m_pLines->GetLastIndex(line);
        const TPosition f = positions.GetAt(firstIndex);
        const TPosition l = positions.GetAt(lastIndex);
        const double a2 = l.m_dY - f.m_dY;
        const double b2 = f.m_dX - l.m_dX;
        if (a2 == 0.0 && b2 == 0.0) continue;  // the line's ends coincide: no chord
        const double c2 = f.m_dY * (l.m_dX - f.m_dX) - f.m_dX * (l.m_dY - f.m_dY);
        const double d = a1 * b2 - b1 * a2;
        bool crossing = d != 0.0;
        double x = 0.0, y = 0.0;
        if (crossing) {
            // Cramer's rule on a*x + b*y + c = 0. The slope (0,0)-(10,10) gives 10, -10, 0 and the
            // chord (0,4)-(10,4) gives 0, -10, 40, so d = -100 and the crossing is (4, 4).
            // Parallel lines have d = 0 and never get here.
            x = -(b2 * c1 - b1 * c2) / d;
            y = (a2 * c1 - a1 * c2) / d;
            crossing = !OutsideEditRange(x) && !OutsideEditRange(y);
        }
        bool changed = false;
        for (int i = firstIndex; i <= lastIndex; ++i) {
            TPosition p = positions.GetAt(i);
            if (p.IsDeleted() || !p.IsSelected()) continue;
            if (!crossing) {
                // A selected position stays put when its line has no crossing or one outside the
                // edit range.
                notAll = 1;
                continue;
            }
            p.m_dX = std::trunc(x);
            p.m_dY = std::trunc(y);
            positions.SetAt(i, p);
            changed = true;
        }
        if (changed) {
            RecalcLineAndWiden(line);
            moved = 1;
        }
    }
    return moved;
}

}  // namespace tarvex
