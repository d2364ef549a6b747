// The own values of one group of a value pool (a reading's channels but the one held per run)
// in 66 bytes: up to 16 float32 read back as thousandths, as TCompactSensor::Thousandths
// reads them, and a bit of flag each. A survey whose values all came in as float32
// thousandths keeps them so without a byte of form bits a value.
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "model/records/compact_sensor.h"

namespace tarvex {

#pragma pack(push, 1)
struct TDenseSensorGroup {
    static constexpr int kValues = 16;
    uint32_t m_values[kValues];  // float32 bits, the value in thousandths of it
    uint16_t m_nFlags;           // bit j flags value j

    // Whether the compact value v is one a dense group holds (its flag aside).
    static bool Holds(const TCompactSensor& v) {
        return (v.m_byBits & ~TCompactSensor::kFlagBit) == TCompactSensor::kThousandthsBit;
    }
    // Value j as the compact form holds it.
    TCompactSensor At(int j) const {
        uint32_t bits = 0;
        std::memcpy(&bits, reinterpret_cast<const unsigned char*>(this) + j * sizeof bits,
                    sizeof bits);
        TCompactSensor v{bits, TCompactSensor::kThousandthsBit};
        if (Flags() >> j & 1U) v.SetFlag();
        return v;
    }
    // Value j from v, which Holds.
    void Put(int j, const TCompactSensor& v) {
        const uint32_t bits = v.m_nValue;
        std::memcpy(reinterpret_cast<unsigned char*>(this) + j * sizeof bits, &bits, sizeof bits);
        SetFlag(j, v.GetFlag() != 0);
    }
    void SetFlag(int j, bool on) {
        const auto bit = static_cast<uint16_t>(1U << j);
        m_nFlags = static_cast<uint16_t>(on ? Flags() | bit : Flags() & ~bit);
    }

private:
    uint16_t Flags() const { return m_nFlags; }
};
#pragma pack(pop)

static_assert(sizeof(TDenseSensorGroup) == 66);
static_assert(std::is_trivially_copyable_v<TDenseSensorGroup>);

}  // namespace tarvex
