// Whole-grid, segment and position edits of TGrid. Callers take the undo copy first, test
// the range checks, and afterwards update the box (UpdateBounds) and redraw.
#include <cmath>

#include "model/grid/coordinate_math.h"
#include "model/grid/grid.h"

namespace tarvex {

int TGrid::ReverseLines(EParity parity, bool mirrorX, bool mirrorY) {
    int number = 0;  // undeleted lines counted backwards from the last one
    for (int line = m_nLastLine; line >= m_nFirstLine; --line) {
        const bool deleted = m_pLines->IsDeleted(line) != 0;
        bool mirror = parity == EParity::All;
        if (!deleted && parity != EParity::All) {
            // Both sides are truth values: an even number matches Even, an odd number matches Odd.
            mirror = (number % 2 == 0) == (parity == EParity::Even);
            ++number;
        }
        if (!mirror || deleted) continue;
        if (mirrorX && mirrorY)
            m_pLines->ReverseXY(line);
        else if (mirrorX)
            m_pLines->ReverseX(line);
        else
            m_pLines->ReverseY(line);
    }
    // The result is 1 even when the range is empty or no line was mirrored, so it can't tell a
    // caller that something changed.
    return 1;
}

int TGrid::ReverseAllLinesX() { return ReverseLines(EParity::All, true, false); }
int TGrid::ReverseAllLinesY() { return ReverseLines(EParity::All, false, true); }
int TGrid::ReverseAllLinesXY() { return ReverseLines(EParity::All, true, true); }
int TGrid::ReverseEvenLinesX() { return ReverseLines(EParity::Even, true, false); }
int TGrid::ReverseEvenLinesY() { return ReverseLines(EParity::Even, false, true); }
int TGrid::ReverseEvenLinesXY() { return ReverseLines(EParity::Even, true, true); }
int TGrid::ReverseOddLinesX() { return ReverseLines(EParity::Odd, true, false); }
int TGrid::ReverseOddLinesY() { return ReverseLines(EParity::Odd, false, true); }
int TGrid::ReverseOddLinesXY() { return ReverseLines(EParity::Odd, true, true); }

// ShiftLine returns 0 for a deleted line, so the combined result is 1 as soon as one undeleted
// line has moved. The boxes still describe the old places afterwards, until UpdateBounds runs.
int TGrid::ShiftGrid(double dx, double dy) {
    int done = 0;
    for (int line = m_nFirstLine; line <= m_nLastLine; ++line)
        done |= m_pLines->ShiftLine(line, dx, dy);
    return done;
}

// Top is the largest Y and bottom the smallest, so one side per direction is enough for each
// limit. The answer rests on the stored box, which therefore has to be current. The sums are
// formed in double, so an integer side can't wrap.
int TGrid::ShiftWouldOverflow(double dx, double dy) const {
    return m_rcBounds.right + dx > kMaxEditCoordinate ||
                   m_rcBounds.left + dx < -kMaxEditCoordinate ||
                   m_rcBounds.top + dy > kMaxEditCoordinate ||
                   m_rcBounds.bottom + dy < -kMaxEditCoordinate
               ? 1
               : 0;
}

int TGrid::RotateGrid(double angle, double cx, double cy) {
    int done = 0;
    for (int line = m_nFirstLine; line <= m_nLastLine; ++line)
        done |= m_pLines->RotateLine(line, angle, cx, cy);
    return done;
}

// A rotated rectangle has its extremes at its corners, so four points stand for all positions
// inside the box. The test can answer 1 although no position lies near the offending corner.
int TGrid::RotateWouldOverflow(double angle, double cx, double cy) const {
    const TRotation r(angle, cx, cy);
    const double xs[2] = {static_cast<double>(m_rcBounds.left),
                          static_cast<double>(m_rcBounds.right)};
    const double ys[2] = {static_cast<double>(m_rcBounds.top),
                          static_cast<double>(m_rcBounds.bottom)};
    for (double x : xs)
        for (double y : ys)
            if (OutsideEditRange(r.X(x, y)) || OutsideEditRange(r.Y(x, y))) return 1;
    return 0;
}

int TGrid::ShiftLineIndexes(int at, int count) {
    if (count == 0) return 0;
    // Every line, deleted ones too, also those the range has narrowed away from (they are
    // all deleted): a range left behind would name positions of a live line.
    for (int line = 0; line <= m_pLines->GetLastIndex(); ++line) {
        TLine l = m_pLines->GetAt(line);
        if (at < l.m_nFirst) {
            l.m_nFirst += count;
            l.m_nLast += count;
        } else if (at <= l.m_nLast) {
            l.m_nLast += count;
        } else {
            // The line ends before the insertion, so its indexes still name the same positions.
            continue;
        }
        m_pLines->SetAt(line, l);
    }
    return 1;
}

namespace {

// The bookkeeping after a segment edit that may have inserted anchors.
template <class Edit>
int AfterSegmentEdit(TGrid& grid, int line, int to, Edit edit) {
    // The edit reports through count how many anchors it inserted; it starts at 0 so that an edit
    // inserting none makes ShiftLineIndexes do nothing.
    int count = 0;
    const int result = edit(count);
    if (result) {
        // The indexes must move before the line is recalculated: RecalcLine scans from the stored
        // first to the stored last index and would miss positions pushed past the old end. Passing
        // to, an index inside the edited line, makes that line grow at its end and the later lines
        // move as a whole.
        grid.ShiftLineIndexes(to, count);
        grid.RecalcLineAndWiden(line);
    }
    return result;
}

}  // namespace

int TGrid::ShiftSegment(int line, int from, int to, double dx, double dy) {
    return AfterSegmentEdit(
        *this, line, to, [&](int& c) { return m_pLines->ShiftSegment(line, from, to, dx, dy, c); });
}

int TGrid::ReverseSegmentX(int line, int from, int to) {
    return AfterSegmentEdit(*this, line, to,
                            [&](int& c) { return m_pLines->ReverseSegmentX(line, from, to, c); });
}

int TGrid::ReverseSegmentY(int line, int from, int to) {
    return AfterSegmentEdit(*this, line, to,
                            [&](int& c) { return m_pLines->ReverseSegmentY(line, from, to, c); });
}

int TGrid::ReverseSegmentXY(int line, int from, int to) {
    return AfterSegmentEdit(*this, line, to,
                            [&](int& c) { return m_pLines->ReverseSegmentXY(line, from, to, c); });
}

int TGrid::RotateSegment(int line, int from, int to, double angle, double cx, double cy) {
    return AfterSegmentEdit(*this, line, to, [&](int& c) {
        return m_pLines->RotateSegment(line, from, to, angle, cx, cy, c);
    });
}

int TGrid::DeviateSegmentX(int line, int from, int to, double d) {
    return AfterSegmentEdit(
        *this, line, to, [&](int& c) { return m_pLines->DeviateSegmentX(line, from, to, d, c); });
}

int TGrid::DeviateSegmentY(int line, int from, int to, double d) {
    return AfterSegmentEdit(
        *this, line, to, [&](int& c) { return m_pLines->DeviateSegmentY(line, from, to, d, c); });
}

// Passes the result on without recalculating the line here, unlike DeleteSegment.
int TGrid::DeletePositions(int line, int from, int to) {
    return m_pLines->DeletePositions(line, from, to);
}

// The recalculation can only widen the grid's box, so after a deletion the box may stay larger
// than the remaining positions until UpdateBounds.
int TGrid::DeleteSegment(int line, int from, int to) {
    const int result = m_pLines->DeleteSegment(line, from, to);
    if (result) RecalcLineAndWiden(line);
    return result;
}

int TGrid::ShiftPosition(int line, int p, double dx, double dy) {
    const int result = m_pLines->ShiftPositionGroup(line, p, dx, dy);
    if (result) RecalcLineAndWiden(line);
    return result;
}

int TGrid::MovePosition(int line, int p, double x, double y) {
    TPositionArray& positions = Positions();
    if (m_pLines->IsDeleted(line)) return 0;
    // The old record is kept because index p is overwritten before the loop, and the followers are
    // recognised by the old place.
    const TPosition before = positions.GetAt(p);
    if (before.IsDeleted()) return 0;
    TPosition moved = before;
    moved.m_dX = x;
    moved.m_dY = y;
    positions.SetAt(p, moved);
    const int last = m_pLines->GetLastIndex(line);
    // Deleted positions are passed over without ending the run; the first undeleted one with
    // another line number, mark or coordinate ends it. The search goes forward only, so positions
    // before p at the same place stay behind. Moving to X 120.7 stores 120.7 at p and 120 at its
    // followers.
    for (int i = p + 1; i <= last; ++i) {
        TPosition q = positions.GetAt(i);
        if (q.IsDeleted()) continue;
        if (q.m_nLine != before.m_nLine || q.m_nMark != before.m_nMark || q.m_dX != before.m_dX ||
            q.m_dY != before.m_dY)
            break;
        q.m_dX = std::trunc(x);
        q.m_dY = std::trunc(y);
        positions.SetAt(i, q);
    }
    // Neither the line's box nor the grid's is updated here, in contrast to ShiftPosition.
    return 1;
}

int TGrid::SegmentShiftWouldOverflow(int line, int from, int to, double dx, double dy) {
    return m_pLines->SegmentShiftWouldOverflow(line, from, to, dx, dy);
}

int TGrid::SegmentRotateWouldOverflow(int line, int from, int to, double angle, double cx,
                                      double cy) {
    return m_pLines->SegmentRotateWouldOverflow(line, from, to, angle, cx, cy);
}

int TGrid::SegmentDeviateWouldOverflow(int line, int from, int to, double d, bool alongX) {
    return m_pLines->SegmentDeviateWouldOverflow(line, from, to, d, alongX);
}

}  // namespace tarvex
