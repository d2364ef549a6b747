/*
 * Changes readings by copying the whole record out, altering the copy and storing it back through
 * SetAt, so the same code serves the full and the compact form. Deletion is a mark on a record
 * that stays stored, and the live count moves only when that mark really changes. The list of
 * user-flagged indexes is cached against the change count, which is why a switch of form first
 * keeps that count growing. Reversal works directly on the records of the form in use.
 */
#include "model/containers/reading_array.h"

#include <algorithm>
#include <new>
#include <utility>

#include "settings/model_settings.h"

namespace tarvex {

TReadingArray::TReadingArray()
    : m_dFieldBias(AppModelSettings().m_dDefaultFieldBias),
      m_dClockBias(AppModelSettings().m_dDefaultClockBias) {}

TReadingArray::~TReadingArray() = default;

bool TReadingArray::UseCompactForm(const CompactReadingForm& form) {
    if (m_pCompact) {
        if (m_pCompact->GetLastIndex() >= 0) return false;
        KeepChangeCountGrowing();
        m_form = form;
        return true;
    }
    // A container that has gone to its temporary file stays there: memory refused it.
    if (GetLastIndex() >= 0 || !Full::IsInMemory()) return false;
    // A refused allocation gives null instead of throwing, and m_pCompact and m_form are assigned
    // only after both checks, so a failure leaves the container as it was.
    auto compact =
        std::unique_ptr<TArray<TCompactReading>>(new (std::nothrow) TArray<TCompactReading>());
    if (!compact || !compact->IsOk()) return false;
    KeepChangeCountGrowing();
    m_pCompact = std::move(compact);
    m_form = form;
    return true;
}

namespace {
// Reverses the records of a TArray: where they sit in memory, else pair by pair.
template <class Records>
void ReverseRecords(Records& records) {
    const int last = records.GetLastIndex();
    if (last < 1) return;
    auto* items = records.ChangeInPlace(0, last + 1);
    if (items) {
        std::reverse(items, items + last + 1);
        return;
    }
    // With last = 4 this makes 2 exchanges, 0 with 4 and 1 with 3, and the middle record stays
    // put.
    for (int i = 0; i < (last + 1) / 2; ++i) {
        const auto front = records.GetAt(i);
        const auto back = records.GetAt(last - i);
        records.SetAt(i, back);
        records.SetAt(last - i, front);
    }
}
}  // namespace

void TReadingArray::ReverseOrder() {
    if (!m_pCompact) {
        ReverseRecords(static_cast<Full&>(*this));
        return;
    }
    // The compact records are reversed in their own array, so the container stays compact. The
    // form holds what they share, so it is reversed over the same last index to keep matching
    // them.
    const int last = m_pCompact->GetLastIndex();
    ReverseRecords(*m_pCompact);
    if (last >= 0) m_form = m_form.Reversed(last);
}

double TReadingArray::GetValue(int r, int c) const { return r < 0 ? 0.0 : GetAt(r).GetValue(c); }

double TReadingArray::GetTime(int r) const { return r < 0 ? 0.0 : GetAt(r).GetTime(); }

void TReadingArray::SetValue(int r, int c, double value) {
    if (r < 0) return;
    TReading reading = GetAt(r);
    reading.SetValue(c, value);
    SetAt(r, reading);
}

void TReadingArray::SetTime(int r, double time) {
    if (r < 0) return;
    TReading reading = GetAt(r);
    reading.SetTime(time);
    SetAt(r, reading);
}

uint8_t TReadingArray::GetFlags(int r) const { return r < 0 ? 0 : GetAt(r).GetFlags(); }

int TReadingArray::IsDeleted(int r) const { return r < 0 ? 0 : GetAt(r).IsDeleted(); }

void TReadingArray::SetFlags(int r, uint8_t flags) {
    TReading reading = GetAt(r);
    reading.SetFlags(flags);
    SetAt(r, reading);
}

void TReadingArray::Delete(int r) {
    TReading reading = GetAt(r);
    // Returning before the count moves keeps a second delete from lowering it again.
    if (reading.IsDeleted()) return;
    DecrementLiveCount();
    reading.Delete();
    SetAt(r, reading);
}

void TReadingArray::Undelete(int r) {
    TReading reading = GetAt(r);
    if (!reading.IsDeleted()) return;
    IncrementLiveCount();
    reading.Undelete();
    SetAt(r, reading);
}

int TReadingArray::GetValueFlag(int r, int c) const { return GetAt(r).GetValueFlag(c); }

void TReadingArray::FlagValue(int r, int c) {
    TReading reading = GetAt(r);
    if (reading.IsDeleted()) return;
    reading.FlagValue(c);
    SetAt(r, reading);
}

void TReadingArray::UnflagValue(int r, int c) {
    TReading reading = GetAt(r);
    if (reading.IsDeleted()) return;
    reading.UnflagValue(c);
    SetAt(r, reading);
}

int TReadingArray::GetUserFlag(int r) const { return GetAt(r).GetUserFlag(); }

void TReadingArray::SetUserFlag(int r, int flag) {
    TReading reading = GetAt(r);
    reading.SetUserFlag(flag);
    SetAt(r, reading);
}

// A negative user flag means none, so a flag of 0 is listed. The reference returned is to the
// cache itself: a call made after the readings change refills it under a caller still holding it.
const std::vector<int>& TReadingArray::UserFlaggedIndexes() const {
    if (m_nUserFlaggedAt != ChangeCount()) {
        m_userFlagged.clear();
        ForEachInRange(0, GetLastIndex(), [this](int i, const TReading& r) {
            if (r.GetUserFlag() >= 0) m_userFlagged.push_back(i);
        });
        m_nUserFlaggedAt = ChangeCount();
    }
    return m_userFlagged;
}

int TReadingArray::FindNextWithData(int from, int to, int* index, TReading* reading) const {
    for (int r = from; r <= to; ++r) {
        TReading candidate = GetAt(r);
        if (candidate.GetValue(0) != 0.0 || candidate.GetValue(1) != 0.0) {
            if (index) *index = r;
            if (reading) *reading = candidate;
            return 1;
        }
    }
    // Index 0 can also be a real hit, so only the return value tells the two apart; reading is
    // left untouched here.
    if (index) *index = 0;
    return 0;
}

void TReadingArray::CopyUndeletedTo(TReadingArray& destination) const {
    for (int r = 0; r <= GetLastIndex(); ++r) {
        TReading reading = GetAt(r);
        if (!reading.IsDeleted() && !reading.GetValueFlag(0)) destination.Add(reading);
    }
    destination.m_dFieldBias = m_dFieldBias;
    destination.m_dClockBias = m_dClockBias;
}

}  // namespace tarvex
