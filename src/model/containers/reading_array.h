// The document's readings, with the biases the views and exports add to them. Every
// accessor reads the whole record and writes it back, so memory and file mode agree.
//
// The readings are held in one of two forms: full (a TReading each) or compact (a
// TCompactReading each, with what all of them share held once), chosen while the container
// is empty. Every reading reads back the same TReading in either form. A reading written that
// the compact form cannot give back bit for bit (a user flag, values elsewhere in the pool)
// turns the whole container to the full form first, so nothing written is ever changed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/containers/tarray.h"
#include "model/containers/two_form_array.h"
#include "model/records/compact_reading.h"
#include "model/records/reading.h"

namespace tarvex {

class TReadingArray : public TTwoFormArray<TReading, TCompactReading, CompactReadingForm> {
    using Full = TArray<TReading>;

public:
    TReadingArray();
    ~TReadingArray();
    TReadingArray(const TReadingArray&) = delete;
    TReadingArray& operator=(const TReadingArray&) = delete;

    // Turns an empty container to the compact form with what its readings share (an empty
    // compact one takes the new form); false when it holds readings already, has gone to its
    // temporary file, or the compact form's memory cannot be had.
    bool UseCompactForm(const CompactReadingForm& form);

    // CopyTo and ShareTo give the destination this container's form and readings (not the biases).
    //
    // Added, times 1000, to channel values when they are shown or exported (display units).
    double m_dFieldBias;
    // Added to reading times when they are shown, exported or matched (tenths of a second).
    double m_dClockBias;

    // These guard r < 0 (0.0 / 0 / nothing); the others trust the caller's index.
    double GetValue(int r, int c) const;
    double GetTime(int r) const;
    void SetValue(int r, int c, double value);
    void SetTime(int r, double time);
    uint8_t GetFlags(int r) const;
    int IsDeleted(int r) const;

    void SetFlags(int r, uint8_t flags);
    void SetCurrentFlags(uint8_t flags) { SetFlags(GetCursor(), flags); }
    // Move the live count; deleting twice counts once.
    void Delete(int r);
    void Undelete(int r);
    int GetValueFlag(int r, int c) const;
    // Leave the live count alone: it counts undeleted readings, not values.
    void FlagValue(int r, int c);
    void UnflagValue(int r, int c);
    int GetUserFlag(int r) const;
    void SetUserFlag(int r, int flag);
    // The indexes of the readings that carry a user flag, in index order. Scanned again
    // only after the readings changed: a map redraw asks on every zoom and pan.
    const std::vector<int>& UserFlaggedIndexes() const;

    // The first reading in from..to whose channel 0 or 1 is not 0.0: 1 with its index and
    // a copy (reading may be null). None: 0 and index 0.
    int FindNextWithData(int from, int to, int* index, TReading* reading) const;
    // Appends every reading that is not deleted and whose channel 0 is not flagged (the
    // copies share the pool), then takes over the biases.
    void CopyUndeletedTo(TReadingArray& destination) const;
    // Reverses the order of the readings, in either form (each keeps where its values are).
    void ReverseOrder();

private:
    mutable std::vector<int> m_userFlagged;
    mutable std::uint64_t m_nUserFlaggedAt = 0;  // the change count scanned; 0: none yet
};

}  // namespace tarvex
