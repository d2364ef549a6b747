// One channel value of a reading, as held in the document's value pool.
#pragma once

#include <cstdint>
#include <type_traits>

namespace tarvex {

#pragma pack(push, 1)
struct TSensor {
    double m_dValue = 0.0;  // thousandths of the channel's unit
    int32_t m_nFlag = 0;    // 1: dropped out, despiked or removed by the user

    TSensor() = default;
    // A value of a deleted reading (bit 0 of its flags) starts out flagged.
    TSensor(uint8_t flags, double value) : m_dValue(value), m_nFlag(flags & 1) {}

    double GetValue() const { return m_dValue; }
    void SetValue(double value) { m_dValue = value; }
    int GetFlag() const { return m_nFlag; }
    void SetFlag() { m_nFlag = 1; }
    void ClearFlag() { m_nFlag = 0; }
};
#pragma pack(pop)

static_assert(sizeof(TSensor) == 12);
static_assert(std::is_trivially_copyable_v<TSensor>);

}  // namespace tarvex
