// One survey line: a range of positions with its bounding box and per-line values.
#pragma once

#include <cstdint>
#include <type_traits>

#include "model/records/int_geometry.h"

namespace tarvex {

#pragma pack(push, 1)
struct TLine {
    // Bits of m_byFlags.
    static constexpr uint8_t kDeleted = 1;         // switched off: every line loop skips it
    static constexpr uint8_t kExportSelected = 8;  // chosen in the export dialog's line list

    uint8_t m_byFlags = 0;
    uint8_t m_bySourceFlags = 0;  // source flags of the line's last position
    int32_t m_nFirst = 0;         // index of the first position
    int32_t m_nLast = 0;          // index of the last position
    int32_t m_nLeft = 0;          // smallest X, truncated
    int32_t m_nTop = 0;           // largest Y
    int32_t m_nRight = 0;         // largest X
    int32_t m_nBottom = 0;        // smallest Y
    double m_dLayback = 0.0;      // metres
    double m_dAuxValue = 0.0;     // second per-line value (stop-of-line marker)

    // Kept for the line operations that call it; it does nothing.
    void Noop() const {}

    uint8_t GetFlags() const { return m_byFlags; }
    void SetFlags(uint8_t flags) { m_byFlags = flags; }
    uint8_t GetSourceFlags() const { return m_bySourceFlags; }
    void SetSourceFlags(uint8_t flags) { m_bySourceFlags = flags; }
    bool IsDeleted() const { return m_byFlags & kDeleted; }
    int GetFirst() const { return m_nFirst; }
    void SetFirst(int index) { m_nFirst = index; }
    int GetLast() const { return m_nLast; }
    void SetLast(int index) { m_nLast = index; }
    TIntRect GetBounds() const { return {m_nLeft, m_nTop, m_nRight, m_nBottom}; }
    void SetBounds(const TIntRect& r) {
        m_nLeft = r.left;
        m_nTop = r.top;
        m_nRight = r.right;
        m_nBottom = r.bottom;
    }
    double GetLayback() const { return m_dLayback; }
    void SetLayback(double layback) { m_dLayback = layback; }
    double GetAuxValue() const { return m_dAuxValue; }
    void SetAuxValue(double value) { m_dAuxValue = value; }
};
#pragma pack(pop)

static_assert(sizeof(TLine) == 42);
static_assert(std::is_trivially_copyable_v<TLine>);

}  // namespace tarvex
