// The document's readings, with the biases the views and exports add to them. Every
// accessor reads the whole record and writes it back, so memory and file mode agree.
//
// The readings are held in one of two forms: full (a TReading each) or compact (a
// TCompactReading each, with what all of them share held once), chosen while the container
// is empty. Every reading reads back the same TReading in either form. A reading written that
// the compact form cannot give back bit for bit (a user flag, values elsewhere in the pool)
// turns the whole container to the full form first, so nothing written is ever changed. The
// full form's records are the TArray this class is; its members of the same names stand for
// them in either form, so a compact container is read and changed through TReadingArray,
// never as a TArray<TReading>.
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

    // As TArray's, in either form.
    int Add(const TReading& element);
    int AddRange(const TReading* elements, int count);
    TReading GetAt(int i) const;
    void SetAt(int i, const TReading& element);
    void CopyRange(int first, int count, TReading* out) const;
    template <class Visit>
    void ForEachInRange(int first, int last, Visit&& visit) const;
    // Whether CopyRange and ForEachInRange may run on several threads at once while nothing
    // changes the container: every reading sits in memory, in either form, and is read
    // where it sits (no cursor moves); a compact one is given out whole.
    bool ReadsFromSeveralThreads() const {
        const int count = GetLastIndex() + 1;
        return Holding([count](const auto& a) {
            return count > 0 ? a.RangeInPlace(0, count) != nullptr : a.IsInMemory();
        });
    }
    int InsertAt(int i, const TReading& element);
    int SpareInPlace() const {
        return Holding([](const auto& a) { return a.SpareInPlace(); });
    }
    // Full form only (null in the compact form): callers then use GetAt and SetAt.
    TReading* AppendInPlace(int count) { return m_pCompact ? nullptr : Full::AppendInPlace(count); }
    TReading* SpareSlots() { return m_pCompact ? nullptr : Full::SpareSlots(); }
    TReading* ChangeInPlace(int first, int count) {
        return m_pCompact ? nullptr : Full::ChangeInPlace(first, count);
    }
    const TReading* RangeInPlace(int first, int count) const {
        return m_pCompact ? nullptr : Full::RangeInPlace(first, count);
    }
    // The same for the compact form (null in the full form). Reading i of a compact
    // container is m_form.Expand(its record, i).
    TCompactReading* AppendCompactInPlace(int count) {
        return m_pCompact ? m_pCompact->AppendInPlace(count) : nullptr;
    }
    TCompactReading* CompactSpareSlots() { return m_pCompact ? m_pCompact->SpareSlots() : nullptr; }

    int SetCapacity(int n) {
        return m_pCompact ? m_pCompact->SetCapacity(n) : Full::SetCapacity(n);
    }
    void PrefaultUnfilled(ArrayPrefault& prefault) const {
        Holding([&](const auto& a) {
            a.PrefaultUnfilled(prefault);
            return 0;
        });
    }
    // CopyTo and ShareTo give the destination this container's form and readings (not the biases).
    bool SharesBuffer() const {
        return Holding([](const auto& a) { return a.SharesBuffer(); });
    }
    int CreateTempFile() {
        return m_pCompact ? m_pCompact->CreateTempFile() : Full::CreateTempFile();
    }
    int GetLastIndex() const {
        return Holding([](const auto& a) { return a.GetLastIndex(); });
    }
    int GetLiveCount() const {
        return Holding([](const auto& a) { return a.GetLiveCount(); });
    }
    int GetStoredCount() const {
        return Holding([](const auto& a) { return a.GetStoredCount(); });
    }
    int IsOk() const {
        return Holding([](const auto& a) { return a.IsOk(); });
    }
    int GetCursor() const {
        return Holding([](const auto& a) { return a.GetCursor(); });
    }
    bool IsInMemory() const {
        return Holding([](const auto& a) { return a.IsInMemory(); });
    }
    std::size_t GetCapacityBytes() const {
        return Holding([](const auto& a) { return a.GetCapacityBytes(); });
    }
    const std::string& GetTempFileName() const {
        return m_pCompact ? m_pCompact->GetTempFileName() : Full::GetTempFileName();
    }
    void IncrementLiveCount() {
        if (m_pCompact)
            m_pCompact->IncrementLiveCount();
        else
            Full::IncrementLiveCount();
    }
    void DecrementLiveCount() {
        if (m_pCompact)
            m_pCompact->DecrementLiveCount();
        else
            Full::DecrementLiveCount();
    }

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

template <class Visit>
void TReadingArray::ForEachInRange(int first, int last, Visit&& visit) const {
    if (!m_pCompact) {
        Full::ForEachInRange(first, last, visit);
        return;
    }
    m_pCompact->ForEachInRange(first, last, [&](int i, const TCompactReading& c) {
        const TReading r = m_form.Expand(c, i);
        visit(i, r);
    });
}

}  // namespace tarvex
