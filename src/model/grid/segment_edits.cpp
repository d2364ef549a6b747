// Segment edits of TLineArray and the deletion of positions. Readings carry no coordinates:
// each position counts the readings logged since the position before it, and a reading is
// placed between the positions around it. So before a segment moves, copies of its end
// positions that must stay put are inserted (anchors), and deleted positions hand their
// readings counts on, so no reading ends up somewhere it was not logged.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "model/grid/coordinate_math.h"
#include "model/grid/line_array.h"
#include "model/numeric/round_half_even.h"

namespace tarvex {

int TLineArray::LastPositionHasOwnTime() {
    const int last = m_pPositions->GetLastIndex();
    if (last < 0) return 0;
    return (Pos(last).m_bySourceFlags & 4) ? 1 : 0;
}

bool TLineArray::AnyReadingsIn(int from, int to) {
    int64_t sum = 0;
    for (int i = from; i <= to; ++i) sum += Pos(i).m_nReadingCount;
    return sum != 0;
}

int TLineArray::HasNoReadingsToNextPlace(int line, int p) {
    if (IsDeleted(line)) return 0;
    TPosition next;
    int index = 0;
    if (!FindNextPlace(line, p, next, index)) return 1;
    return AnyReadingsIn(p + 1, index) ? 0 : 1;
}

int TLineArray::HasNoReadingsFromPreviousPlace(int line, int p) {
    if (IsDeleted(line)) return 0;
    TPosition previous;
    int index = 0;
    if (!FindPreviousPlace(line, p, previous, index)) return 1;
    return AnyReadingsIn(index + 1, p) ? 0 : 1;
}

int TLineArray::ShiftPositionGroup(int line, int p, double dx, double dy) {
    if (IsDeleted(line)) return 0;
    int first = p;
    int last = p;
    FindSamePlaceStart(line, p, first);
    FindSamePlaceEnd(line, p, last);
    ShiftPositions(first, last, dx, dy, false);
    return 1;
}

// Puts a copy of position i in front of it: the copy (at i) keeps the readings count, the
// record moved to i + 1 gets 0. Returns false, with the record as it was, when the array
// could not take another element.
static bool SplitPosition(TPositionArray& positions, int i) {
    const TPosition copy = positions.GetAt(i);
    TPosition emptied = copy;
    emptied.m_nReadingCount = 0;
    positions.SetAt(i, emptied);
    if (positions.InsertAt(i, copy)) return true;
    positions.SetAt(i, copy);
    return false;
}

static void Deselect(TPositionArray& positions, int i) {
    TPosition p = positions.GetAt(i);
    p.SetFlagBit(TPosition::kSelected, false);
    positions.SetAt(i, p);
}

// The anchors of a segment edit. After it, from .. to is the segment to edit.
int TLineArray::InsertAnchors(int line, int& from, int& to, int& count, bool deselect) {
    // Readings logged after the segment's end: the record at to + 1 keeps the end's place
    // and the copy at to, which holds the readings logged inside, moves with the segment.
    if (!HasNoReadingsToNextPlace(line, to) && SplitPosition(*m_pPositions, to)) {
        ++count;
        if (deselect) Deselect(*m_pPositions, to + 1);
    }
    // Readings logged before the segment's start: the copy at from keeps them where they
    // were and the record at from + 1 starts the segment.
    if (!HasNoReadingsFromPreviousPlace(line, from) && SplitPosition(*m_pPositions, from)) {
        ++count;
        if (deselect) Deselect(*m_pPositions, from);
        ++from;
        ++to;
    }
    return count;
}

int TLineArray::ShiftSegment(int line, int from, int to, double dx, double dy, int& count) {
    count = 0;
    if (IsDeleted(line)) return 0;
    InsertAnchors(line, from, to, count, true);
    ShiftPositions(from, to, dx, dy, false);
    return 1;
}

int TLineArray::RotateSegment(int line, int from, int to, double angle, double cx, double cy,
                              int& count) {
    count = 0;
    if (IsDeleted(line)) return 0;
    InsertAnchors(line, from, to, count, false);
    RotatePositions(from, to, TRotation(angle, cx, cy));
    return 1;
}

int TLineArray::DeviateSegment(int line, int from, int to, double d, bool alongX, int& count) {
    count = 0;
    if (IsDeleted(line)) return 0;
    // Measured from the segment's last position as it was before the anchors went in.
    const TDeviation deviation(Pos(from), Pos(to));
    // A segment that ends where it starts has no length to spread the deviation over.
    if (!deviation.HasExtent()) return 0;
    InsertAnchors(line, from, to, count, false);
    DeviatePositions(from, to, d, alongX, deviation);
    return 1;
}

int TLineArray::DeviateSegmentX(int line, int from, int to, double d, int& count) {
    return DeviateSegment(line, from, to, d, true, count);
}

int TLineArray::DeviateSegmentY(int line, int from, int to, double d, int& count) {
    return DeviateSegment(line, from, to, d, false, count);
}

int TLineArray::ReverseSegment(int line, int from, int to, bool mirrorX, bool mirrorY, bool anchors,
                               int& count) {
    count = 0;
    if (IsDeleted(line)) return 0;
    if (anchors) InsertAnchors(line, from, to, count, false);
    const TPosition first = Pos(from);
    const TPosition last = Pos(to);
    MirrorPositions(from, to, mirrorX, std::trunc(first.m_dX + last.m_dX), mirrorY,
                    std::trunc(first.m_dY + last.m_dY));
    return 1;
}

int TLineArray::ReverseSegmentX(int line, int from, int to, int& count) {
    return ReverseSegment(line, from, to, true, false, true, count);
}

int TLineArray::ReverseSegmentY(int line, int from, int to, int& count) {
    return ReverseSegment(line, from, to, false, true, true, count);
}

int TLineArray::ReverseSegmentXY(int line, int from, int to, int& count) {
    count = 0;
    if (IsDeleted(line)) return 0;
    return ReverseSegment(line, from, to, true, true, LastPositionHasOwnTime() != 0, count);
}

int TLineArray::DeletePositions(int line, int from, int to) {
    if (IsDeleted(line)) return 0;
    FindSamePlaceStart(line, from, from);
    FindSamePlaceEnd(line, to, to);
    const bool ownTime = LastPositionHasOwnTime() != 0;
    const TLine l = Line(line);
    // In an own-time survey the readings at a line's end have no place to go. Both tests
    // look at `from`, as surveys edited so far were.
    if (ownTime && (from == l.m_nFirst || to == l.m_nLast) &&
        (!HasNoReadingsFromPreviousPlace(line, from) || !HasNoReadingsToNextPlace(line, from)))
        return 0;

    int64_t carried = 0;
    for (int i = from; i <= to; ++i) {
        const TPosition p = Pos(i);
        carried += p.m_nReadingCount;
        if (!p.IsDeleted()) m_pPositions->Delete(i);
    }

    if (CountPositions(line) == 0) {
        TLine emptied = Line(line);
        emptied.m_byFlags |= TLine::kDeleted;
        SetAt(line, emptied);
        DecrementLiveCount();
        return 1;
    }
    if (!ownTime) return 1;
    TPosition next;
    int index = 0;
    if (FindNextPlace(line, from, next, index)) {
        const int64_t sum = carried + next.m_nReadingCount;
        next.m_nReadingCount = static_cast<int32_t>(std::clamp<int64_t>(
            sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
        PutPos(index, next);
    }
    return from <= to ? 1 : 0;
}

int TLineArray::DeleteSegment(int line, int from, int to) {
    if (IsDeleted(line)) return 0;
    for (int i = std::min(from + 1, to); i <= to; ++i) {
        TPosition p = Pos(i);
        p.m_nReadingCount = 0;
        PutPos(i, p);
    }
    for (int p = from; p <= to; ++p)
        if (HasNoReadingsFromPreviousPlace(line, p) && HasNoReadingsToNextPlace(line, p))
            DeletePositions(line, p, p);
    return 1;
}

}  // namespace tarvex
