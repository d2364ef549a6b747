// TGrid: a survey seen as a set of lines. It holds the range of lines the grid-wide
// operations visit and the box of every undeleted line that map views scale to, builds the
// lines from the order of the positions, keeps the box up to date after edits, marks
// positions that lie exactly on positions of other segments, and lays positions out on a
// regular grid from their line order and marks. It also carries the survey's export
// settings. It works on the line array (and its position array) it is given; it owns
// neither.
#pragma once

#include <cstdint>
#include <vector>

#include "model/grid/channel_export_settings.h"
#include "model/grid/coincident_places.h"
#include "model/grid/export_settings.h"
#include "model/grid/line_array.h"
#include "model/records/int_geometry.h"

namespace tarvex {

class TGrid {
public:
    // Bit of the second flags byte: readings lie between positions (own-time survey).
    static constexpr uint8_t kSpreadReadings = 4;

    // The document passes its line array, zeros, first line 0 and last line -1. The export
    // settings start from the program-wide ones.
    TGrid(TLineArray* lines, uint8_t flags = 0, uint8_t secondFlags = 0, int32_t left = 0,
          int32_t top = 0, int32_t right = 0, int32_t bottom = 0, int32_t word0 = 0,
          int32_t word1 = 0, int32_t word2 = 0, int32_t word3 = 0, int32_t firstLine = 0,
          int32_t lastLine = -1);

    // Copies flags, box, the four words and the line range; never the line array or the
    // export block. Returns 1.
    int CopyTo(TGrid& destination) const;

    TLineArray* GetLines() const { return m_pLines; }
    const TIntRect& GetBounds() const { return m_rcBounds; }
    int GetFirstLine() const { return m_nFirstLine; }
    int GetLastLine() const { return m_nLastLine; }
    void SetLineRange(int first, int last) {
        m_nFirstLine = first;
        m_nLastLine = last;
    }
    uint8_t GetFlags() const { return m_byFlags; }
    uint8_t GetSecondFlags() const { return m_bySecondFlags; }
    bool HasSpreadReadings() const { return (m_bySecondFlags & kSpreadReadings) != 0; }

    // Empties the line array and makes one line per run of positions: a new line starts
    // where the line number changes, where bit 1 of the source flags changes, and at a
    // position with bit 0 of its source flags set, also at the last position (a line of one
    // position). A single position makes no line. Sets box and range, then marks coincident
    // positions and the spread-readings bit.
    void BuildLines();
    // Recomputes every undeleted line of the range and the box, and narrows the range to
    // the undeleted lines (0 / -1 when none). 1 when the grid had any line.
    int UpdateBounds();
    // RecalcLine, then widens (never narrows) the box by the line's box. Returns 1.
    int RecalcLineAndWiden(int line);
    // Flags bit 1 := the position shares X and Y with a position of another segment (or of
    // its own line further along). Skipped above 1000 undeleted positions.
    void MarkCoincidentPositions();
    // Whether the range's undeleted lines hold more than limit undeleted positions: counts
    // no further than limit + 1.
    bool HoldsMorePositionsThan(int limit);
    void ClearCoincidentFlags();
    // Bit 2 of the last position's source flags into the spread-readings bit; returns it.
    int SyncSpreadReadings();

    // Gives every position grid coordinates from its line order and mark: lines are walked
    // from the range's last to its first and positions from last to first, so the first
    // position recorded lands on (x0, y0); a new mark steps ds along the line, a new line
    // dl across. With twoPoint, a line of two records steps ds2 instead. Coordinates and
    // steps are in stored units. Returns 1.
    int LayOutPositions(int32_t x0, int32_t y0, int32_t ds, int32_t dl, int alongY,
                        int bidirectional, int twoPoint, int32_t ds2);
    // The same with one step per position.
    int LayOutStations(int32_t x0, int32_t y0, int32_t ds, int32_t dl, int alongY,
                       int bidirectional);

    // Mirrors of many lines. Even and odd count the undeleted lines of the range backwards
    // from the last one, which is number 0. Each returns 1.
    int ReverseAllLinesX();
    int ReverseAllLinesY();
    int ReverseAllLinesXY();
    int ReverseEvenLinesX();
    int ReverseEvenLinesY();
    int ReverseEvenLinesXY();
    int ReverseOddLinesX();
    int ReverseOddLinesY();
    int ReverseOddLinesXY();

    // Whole-grid shift and rotation: 1 when at least one line changed.
    int ShiftGrid(double dx, double dy);
    int ShiftWouldOverflow(double dx, double dy) const;
    int RotateGrid(double angle, double cx, double cy);
    int RotateWouldOverflow(double angle, double cx, double cy) const;

    // Segment edits of one line, with the line ranges moved over the anchors they insert and
    // the box widened.
    int ShiftSegment(int line, int from, int to, double dx, double dy);
    int ReverseSegmentX(int line, int from, int to);
    int ReverseSegmentY(int line, int from, int to);
    int ReverseSegmentXY(int line, int from, int to);
    int RotateSegment(int line, int from, int to, double angle, double cx, double cy);
    int DeviateSegmentX(int line, int from, int to, double d);
    int DeviateSegmentY(int line, int from, int to, double d);
    // After count positions went in at index at: lines past it move, the line holding it
    // grows. Every line of the array is moved, deleted lines outside the range too. 0 when
    // count is 0.
    int ShiftLineIndexes(int at, int count);

    int DeletePositions(int line, int from, int to);
    int DeleteSegment(int line, int from, int to);
    int ShiftPosition(int line, int p, double dx, double dy);
    // p takes x, y exactly; the positions right after it that were at its place follow,
    // truncated.
    int MovePosition(int line, int p, double x, double y);
    int SegmentShiftWouldOverflow(int line, int from, int to, double dx, double dy);
    int SegmentRotateWouldOverflow(int line, int from, int to, double angle, double cx, double cy);
    int SegmentDeviateWouldOverflow(int line, int from, int to, double d, bool alongX);

    // Edits of the positions selected on the map.
    int HasSelectedPositions();
    int SelectedShiftWouldOverflow(double dx, double dy);
    int ShiftSelectedPositions(double dx, double dy);
    int DeleteSelectedPositions();
    int ReverseSelectedSegments();
    int ShiftSelectedSegments(double dx, double dy);
    int DeleteSelectedSegments();
    // Moves each line's selected positions to where the line's chord crosses the line
    // through (x1, y1) and (x2, y2). notAll := 1 when some could not be moved. 0 when the
    // two points are equal or nothing moved.
    int AlignSelectedToSlope(double x1, double y1, double x2, double y2, int& notAll);

    TExportSettings m_export;
    TChannelExportSettings m_channelExport;

private:
    enum class EParity { All, Even, Odd };
    int ReverseLines(EParity parity, bool mirrorX, bool mirrorY);
    void Widen(const TIntRect& box);
    int LayOut(int32_t x0, int32_t y0, int32_t ds, int32_t dl, int alongY, int bidirectional,
               bool byMark, int twoPoint, int32_t ds2);
    enum class ERunEdit { Reverse, Shift, Delete };
    int WalkSelectedRuns(ERunEdit edit, double dx, double dy);
    TPositionArray& Positions() const { return *m_pLines->GetPositions(); }
    // The range's runs of undeleted positions at one place, line by line.
    std::vector<PlaceRun> SamePlaceRuns();
    // visit(line, index, position) for every position, deleted ones included, of every
    // undeleted line of the range; a visit that returns true stops the walk, which then
    // returns true.
    template <class Visit>
    bool ForEachPositionOfLines(Visit visit);
    // The same for the selected undeleted positions.
    template <class Visit>
    bool ForEachSelectedPosition(Visit visit);

    uint8_t m_byFlags = 0;
    uint8_t m_bySecondFlags = 0;
    TIntRect m_rcBounds;
    int32_t m_anWords[4] = {0, 0, 0, 0};  // kept and copied with the grid, read by nobody
    TLineArray* m_pLines = nullptr;
    int32_t m_nFirstLine = 0;
    int32_t m_nLastLine = -1;
};

template <class Visit>
bool TGrid::ForEachPositionOfLines(Visit visit) {
    TPositionArray& positions = Positions();
    for (int line = m_nFirstLine; line <= m_nLastLine; ++line) {
        if (m_pLines->IsDeleted(line)) continue;
        const int last = m_pLines->GetLastIndex(line);
        for (int i = m_pLines->GetFirstIndex(line); i <= last; ++i)
            if (visit(line, i, positions.GetAt(i))) return true;
    }
    return false;
}

template <class Visit>
bool TGrid::ForEachSelectedPosition(Visit visit) {
    return ForEachPositionOfLines([&](int line, int i, const TPosition& p) {
        return !p.IsDeleted() && p.IsSelected() && visit(line, i, p);
    });
}

}  // namespace tarvex
