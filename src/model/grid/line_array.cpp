// Per-line accessors, place searches and whole-line edits of TLineArray.
#include "model/grid/line_array.h"

#include <algorithm>
#include <cmath>

#include "model/grid/coordinate_math.h"
#include "model/numeric/round_half_even.h"
#include "model/numeric/trunc_to_int.h"

namespace tarvex {

TLineArray::TLineArray(TPositionArray* positions) : m_pPositions(positions) {}

// With the last index at -1, loops that run from 0 to GetLastIndex() find nothing. The positions
// themselves are not removed here.
void TLineArray::RemoveAllLines() {
    MarkChanged();
    m_nLastIndex = -1;
    m_nLiveCount = 0;
    m_nStoredCount = 0;
}

int TLineArray::GetFirstIndex(int line) { return Line(line).m_nFirst; }
int TLineArray::GetLastIndex(int line) { return Line(line).m_nLast; }

// Changes the index alone: the stored box still describes the old range until RecalcLine is run.
void TLineArray::SetFirstIndex(int line, int index) {
    ModifyLine(line, [&](TLine& l) { l.m_nFirst = index; });
}

void TLineArray::SetLastIndex(int line, int index) {
    ModifyLine(line, [&](TLine& l) { l.m_nLast = index; });
}

TIntRect TLineArray::GetBounds(int line) { return Line(line).GetBounds(); }

void TLineArray::SetBounds(int line, const TIntRect& box) {
    ModifyLine(line, [&](TLine& l) { l.SetBounds(box); });
}

// Reads whatever record the stored index names, deleted or not. RecalcLine moves both ends onto
// undeleted positions, but gives a line without any the range 0..-1, so callers need a line that
// holds a position.
TPosition TLineArray::GetFirstPosition(int line) { return Pos(Line(line).m_nFirst); }
TPosition TLineArray::GetLastPosition(int line) { return Pos(Line(line).m_nLast); }
// The number comes from the line's first position; the line record is used just to find that
// position.
int TLineArray::GetLineNumber(int line) { return GetFirstPosition(line).m_nLine; }
float TLineArray::GetLag(int line) { return GetFirstPosition(line).m_fLag; }
int TLineArray::IsDeleted(int line) { return Line(line).IsDeleted() ? 1 : 0; }
int TLineArray::IsExportSelected(int line) {
    return (Line(line).m_byFlags & TLine::kExportSelected) ? 1 : 0;
}

void TLineArray::SetExportSelected(int line, int on) {
    // Changes one bit and keeps the others, among them the deleted flag.
    ModifyLine(line, [&](TLine& l) {
        l.m_byFlags = on ? static_cast<uint8_t>(l.m_byFlags | TLine::kExportSelected)
                         : static_cast<uint8_t>(l.m_byFlags & ~TLine::kExportSelected);
    });
}

double TLineArray::GetLayback(int line) { return Line(line).m_dLayback; }

void TLineArray::SetLayback(int line, double layback) {
    ModifyLine(line, [&](TLine& l) { l.m_dLayback = layback; });
}

void TLineArray::SetAuxValue(int line, double value) {
    ModifyLine(line, [&](TLine& l) { l.m_dAuxValue = value; });
}

// Counts by walking the range, so the cost grows with the line's length. The index range alone
// would be too large, since deleted positions stay inside it.
int TLineArray::CountPositions(int line) {
    const TLine l = Line(line);
    if (l.IsDeleted()) return 0;
    int n = 0;
    for (int i = l.m_nFirst; i <= l.m_nLast; ++i)
        if (!Pos(i).IsDeleted()) ++n;
    return n;
}

// The comparison is exact, without tolerance, and includes line number and mark: marks 10 and 11
// recorded at the same X and Y are two places.
bool TLineArray::SamePlace(const TPosition& a, const TPosition& b) const {
    return a.m_nLine == b.m_nLine && a.m_nMark == b.m_nMark && a.m_dX == b.m_dX && a.m_dY == b.m_dY;
}

// The common walk behind the searches below. It starts beside p, never testing p itself, and the
// test steers it: Skip goes on, Take notes a hit and goes on, TakeLast ends with 1, and Stop ends
// with 1 or 0 depending on earlier hits. The step must be +1 or -1.
template <class Test>
int TLineArray::Scan(int line, int p, int step, Test test) {
    const TLine l = Line(line);
    if (l.IsDeleted()) return 0;
    int found = 0;
    const int first = l.m_nFirst, last = l.m_nLast;  // packed fields bind no references
    for (int i = step > 0 ? std::max(p + 1, first) : std::min(p - 1, last); i >= first && i <= last;
         i += step) {
        const TPosition q = Pos(i);
        if (q.IsDeleted()) continue;
        switch (test(i, q)) {
            case EScan::Skip:
                break;
            case EScan::Take:
                found = 1;
                break;
            case EScan::TakeLast:
                return 1;
            case EScan::Stop:
                return found;
        }
    }
    return found;
}

// The result 0 means that no earlier position shares the place, so p itself is the start. The
// output is then left untouched, and a caller should preset it with p.
int TLineArray::FindSamePlaceStart(int line, int p, int& first) {
    const TPosition place = Pos(p);
    return Scan(line, p, -1, [&](int i, const TPosition& q) {
        if (!SamePlace(q, place)) return EScan::Stop;
        first = i;
        return EScan::Take;
    });
}

// Mirrors FindSamePlaceStart. With positions 4 to 7 at one place and p = 5, last becomes 6, then
// 7, and position 8 stops the walk with result 1.
int TLineArray::FindSamePlaceEnd(int line, int p, int& last) {
    const TPosition place = Pos(p);
    return Scan(line, p, +1, [&](int i, const TPosition& q) {
        if (!SamePlace(q, place)) return EScan::Stop;
        last = i;
        return EScan::Take;
    });
}

// Jumps over the rest of p's own place and ends at the first undeleted position elsewhere. Both
// outputs are set only when the result is 1.
int TLineArray::FindNextPlace(int line, int p, TPosition& position, int& index) {
    const TPosition place = Pos(p);
    return Scan(line, p, +1, [&](int i, const TPosition& q) {
        if (SamePlace(q, place)) return EScan::Skip;
        position = q;
        index = i;
        return EScan::TakeLast;
    });
}

int TLineArray::FindPreviousPlace(int line, int p, TPosition& position, int& index) {
    const TPosition place = Pos(p);
    return Scan(line, p, -1, [&](int i, const TPosition& q) {
        if (SamePlace(q, place)) return EScan::Skip;
        position = q;
        index = i;
        return EScan::TakeLast;
    });
}

// Unlike FindPreviousPlace, this accepts a neighbour at the same place as p.
int TLineArray::FindPreviousUndeleted(int line, int p, int& index) {
    return Scan(line, p, -1, [&](int i, const TPosition&) {
        index = i;
        return EScan::TakeLast;
    });
}

// Positions at p's own place are skipped whether selected or not, so they neither extend nor end
// the run. If 4 shares the place of p = 3, 5 and 6 are selected elsewhere and 7 is unselected,
// index ends at 6. When nothing selected follows, the result is 0 and index keeps its value.
int TLineArray::FindSelectedRunEnd(int line, int p, int& index) {
    const TPosition place = Pos(p);
    return Scan(line, p, +1, [&](int i, const TPosition& q) {
        if (SamePlace(q, place)) return EScan::Skip;
        if (!q.IsSelected()) return EScan::Stop;
        index = i;
        return EScan::Take;
    });
}

// Mirrors about the centre of the line's stored box, which must be current: with left 100 and
// right 300, X 120 becomes 400 - 120 = 280. The sums are formed in double because two large
// integer sides could overflow.
int TLineArray::Reverse(int line, bool mirrorX, bool mirrorY) {
    const TLine l = Line(line);
    if (l.IsDeleted()) return 0;
    MirrorPositions(l.m_nFirst, l.m_nLast, mirrorX, static_cast<double>(l.m_nLeft) + l.m_nRight,
                    mirrorY, static_cast<double>(l.m_nTop) + l.m_nBottom);
    return 1;
}

int TLineArray::ReverseX(int line) { return Reverse(line, true, false); }
int TLineArray::ReverseY(int line) { return Reverse(line, false, true); }
int TLineArray::ReverseXY(int line) { return Reverse(line, true, true); }

// Exchanges coordinates between the two ends while the records keep their order, so marks and
// other fields stay where they are and the line runs the other way.
int TLineArray::ReverseDirection(int line) {
    const TLine l = Line(line);
    if (l.IsDeleted()) return 0;
    int i = l.m_nFirst;
    int j = l.m_nLast;
    // Each end steps over deleted positions on its own, so undeleted ones are paired with each
    // other. With 0, 2 and 3 undeleted and 1 deleted, 0 and 3 swap and 2, the middle one, keeps
    // its place.
    while (i < j) {
        TPosition a = Pos(i);
        if (a.IsDeleted()) {
            ++i;
            continue;
        }
        TPosition b = Pos(j);
        if (b.IsDeleted()) {
            --j;
            continue;
        }
        const double ax = a.m_dX, ay = a.m_dY;  // packed fields: no std::swap by reference
        a.m_dX = b.m_dX;
        a.m_dY = b.m_dY;
        b.m_dX = ax;
        b.m_dY = ay;
        PutPos(i++, a);
        PutPos(j--, b);
    }
    return 1;
}

int TLineArray::Deviate(int line, double d, bool alongX) {
    const TLine l = Line(line);
    if (l.IsDeleted()) return 0;
    // For Y the low side is the bottom, since the top holds the largest value.
    const double low = alongX ? l.m_nLeft : l.m_nBottom;
    const double high = alongX ? l.m_nRight : l.m_nTop;
    // A coarse test of the whole box against the integer limits, made before anything is written,
    // so a refusal leaves the line as it was. DeviateWouldOverflow is the finer test, position by
    // position against the edit range.
    if (low + d <= -2147483646.0 || high + d >= 2147483647.0) return 0;
    // Built from the line's two ends before the loop moves them, so that all positions are
    // measured against the original chord.
    const TDeviation deviation(Pos(l.m_nFirst), Pos(l.m_nLast));
    // A line that ends where it starts has no length to spread the deviation over.
    if (!deviation.HasExtent()) return 0;
    DeviatePositions(l.m_nFirst, l.m_nLast, d, alongX, deviation);
    return 1;
}

int TLineArray::DeviateX(int line, double d) { return Deviate(line, d, true); }
int TLineArray::DeviateY(int line, double d) { return Deviate(line, d, false); }

// Leaves the line's stored box at the old place; RecalcLine has to follow before anything relies
// on it, a mirror for instance.
int TLineArray::ShiftLine(int line, double dx, double dy) {
    const TLine l = Line(line);
    if (l.IsDeleted()) return 0;
    ShiftPositions(l.m_nFirst, l.m_nLast, dx, dy, true);
    return 1;
}

int TLineArray::RotateLine(int line, double angle, double cx, double cy) {
    const TLine l = Line(line);
    if (l.IsDeleted()) return 0;
    RotatePositions(l.m_nFirst, l.m_nLast, TRotation(angle, cx, cy));
    return 1;
}

TIntRect TLineArray::RecalcLine(int line) {
    TLine l = Line(line);
    if (l.IsDeleted()) return l.GetBounds();
    bool found = false;
    int first = 0;
    int last = -1;
    double left = 0, top = 0, right = 0, bottom = 0;
    for (int i = l.m_nFirst; i <= l.m_nLast; ++i) {
        const TPosition p = Pos(i);
        if (p.IsDeleted()) continue;
        const double x = p.m_dX, y = p.m_dY;
        // The first undeleted position sets all four sides. Starting from zero instead would
        // stretch the box of a line far from the origin to include it.
        if (!found) {
            found = true;
            first = i;
            left = right = x;
            top = bottom = y;
        } else {
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::max(top, y);
            bottom = std::min(bottom, y);
        }
        last = i;
    }
    TIntRect box;
    // The extremes are compared as doubles and turned into integers once, here.
    if (found) box = {TruncToInt(left), TruncToInt(top), TruncToInt(right), TruncToInt(bottom)};
    l.SetBounds(box);
    l.m_nFirst = first;
    l.m_nLast = last;
    SetAt(line, l);
    return box;
}

// A second call finds the flag set and returns 0, so the live count drops once per line. The
// positions are deleted along with the line, which keeps them out of walks over undeleted
// positions.
int TLineArray::DeleteLine(int line) {
    TLine l = Line(line);
    if (l.IsDeleted()) return 0;
    l.m_byFlags |= TLine::kDeleted;
    SetAt(line, l);
    DecrementLiveCount();
    for (int i = l.m_nFirst; i <= l.m_nLast; ++i) m_pPositions->Delete(i);
    return 1;
}

// Truncation acts on the sum and goes toward zero: 100 + 0.6 stays 100, and -100 + 0.4 becomes
// -99. With skipDeleted off, deleted positions move too.
void TLineArray::ShiftPositions(int from, int to, double dx, double dy, bool skipDeleted) {
    for (int i = from; i <= to; ++i) {
        TPosition p = Pos(i);
        if (skipDeleted && p.IsDeleted()) continue;
        p.m_dX = std::trunc(p.m_dX + dx);
        p.m_dY = std::trunc(p.m_dY + dy);
        PutPos(i, p);
    }
}

// Each sum is twice the mirror axis, so a sum of 400 mirrors about 200. The axis need not be the
// centre of the given range.
void TLineArray::MirrorPositions(int from, int to, bool mirrorX, double sumX, bool mirrorY,
                                 double sumY) {
    for (int i = from; i <= to; ++i) {
        TPosition p = Pos(i);
        if (p.IsDeleted()) continue;
        if (mirrorX) p.m_dX = sumX - p.m_dX;
        if (mirrorY) p.m_dY = sumY - p.m_dY;
        PutPos(i, p);
    }
}

void TLineArray::RotatePositions(int from, int to, const TRotation& r) {
    for (int i = from; i <= to; ++i) {
        TPosition p = Pos(i);
        if (p.IsDeleted()) continue;
        // Both results are computed before either is stored, because each depends on the old X and
        // the old Y.
        const double x = r.X(p.m_dX, p.m_dY);
        const double y = r.Y(p.m_dX, p.m_dY);
        p.m_dX = RoundHalfEven(x);
        p.m_dY = RoundHalfEven(y);
        PutPos(i, p);
    }
}

void TLineArray::DeviatePositions(int from, int to, double d, bool alongX, const TDeviation& v) {
    for (int i = from; i <= to; ++i) {
        TPosition p = Pos(i);
        if (p.IsDeleted()) continue;
        // Share takes the coordinate being moved first and the other one second, hence the swapped
        // arguments for Y. The other coordinate is left as it is.
        if (alongX)
            p.m_dX = RoundHalfEven(p.m_dX + v.Share(d, p.m_dX, p.m_dY, true));
        else
            p.m_dY = RoundHalfEven(p.m_dY + v.Share(d, p.m_dY, p.m_dX, false));
        PutPos(i, p);
    }
}

// Works from the line's stored box, without visiting positions, so the box must be current.
int TLineArray::ShiftWouldOverflow(int line, double dx, double dy) {
    const TLine l = Line(line);
    if (l.IsDeleted()) return 0;
    return OutsideEditRange(l.m_nRight + dx) || OutsideEditRange(l.m_nLeft + dx) ||
                   OutsideEditRange(l.m_nTop + dy) || OutsideEditRange(l.m_nBottom + dy)
               ? 1
               : 0;
}

// Testing the box corners covers every position inside, at the price of sometimes reporting an
// overflow that no position would cause.
int TLineArray::RotateWouldOverflow(int line, double angle, double cx, double cy) {
    const TLine l = Line(line);
    if (l.IsDeleted()) return 0;
    const TRotation r(angle, cx, cy);
    const double xs[2] = {static_cast<double>(l.m_nLeft), static_cast<double>(l.m_nRight)};
    const double ys[2] = {static_cast<double>(l.m_nTop), static_cast<double>(l.m_nBottom)};
    for (double x : xs)
        for (double y : ys)
            if (OutsideEditRange(r.X(x, y)) || OutsideEditRange(r.Y(x, y))) return 1;
    return 0;
}

// The stored box covers the whole line, not a segment, so the positions are tested one by one. A
// reversed range counts as nothing to move.
int TLineArray::SegmentShiftWouldOverflow(int line, int from, int to, double dx, double dy) {
    if (IsDeleted(line) || from > to) return 0;
    for (int i = from; i <= to; ++i) {
        const TPosition p = Pos(i);
        if (p.IsDeleted()) continue;
        if (OutsideEditRange(p.m_dX + dx) || OutsideEditRange(p.m_dY + dy)) return 1;
    }
    return 0;
}

// Callers must pass from <= to, as both ends are read first. The formula has to stay the same as
// in DeviatePositions, or the check would judge other coordinates than the edit writes.
int TLineArray::DeviationWouldOverflow(int from, int to, double d, bool alongX) {
    const TDeviation deviation(Pos(from), Pos(to));
    for (int i = from; i <= to; ++i) {
        const TPosition p = Pos(i);
        if (p.IsDeleted()) continue;
        // Positions beyond the first one (a zig-zag track) move by more than d.
        const double moved =
            alongX ? RoundHalfEven(p.m_dX + deviation.Share(d, p.m_dX, p.m_dY, true))
                   : RoundHalfEven(p.m_dY + deviation.Share(d, p.m_dY, p.m_dX, false));
        if (OutsideEditRange(moved)) return 1;
    }
    return 0;
}

int TLineArray::DeviateWouldOverflow(int line, double d, bool alongX) {
    const TLine l = Line(line);
    // An emptied line has the range 0..-1; without the second test, position -1 would be read.
    if (l.IsDeleted() || l.m_nFirst > l.m_nLast) return 0;
    return DeviationWouldOverflow(l.m_nFirst, l.m_nLast, d, alongX);
}

int TLineArray::SegmentDeviateWouldOverflow(int line, int from, int to, double d, bool alongX) {
    if (IsDeleted(line) || from > to) return 0;
    return DeviationWouldOverflow(from, to, d, alongX);
}

// Tests the rotated positions themselves, so it is stricter to the truth than the corner test of
// RotateWouldOverflow.
int TLineArray::SegmentRotateWouldOverflow(int line, int from, int to, double angle, double cx,
                                           double cy) {
    if (IsDeleted(line) || from > to) return 0;
    const TRotation r(angle, cx, cy);
    for (int i = from; i <= to; ++i) {
        const TPosition p = Pos(i);
        if (p.IsDeleted()) continue;
        if (OutsideEditRange(r.X(p.m_dX, p.m_dY)) || OutsideEditRange(r.Y(p.m_dX, p.m_dY)))
            return 1;
    }
    return 0;
}

}  // namespace tarvex
