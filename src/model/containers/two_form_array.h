// What a container of records held in one of two forms shares: full (a Record each, the
// TArray it is) or compact (a Compact each, with what all of them share held once in a Form
// that gives back record i as form.Expand(compact, i) and holds a record written at i as
// form.Hold(record, i, compact)). Reading and writing records in either form, turning
// compact into full, emptying the full form, and taking another container's form ahead of a
// copy are the same for every such container, so they live here once. The full form's
// records are the TArray this class is; its members of the same names stand for them in
// either form, so a compact container is read and changed through this class, never as a
// TArray<Record>.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "model/containers/tarray.h"

namespace tarvex {

template <class Record, class Compact, class Form>
class TTwoFormArray : public TArray<Record> {
    using Full = TArray<Record>;

public:
    bool IsCompact() const { return m_pCompact != nullptr; }
    const Form& GetCompactForm() const { return m_form; }
    // Grows with every change, across a change of form too.
    std::uint64_t ChangeCount() const {
        return m_nChangeBase + Holding([](const auto& a) { return a.ChangeCount(); });
    }
    // As TArray's, in either form.
    int Add(const Record& element) {
        if (m_pCompact) {
            Compact compact;
            if (m_form.Hold(element, m_pCompact->GetLastIndex() + 1, compact))
                return m_pCompact->Add(compact);
            if (!UseFullForm()) return 0;
        }
        return Full::Add(element);
    }
    int AddRange(const Record* elements, int count) {
        if (!m_pCompact) return Full::AddRange(elements, count);
        int added = 0;
        while (added < count && Add(elements[added])) ++added;
        return added;
    }
    Record GetAt(int i) const {
        return m_pCompact ? m_form.Expand(m_pCompact->GetAt(i), i) : Full::GetAt(i);
    }
    void SetAt(int i, const Record& element) {
        if (m_pCompact) {
            Compact compact;
            if (m_form.Hold(element, i, compact)) {
                m_pCompact->SetAt(i, compact);
                return;
            }
            // A container that cannot turn full keeps its records and refuses the write, as a
            // full one that cannot write its file does.
            if (!UseFullForm()) return;
        }
        Full::SetAt(i, element);
    }
    void CopyRange(int first, int count, Record* out) const {
        if (!m_pCompact) {
            Full::CopyRange(first, count, out);
            return;
        }
        if (count <= 0) return;
        int k = 0;
        m_pCompact->ForEachInRange(first, first + count - 1, [&](int i, const Compact& c) {
            out[k++] = m_form.Expand(c, i);
        });
    }
    template <class Visit>
    void ForEachInRange(int first, int last, Visit&& visit) const {
        if (!m_pCompact) {
            Full::ForEachInRange(first, last, visit);
            return;
        }
        m_pCompact->ForEachInRange(first, last, [&](int i, const Compact& c) {
            const Record r = m_form.Expand(c, i);
            visit(i, r);
        });
    }
    // Whether CopyRange and ForEachInRange may run on several threads at once while nothing
    // changes the container: every record sits in memory, in either form, and is read where
    // it sits (no cursor moves); a compact one is given out whole.
    bool ReadsFromSeveralThreads() const {
        const int count = GetLastIndex() + 1;
        return Holding([count](const auto& a) {
            return count > 0 ? a.RangeInPlace(0, count) != nullptr : a.IsInMemory();
        });
    }
    // Every later record moves one index up, away from the index the compact form derives
    // from, so the container turns full first.
    int InsertAt(int i, const Record& element) {
        if (!UseFullForm()) return 0;
        return Full::InsertAt(i, element);
    }
    int SpareInPlace() const {
        return Holding([](const auto& a) { return a.SpareInPlace(); });
    }
    // Full form only (null in the compact form): callers then use GetAt and SetAt.
    Record* AppendInPlace(int count) { return m_pCompact ? nullptr : Full::AppendInPlace(count); }
    Record* SpareSlots() { return m_pCompact ? nullptr : Full::SpareSlots(); }
    Record* ChangeInPlace(int first, int count) {
        return m_pCompact ? nullptr : Full::ChangeInPlace(first, count);
    }
    const Record* RangeInPlace(int first, int count) const {
        return m_pCompact ? nullptr : Full::RangeInPlace(first, count);
    }
    // The same for the compact form (null in the full form). Record i of a compact container
    // is m_form.Expand(its compact record, i).
    Compact* AppendCompactInPlace(int count) {
        return m_pCompact ? m_pCompact->AppendInPlace(count) : nullptr;
    }
    Compact* CompactSpareSlots() { return m_pCompact ? m_pCompact->SpareSlots() : nullptr; }

    int SetCapacity(int n) {
        return m_pCompact ? m_pCompact->SetCapacity(n) : Full::SetCapacity(n);
    }
    void PrefaultUnfilled(ArrayPrefault& prefault,
                          ArrayPrefault::Fill fill = ArrayPrefault::Fill::FrontToBack) const {
        Holding([&](const auto& a) {
            a.PrefaultUnfilled(prefault, fill);
            return 0;
        });
    }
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

    // The destination takes this container's form and records.
    int CopyTo(TTwoFormArray& destination) const {
        if (&destination == this) return 1;
        if (!destination.TakeFormOf(*this)) return 0;
        return m_pCompact ? m_pCompact->CopyTo(*destination.m_pCompact) : Full::CopyTo(destination);
    }
    int ShareTo(TTwoFormArray& destination) const {
        if (&destination == this) return 1;
        if (!destination.TakeFormOf(*this)) return 0;
        return m_pCompact ? m_pCompact->ShareTo(*destination.m_pCompact)
                          : Full::ShareTo(destination);
    }

protected:
    // visit(the container the records are in), of either form.
    template <class Visit>
    auto Holding(Visit&& visit) const {
        return m_pCompact ? visit(*m_pCompact) : visit(static_cast<const Full&>(*this));
    }

    // Takes the form of source, empty, ahead of a copy.
    bool TakeFormOf(const TTwoFormArray& source) {
        m_form = source.m_form;
        if (IsCompact() == source.IsCompact()) return true;
        if (source.IsCompact()) {
            auto compact = std::unique_ptr<TArray<Compact>>(new (std::nothrow) TArray<Compact>());
            if (!compact) return false;
            KeepChangeCountGrowing();
            EmptyFullForm();
            m_pCompact = std::move(compact);
            return true;
        }
        KeepChangeCountGrowing();
        m_pCompact.reset();
        return true;
    }

    // Turns a compact container to the full form, every record, count and the cursor kept;
    // false (the compact form kept whole) when memory and the temporary file cannot hold it.
    bool UseFullForm() {
        if (!m_pCompact) return true;
        const int count = m_pCompact->GetStoredCount();
        const int cursor = m_pCompact->GetCursor();
        if (m_pCompact->IsInMemory()) Full::SetCapacity(count + 1);
        // In blocks, so a container that went to its file is read a block at a time.
        constexpr int kBlock = 4096;
        std::vector<Record> block(static_cast<std::size_t>(std::min(kBlock, std::max(count, 1))));
        for (int first = 0; first < count; first += kBlock) {
            const int n = std::min(kBlock, count - first);
            int k = 0;
            m_pCompact->ForEachInRange(first, first + n - 1, [&](int i, const Compact& c) {
                block[static_cast<std::size_t>(k++)] = m_form.Expand(c, i);
            });
            if (Full::AddRange(block.data(), n) < n) {
                // The compact form stays, whole; the full one is left empty again.
                EmptyFullForm();
                return false;
            }
        }
        // The deleted records are not counted live.
        while (Full::GetLiveCount() > m_pCompact->GetLiveCount()) Full::DecrementLiveCount();
        this->m_nCursor = cursor;
        KeepChangeCountGrowing();
        m_pCompact.reset();
        return true;
    }

    // Leaves the full form's records empty (as the compact form keeps them).
    void EmptyFullForm() {
        this->MarkChanged();
        if (this->m_bInMemory) {
            this->ReleaseBuffer();
            if (!this->ResizeBuffer(Full::kInitialElements * Full::kStride)) {
                this->m_bInMemory = 0;
                Full::CreateTempFile();
            }
        }
        this->m_nLastIndex = -1;
        this->m_nLiveCount = 0;
        this->m_nStoredCount = 0;
        this->m_nCursor = -1;
    }

    // Before the form changes: ChangeCount stays ahead of what it was.
    void KeepChangeCountGrowing() { m_nChangeBase = ChangeCount() + 1; }

    std::unique_ptr<TArray<Compact>> m_pCompact;  // only in the compact form
    Form m_form;

private:
    // Keeps ChangeCount growing across a change of form.
    std::uint64_t m_nChangeBase = 0;
};

}  // namespace tarvex
