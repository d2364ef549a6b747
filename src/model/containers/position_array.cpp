#include "model/containers/position_array.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "model/numeric/trunc_to_int.h"

namespace tarvex {

TPositionArray::TPositionArray() = default;

TPositionArray::~TPositionArray() = default;

bool TPositionArray::UseCompactForm(const CompactPositionForm& form) {
    if (m_pCompact) return true;
    // A container that has gone to its temporary file stays there: memory refused it.
    if (GetLastIndex() >= 0 || !Full::IsInMemory()) return false;
    auto compact =
        std::unique_ptr<TArray<TCompactPosition>>(new (std::nothrow) TArray<TCompactPosition>());
    if (!compact || !compact->IsOk()) return false;
    KeepChangeCountGrowing();
    m_pCompact = std::move(compact);
    m_form = form;
    return true;
}

TPosition* TPositionArray::UseFullFormForSpareSlots(int first, int count) {
    if (!m_pCompact) return Full::SpareSlots();
    if (GetLastIndex() >= 0) return nullptr;
    const TCompactPosition* held = m_pCompact->SpareSlots();
    const auto slots = static_cast<int>(m_pCompact->GetCapacityBytes() / sizeof(TCompactPosition));
    if (!held || first < 0 || count < 0 || first + count > slots) return nullptr;
    if (!Full::SetCapacity(slots) || Full::SpareInPlace() < first + count) return nullptr;
    TPosition* whole = Full::SpareSlots();
    if (!whole) return nullptr;
    for (int i = first; i < first + count; ++i) whole[i] = m_form.Expand(held[i], i);
    KeepChangeCountGrowing();
    m_pCompact.reset();
    return whole;
}

void TPositionArray::SetFlags(int i, uint8_t flags) {
    Modify(i, [&](TPosition& p) { p.SetFlags(flags); });
}
void TPositionArray::SetSourceFlags(int i, uint8_t flags) {
    Modify(i, [&](TPosition& p) { p.SetSourceFlags(flags); });
}
void TPositionArray::SetX(int i, double x) {
    Modify(i, [&](TPosition& p) { p.SetX(x); });
}
void TPositionArray::SetY(int i, double y) {
    Modify(i, [&](TPosition& p) { p.SetY(y); });
}
void TPositionArray::SetPoint(int i, TIntPoint point) {
    Modify(i, [&](TPosition& p) { p.SetPoint(point); });
}
void TPositionArray::SetLine(int i, int line) {
    Modify(i, [&](TPosition& p) { p.SetLine(line); });
}
void TPositionArray::SetMark(int i, int mark) {
    Modify(i, [&](TPosition& p) { p.SetMark(mark); });
}
void TPositionArray::SetTime(int i, double time) {
    Modify(i, [&](TPosition& p) { p.SetTime(time); });
}
void TPositionArray::SetReadingIndex(int i, int index) {
    Modify(i, [&](TPosition& p) { p.SetReadingIndex(index); });
}
void TPositionArray::SetReadingCount(int i, int count) {
    Modify(i, [&](TPosition& p) { p.SetReadingCount(count); });
}
void TPositionArray::SetGpsQuality(int i, int quality) {
    Modify(i, [&](TPosition& p) { p.SetGpsQuality(quality); });
}
void TPositionArray::SetHdop(int i, float hdop) {
    Modify(i, [&](TPosition& p) { p.SetHdop(hdop); });
}
void TPositionArray::SetLag(int i, float lag) {
    Modify(i, [&](TPosition& p) { p.SetLag(lag); });
}
void TPositionArray::SetLayback(int i, double layback) {
    Modify(i, [&](TPosition& p) { p.SetLayback(layback); });
}
void TPositionArray::SetAuxValue(int i, double value) {
    Modify(i, [&](TPosition& p) { p.SetAuxValue(value); });
}

void TPositionArray::Delete(int i) {
    TPosition position = GetAt(i);
    if (position.IsDeleted()) return;
    position.SetFlagBit(TPosition::kDeleted, true);
    SetAt(i, position);
    DecrementLiveCount();
}

void TPositionArray::Undelete(int i) {
    TPosition position = GetAt(i);
    if (!position.IsDeleted()) return;
    position.SetFlagBit(TPosition::kDeleted, false);
    SetAt(i, position);
    IncrementLiveCount();
}

void TPositionArray::SetCoincident(int i, int on) {
    Modify(i, [&](TPosition& p) { p.SetFlagBit(TPosition::kCoincident, on != 0); });
}

void TPositionArray::SetSelected(int i, int on) {
    Modify(i, [&](TPosition& p) { p.SetFlagBit(TPosition::kSelected, on != 0); });
}

double TPositionArray::GetLastTime() const {
    return GetLiveCount() != 0 ? GetTime(GetLastIndex()) : 0.0;
}

void TPositionArray::ComputeBounds() {
    int32_t minX = 2147483647, minY = 2147483647;
    int32_t maxX = -2147483647, maxY = -2147483647;
    ForEachInRange(0, GetLastIndex(), [&](int, const TPosition& p) {
        minX = TruncToInt(std::min<double>(minX, p.GetX()));
        maxX = TruncToInt(std::max<double>(maxX, p.GetX()));
        minY = TruncToInt(std::min<double>(minY, p.GetY()));
        maxY = TruncToInt(std::max<double>(maxY, p.GetY()));
    });
    m_rcBounds = {minX, maxY, maxX, minY};
}

int TPositionArray::ReverseOrder() {
    // The reading indices move with their positions: no longer each position's own index.
    UseFullForm();
    const int last = GetLastIndex();
    const int pairs = (last + 1) / 2;
    for (int k = 0; k < pairs; ++k) {
        const TPosition front = GetAt(k);
        const TPosition back = GetAt(last - k);
        SetAt(k, back);
        SetAt(last - k, front);
    }
    return pairs;
}

namespace {
// Line first, then time; a NaN time sorts after every number so the order stays total.
bool LineTimeBefore(const TPosition& a, const TPosition& b) {
    if (a.GetLine() != b.GetLine()) return a.GetLine() < b.GetLine();
    const double ta = a.GetTime(), tb = b.GetTime();
    if (std::isnan(ta) || std::isnan(tb)) return !std::isnan(ta) && std::isnan(tb);
    return ta < tb;
}
}  // namespace

void TPositionArray::SortByLineAndTime() {
    const int n = GetStoredCount();
    if (n < 2) return;
    // The reading indices move with their positions: no longer each position's own index.
    if (!UseFullForm()) return;

    // Sorted as one block, stably, so positions with equal line and time keep their order:
    // in place in memory, and through a scratch copy in file mode when one fits.
    if (TPosition* items = ItemsInMemory()) {
        std::stable_sort(items, items + n, LineTimeBefore);
        return;
    }
    const std::size_t bytes = static_cast<std::size_t>(n) * sizeof(TPosition);
    if (auto* scratch = static_cast<TPosition*>(ArrayResize(nullptr, 0, bytes))) {
        const bool read = ReadRange(0, n, scratch);
        if (read) {
            std::stable_sort(scratch, scratch + n, LineTimeBefore);
            WriteRange(0, n, scratch);
        }
        ArrayFree(scratch, bytes);
        if (read) return;
    }
    // Short of memory: a comb sort in place, record by record. The gap shrinks by 1.3;
    // a faster shrink leaves it doing bubble-sort passes by the thousand on a big survey.
    // Equal keys are never exchanged.
    int gap = n;
    bool exchanged = true;
    while (gap > 1 || exchanged) {
        gap = std::max(1, static_cast<int>(gap * 10LL / 13));
        exchanged = false;
        for (int k = 0; k + gap < n; ++k) {
            const TPosition a = GetAt(k);
            const TPosition b = GetAt(k + gap);
            if (LineTimeBefore(b, a)) {
                SetAt(k, b);
                SetAt(k + gap, a);
                exchanged = true;
            }
        }
    }
}

}  // namespace tarvex
