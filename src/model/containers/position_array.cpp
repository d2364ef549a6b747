#include "model/containers/position_array.h"

#include <algorithm>
#include <cmath>

namespace tarvex {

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
    DecrementLiveCount();
    position.SetFlagBit(TPosition::kDeleted, true);
    SetAt(i, position);
}

void TPositionArray::Undelete(int i) {
    TPosition position = GetAt(i);
    if (!position.IsDeleted()) return;
    IncrementLiveCount();
    position.SetFlagBit(TPosition::kDeleted, false);
    SetAt(i, position);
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

namespace {
// Coordinates are whole numbers in stored units; out-of-range values saturate rather than
// wrap, so a corrupt coordinate cannot turn the box inside out.
int32_t TruncateToInt(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0) return 2147483647;
    if (v <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int32_t>(v);
}
}  // namespace

void TPositionArray::ComputeBounds() {
    int32_t minX = 2147483647, minY = 2147483647;
    int32_t maxX = -2147483647, maxY = -2147483647;
    for (int i = 0; i <= GetLastIndex(); ++i) {
        const TPosition p = GetAt(i);
        minX = TruncateToInt(std::min<double>(minX, p.GetX()));
        maxX = TruncateToInt(std::max<double>(maxX, p.GetX()));
        minY = TruncateToInt(std::min<double>(minY, p.GetY()));
        maxY = TruncateToInt(std::max<double>(maxY, p.GetY()));
    }
    m_rcBounds = {minX, maxY, maxX, minY};
}

int TPositionArray::ReverseOrder() {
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

void TPositionArray::SortByLineAndTime() {
    const int n = GetStoredCount();
    if (n < 2) return;
    int gap = n / 2;
    bool exchanged;
    do {
        exchanged = false;
        for (int k = 0; k + gap < n; ++k) {
            const TPosition a = GetAt(k);
            const TPosition b = GetAt(k + gap);
            const bool outOfOrder = a.GetLine() > b.GetLine() ||
                                    (a.GetLine() == b.GetLine() && a.GetTime() > b.GetTime());
            if (outOfOrder) {
                SetAt(k, b);
                SetAt(k + gap, a);
                exchanged = true;
            }
        }
        if (gap > 1) {
            gap = std::max(1, 2 * gap / 3);
            exchanged = true;  // keep going until a clean pass at gap 1
        }
    } while (exchanged);
}

}  // namespace tarvex
