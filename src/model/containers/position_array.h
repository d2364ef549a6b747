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

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "model/containers/tarray.h"
#include "model/containers/two_form_array.h"
#include "model/records/compact_position.h"
#include "model/records/int_geometry.h"
#include "model/records/position.h"

namespace tarvex {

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
    template <class Change>
    void Modify(int i, Change change) {
        TPosition position = GetAt(i);
        change(position);
        SetAt(i, position);
    }
};

}  // namespace tarvex
