// The survey's lines: each TLine is a contiguous index range of the position array, with the
// box of its positions. Besides the per-line questions every view and export asks, the line
// array carries out the whole-line geometry edits (mirror, reverse, deviate, shift, rotate,
// delete) and the segment edits that keep readings attached to positions that do not move.
//
// Terms used throughout:
//  - Place: two positions are at the same place when line, mark, X and Y are all equal.
//  - Same-place group of p: p with the undeleted positions before and after it in its line
//    that are at p's place (deleted positions between them are skipped, not ended on).
//  - Next (previous) place of p: the first undeleted position after (before) p in its line
//    that is not at p's place.
//  - Readings count: a position's readings-since-previous field.
//  - Own-time survey: the position array's last element has bit 2 of its source flags set.
//
// Every search, edit and range check takes a line index; on a deleted line it returns 0 and
// changes nothing.
// Coordinates are stored as whole numbers, by truncation or by RoundHalfEven as stated.
#pragma once

#include <cstdint>

#include "model/containers/position_array.h"
#include "model/containers/tarray.h"
#include "model/grid/coordinate_math.h"
#include "model/records/int_geometry.h"
#include "model/records/line.h"
#include "model/records/position.h"

namespace tarvex {

class TLineArray : public TArray<TLine> {
public:
    // Room for 100 lines; positions is not owned.
    explicit TLineArray(TPositionArray* positions);

    TPositionArray* GetPositions() const { return m_pPositions; }
    void SetPositions(TPositionArray* positions) { m_pPositions = positions; }
    // Back to no lines (the storage stays); the grid does this before it builds lines anew.
    void RemoveAllLines();

    // The container's own last index (of the line array) next to the per-line one below.
    using TArray<TLine>::GetLastIndex;

    // Per-line accessors; a copy of the line record is read each time.
    int GetFirstIndex(int line);
    int GetLastIndex(int line);
    void SetFirstIndex(int line, int index);
    void SetLastIndex(int line, int index);
    TIntRect GetBounds(int line);
    void SetBounds(int line, const TIntRect& box);
    TPosition GetFirstPosition(int line);
    TPosition GetLastPosition(int line);
    int GetLineNumber(int line);  // the line number of the line's first position
    float GetLag(int line);       // the lag of the line's first position
    int IsDeleted(int line);
    int IsExportSelected(int line);
    void SetExportSelected(int line, int on);
    double GetLayback(int line);
    void SetLayback(int line, double layback);
    void SetAuxValue(int line, double value);
    int CountPositions(int line);  // undeleted positions in the range; 0 for a deleted line

    // Place searches: results through out-parameters, which are left alone on 0. They
    // never leave the line's index range.
    int FindSamePlaceStart(int line, int p, int& first);
    int FindSamePlaceEnd(int line, int p, int& last);
    int FindNextPlace(int line, int p, TPosition& position, int& index);
    int FindPreviousPlace(int line, int p, TPosition& position, int& index);
    int FindPreviousUndeleted(int line, int p, int& index);
    // From p + 1, skipping deleted positions and those at p's place: the last of the
    // selected positions that follow without an unselected one between.
    int FindSelectedRunEnd(int line, int p, int& index);

    // Whole-line edits: 1 when done.
    int ReverseX(int line);  // X := left + right - X, inside the stored box
    int ReverseY(int line);
    int ReverseXY(int line);
    int ReverseDirection(int line);  // exchanges X and Y from both ends inwards
    // The first position moves by d, the last stays, those between in proportion. 0, with
    // nothing moved, when the ends coincide.
    int DeviateX(int line, double d);
    int DeviateY(int line, double d);
    int ShiftLine(int line, double dx, double dy);  // truncated toward zero
    // Counter-clockwise with Y up, about (cx, cy), stored through RoundHalfEven.
    int RotateLine(int line, double angle, double cx, double cy);
    // Trims the range to the undeleted positions and recomputes the box. With none left: box
    // 0, first 0, last -1 (the line stays undeleted). A deleted line keeps its stored box.
    TIntRect RecalcLine(int line);
    // Marks the line deleted and deletes every position of its range.
    int DeleteLine(int line);

    // Advisory range checks, made by callers before they edit: 1 when the edit would take a
    // coordinate beyond +-kMaxEditCoordinate (2^30 - 1); 0 otherwise and for a deleted line.
    int ShiftWouldOverflow(int line, double dx, double dy);
    int RotateWouldOverflow(int line, double angle, double cx, double cy);
    int SegmentShiftWouldOverflow(int line, int from, int to, double dx, double dy);
    int SegmentRotateWouldOverflow(int line, int from, int to, double angle, double cx, double cy);
    // The deviated coordinates themselves, as DeviateX/Y (alongX) and DeviateSegmentX/Y
    // would store them.
    int DeviateWouldOverflow(int line, double d, bool alongX);
    int SegmentDeviateWouldOverflow(int line, int from, int to, double d, bool alongX);

    // Readings bookkeeping of the segment edits.
    int LastPositionHasOwnTime();
    int HasNoReadingsToNextPlace(int line, int p);
    int HasNoReadingsFromPreviousPlace(int line, int p);

    // Segment edits. Each first inserts stationary copies (anchors) of the segment's ends
    // where readings were logged outside it, reports their number (0-2) in count and edits
    // the segment that results: from .. to, or from + 1 .. to + 1 when an anchor went in at
    // from. Line ranges are not renumbered here; the caller shifts them by count.
    int ShiftPositionGroup(int line, int p, double dx, double dy);
    int ShiftSegment(int line, int from, int to, double dx, double dy, int& count);
    int RotateSegment(int line, int from, int to, double angle, double cx, double cy, int& count);
    int DeviateSegmentX(int line, int from, int to, double d, int& count);
    int DeviateSegmentY(int line, int from, int to, double d, int& count);
    int ReverseSegmentX(int line, int from, int to, int& count);
    int ReverseSegmentY(int line, int from, int to, int& count);
    int ReverseSegmentXY(int line, int from, int to, int& count);

    // Deletes from .. to, widened to their same-place groups, carrying the readings counts
    // to the next place in an own-time survey (and refusing at a line end there).
    int DeletePositions(int line, int from, int to);
    // Clears the segment's readings counts and deletes the positions no reading needs.
    int DeleteSegment(int line, int from, int to);

private:
    TLine Line(int line) { return GetAt(line); }
    template <class Change>
    void ModifyLine(int line, Change change) {
        TLine l = GetAt(line);
        change(l);
        SetAt(line, l);
    }
    // Walks the line's undeleted positions from p (excluded) by step (+1 or -1), giving each
    // to test; 1 when test took one. A deleted line gives 0 at once.
    enum class EScan { Skip, Take, TakeLast, Stop };
    template <class Test>
    int Scan(int line, int p, int step, Test test);
    void ShiftPositions(int from, int to, double dx, double dy, bool skipDeleted);
    void MirrorPositions(int from, int to, bool mirrorX, double sumX, bool mirrorY, double sumY);
    void RotatePositions(int from, int to, const TRotation& rotation);
    void DeviatePositions(int from, int to, double d, bool alongX, const TDeviation& deviation);
    TPosition Pos(int i) { return m_pPositions->GetAt(i); }
    void PutPos(int i, const TPosition& p) { m_pPositions->SetAt(i, p); }
    bool SamePlace(const TPosition& a, const TPosition& b) const;
    // Whether the readings counts of from .. to (deleted positions included) add up to other than
    // 0.
    bool AnyReadingsIn(int from, int to);
    int InsertAnchors(int line, int& from, int& to, int& count, bool deselect);
    int ReverseSegment(int line, int from, int to, bool mirrorX, bool mirrorY, bool anchors,
                       int& count);
    int DeviateSegment(int line, int from, int to, double d, bool alongX, int& count);
    int DeviationWouldOverflow(int from, int to, double d, bool alongX);
    int Deviate(int line, double d, bool alongX);
    int Reverse(int line, bool mirrorX, bool mirrorY);

    TPositionArray* m_pPositions = nullptr;
};

}  // namespace tarvex
