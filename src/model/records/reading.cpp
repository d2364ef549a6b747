#include "model/records/reading.h"

#include "model/containers/sensor_array.h"

namespace tarvex {

TReading::TReading(TSensorArray* pool, uint8_t flags, int count, const double values[], double time,
                   int32_t rawOffset)
    : m_byFlags(flags),
      m_nFirstValue(pool ? pool->GetLastIndex() + 1 : -1),
      m_nValueCount(count),
      m_pPool(pool),
      m_dTime(time),
      m_nRawOffset(rawOffset) {
    // A pool that cannot take a value takes none after it either (its IsOk() turns 0): the
    // caller must then not store this reading, whose values would be missing.
    if (pool) pool->Append(flags, count, values);
}

double TReading::GetValue(int c) const {
    return HasChannel(c) ? m_pPool->GetValue(m_nFirstValue, c) : 0.0;
}

int TReading::GetValueFlag(int c) const {
    return HasChannel(c) ? m_pPool->GetFlag(m_nFirstValue, c) : 1;
}

void TReading::SetValue(int c, double value) {
    if (HasChannel(c)) m_pPool->SetValue(m_nFirstValue, c, value);
}

int TReading::FlagValue(int c) {
    if (!HasChannel(c)) return c;
    m_pPool->Flag(m_nFirstValue, c);
    return 0;
}

void TReading::UnflagValue(int c) {
    if (HasChannel(c)) m_pPool->Unflag(m_nFirstValue, c);
}

}  // namespace tarvex
