// The document's positions, with the GPS antenna offset block that the exports and the
// gridding read. Every accessor reads the whole record and writes it back, so memory and
// file mode behave alike.
//
// The positions are held in one of two forms: full (a TPosition each) or compact (a
// TCompactPosition each, with what all of them share held once), chosen while the container
// is empty. Every position reads back the same TPosition in either form. A position written
// that the compact form cannot give back bit for bit turns the whole container to the full
// form first, so nothing written is ever changed.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "model/containers/tarray.h"
#include "model/containers/two_form_array.h"
#include "model/records/compact_position.h"
#include "model/records/int_geometry.h"
#include "model/records/position.h"

namespace tarvex {

// The least and greatest X and Y of a run of positions, folded in order as std::min and
// std::max fold them: a NaN never counts, and a run with no coordinate that counts keeps the
// infinities.
struct PositionRunExtent {
    double minX = std::numeric_limits<double>::infinity();
    double maxX = -std::numeric_limits<double>::infinity();
    double minY = std::numeric_limits<double>::infinity();
    double maxY = -std::numeric_limits<double>::infinity();
    void Take(double x, double y) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
};

class TPositionArray : public TTwoFormArray<TPosition, TCompactPosition, CompactPositionForm> {
    using Full = TArray<TPosition>;

public:
    TPositionArray();
    ~TPositionArray();
    TPositionArray(const TPositionArray&) = delete;
    TPositionArray& operator=(const TPositionArray&) = delete;

    // Turns an empty container to the compact form, with the scale X and Y are given in and
    // the fields every position shares; false when it holds positions already, has gone to
    // its temporary file, or the compact form's memory cannot be had.
    bool UseCompactForm(const CompactPositionForm& form);

    // The pair index a compact position of this line and lag holds, the pair taken into the
    // form when new: -1 in the full form or when the form holds no more pairs.
    int LineLagPair(int line, float lag) {
        return m_pCompact ? m_form.lineLags.IndexOf(line, lag) : -1;
    }
    // For a load that fills the compact form's spare slots before it counts them: turns an
    // empty compact container full, with the spare slots [first, first + count) expanded in
    // place, and gives the full form's spare slots (as SpareSlots). Null, and nothing
    // changed, when the full form's memory cannot be had.
    TPosition* UseFullFormForSpareSlots(int first, int count);

    // CopyTo and ShareTo give the destination this container's form and positions (not the
    // offset block).
    //
    // How the antenna offset is applied when positions are matched to readings:
    // 0 = along/across the direction of motion, 1 = a time lag.
    int32_t m_nOffsetMode = 0;
    double m_dTimeOffset = 0.0;          // time lag added to position times (mode 1), tenths of s
    double m_dAlongOffset = 0.0;         // metres along the direction of motion (mode 0)
    double m_dAcrossOffset = 0.0;        // metres across it (mode 0)
    int32_t m_nLookBack = 0;             // earlier positions used for the direction of motion
    int32_t m_nLookForward = 0;          // later positions used for it
    double m_dHeadingThreshold = 0.0;    // direction of motion: a heading counts when > 0
    double m_dMinHeadingDistance = 0.0;  // direction of motion: shortest baseline, metres
    double m_dPositionTimeOffset = 0.0;  // clock bias added to every position time, tenths
    double m_dLineOffset = 0.0;          // map offset between lines, metres
    double m_dOriginX = 0.0;             // subtracted from X in short projected exports
    double m_dOriginY = 0.0;             // subtracted from Y likewise
    TIntRect m_rcBounds;                 // of all positions, set by ComputeBounds

    uint8_t GetFlags(int i) const { return GetAt(i).GetFlags(); }
    void SetFlags(int i, uint8_t flags);
    uint8_t GetSourceFlags(int i) const { return GetAt(i).GetSourceFlags(); }
    void SetSourceFlags(int i, uint8_t flags);
    double GetX(int i) const { return GetAt(i).GetX(); }
    void SetX(int i, double x);
    double GetY(int i) const { return GetAt(i).GetY(); }
    void SetY(int i, double y);
    TIntPoint GetPoint(int i) const { return GetAt(i).GetPoint(); }
    void SetPoint(int i, TIntPoint point);
    int GetLine(int i) const { return GetAt(i).GetLine(); }
    void SetLine(int i, int line);
    int GetMark(int i) const { return GetAt(i).GetMark(); }
    void SetMark(int i, int mark);
    double GetTime(int i) const { return GetAt(i).GetTime(); }
    void SetTime(int i, double time);
    void SetTime(int i, const double* time) { SetTime(i, *time); }
    int GetReadingIndex(int i) const { return GetAt(i).GetReadingIndex(); }
    void SetReadingIndex(int i, int index);
    int GetReadingCount(int i) const { return GetAt(i).GetReadingCount(); }
    void SetReadingCount(int i, int count);
    int GetGpsQuality(int i) const { return GetAt(i).GetGpsQuality(); }
    void SetGpsQuality(int i, int quality);
    float GetHdop(int i) const { return GetAt(i).GetHdop(); }
    void SetHdop(int i, float hdop);
    void SetLag(int i, float lag);
    double GetAltitude(int i) const { return GetAt(i).GetAltitude(); }
    double GetLayback(int i) const { return GetAt(i).GetLayback(); }
    void SetLayback(int i, double layback);
    double GetAuxValue(int i) const { return GetAt(i).GetAuxValue(); }
    void SetAuxValue(int i, double value);

    int IsDeleted(int i) const { return GetAt(i).IsDeleted(); }
    // Move the live count; deleting twice counts once.
    void Delete(int i);
    void Undelete(int i);
    int IsCoincident(int i) const { return GetAt(i).IsCoincident(); }
    void SetCoincident(int i, int on);
    int IsSelected(int i) const { return GetAt(i).IsSelected(); }
    void SetSelected(int i, int on);
    int HasSourceFlag(int i, uint8_t bit) const { return (GetAt(i).GetSourceFlags() & bit) != 0; }

    // The positions first..last in runs of neighbours that agree in every field but X, Y,
    // time, mark and reading index: visit(runFirst, runLast, tail, extent), tail being the
    // run's last position whole and extent that of the run's X and Y. A walk that needs
    // the other fields once per run (a line's, say) then reads no position whole but the
    // last of each: the positions of a survey line come as a run or a few.
    template <class Visit>
    void ForEachRun(int first, int last, Visit&& visit) const {
        if (m_pCompact) {
            // The pair index names the line and lag, the form holds the rest once.
            const double scale = m_form.scale;
            WalkRuns(
                *m_pCompact, first, last,
                [](const TCompactPosition& a, const TCompactPosition& b) {
                    return a.m_nFlagsAndPair == b.m_nFlagsAndPair;
                },
                // As the whole position reads its coordinates.
                [scale](const TCompactPosition& c, PositionRunExtent& extent) {
                    extent.Take(static_cast<double>(c.m_fX) * scale,
                                static_cast<double>(c.m_fY) * scale);
                },
                [this](const TCompactPosition& c, int i) { return m_form.Expand(c, i); }, visit);
            return;
        }
        WalkRuns(
            static_cast<const Full&>(*this), first, last, SameButPlaceTimeAndReading,
            [](const TPosition& p, PositionRunExtent& extent) { extent.Take(p.m_dX, p.m_dY); },
            [](const TPosition& p, int) { return p; }, visit);
    }

    // Time of the last stored position; 0.0 when no position is live.
    double GetLastTime() const;
    // Bounds of every stored position, deleted ones too, truncated to integers. An empty
    // array leaves the sentinels: left/bottom 2147483647, right/top -2147483647.
    void ComputeBounds();
    // Reverses the order of the records (nothing held elsewhere is renumbered); returns
    // the number of exchanges.
    int ReverseOrder();
    // Sorts by line number, then time. Positions with equal line and time keep their order
    // (in the low-memory fallback: are never exchanged with each other).
    void SortByLineAndTime();

private:
    // Whether two positions agree in every byte but those of X, Y, mark, time and reading
    // index.
    static bool SameButPlaceTimeAndReading(const TPosition& a, const TPosition& b) {
        const auto* x = reinterpret_cast<const unsigned char*>(&a);
        const auto* y = reinterpret_cast<const unsigned char*>(&b);
        constexpr std::size_t kLine = offsetof(TPosition, m_nLine);
        constexpr std::size_t kCount = offsetof(TPosition, m_nReadingCount);
        return std::memcmp(x, y, offsetof(TPosition, m_dX)) == 0 &&
               std::memcmp(x + kLine, y + kLine, sizeof(int32_t)) == 0 &&
               std::memcmp(x + kCount, y + kCount, sizeof(TPosition) - kCount) == 0;
    }

    // The run walk over the records of either form, a block at a time: same(a, b) tells
    // whether b goes on a's run, take(record, extent) folds its X and Y, whole(record, i)
    // gives it as position i.
    template <class Record, class Same, class Take, class Whole, class Visit>
    static void WalkRuns(const TArray<Record>& records, int first, int last, Same same, Take take,
                         Whole whole, Visit& visit) {
        // Carried from block to block while a run goes on: where it starts, its last record
        // so far and its extent.
        int runFirst = -1, end = -1;
        Record tail{};
        PositionRunExtent extent;
        records.ForEachBlock(first, last, [&](int at, const Record* items, int n) {
            // Folded in locals, which stay in registers through the loop.
            PositionRunExtent folded = extent;
            int start = runFirst;
            const Record* previous = &tail;
            for (int k = 0; k < n; ++k) {
                const Record& r = items[k];
                if (start < 0 || !same(*previous, r)) {
                    if (start >= 0)
                        visit(start, at + k - 1, whole(*previous, at + k - 1),
                              PositionRunExtent(folded));
                    start = at + k;
                    folded = PositionRunExtent();
                }
                take(r, folded);
                previous = &r;
            }
            runFirst = start;
            end = at + n - 1;
            tail = items[n - 1];
            extent = folded;
        });
        if (runFirst >= 0) visit(runFirst, end, whole(tail, end), extent);
    }

    template <class Change>
    void Modify(int i, Change change) {
        TPosition position = GetAt(i);
        change(position);
        SetAt(i, position);
    }
};

}  // namespace tarvex
