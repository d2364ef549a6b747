// What a container of records held in one of two forms shares: full (a Record each, the
// TArray it is) or compact (a Compact each, with what all of them share held once in a Form
// that gives back record i as form.Expand(compact, i)). Turning compact into full, emptying
// the full form, and taking another container's form ahead of a copy are the same for every
// such container, so they live here once.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>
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
