// One reading: its flags, time and where its channel values sit in the value pool.
// A reading owns no values. Copies (undo copies, the undeleted-only copy) keep the pool
// pointer and first index, so every copy reads and writes the same pool elements.
#pragma once

#include <cstdint>
#include <type_traits>

namespace tarvex {

class TSensorArray;

#pragma pack(push, 1)
struct TReading {
    uint8_t m_byFlags = 0;            // bit 0: deleted
    int32_t m_nFirstValue = -1;       // pool index of channel 0
    int32_t m_nValueCount = -1;       // channel c lives at pool index first + c
    TSensorArray* m_pPool = nullptr;  // the pool holding the values
    double m_dTime = 0.0;             // time code, tenths of a second
    int32_t m_nUserFlag = -1;         // entry in the document's user-flag list, -1 none
    int32_t m_nRawOffset = -1;        // offset of the raw serial record in the side file, -1 none

    TReading() = default;
    // Appends the values to the pool; the reading's values start right after what the pool
    // held. A reading built deleted gets flagged values. When the pool refuses a value (its
    // IsOk() is then 0) the reading is incomplete and must not be stored.
    TReading(TSensorArray* pool, uint8_t flags, int count, const double values[], double time,
             int32_t rawOffset);

    // A reading over count values the pool holds already, from pool index firstValue on.
    static TReading OverValues(TSensorArray* pool, uint8_t flags, int32_t firstValue, int32_t count,
                               double time, int32_t rawOffset) {
        TReading reading;
        reading.m_byFlags = flags;
        reading.m_nFirstValue = firstValue;
        reading.m_nValueCount = count;
        reading.m_pPool = pool;
        reading.m_dTime = time;
        reading.m_nRawOffset = rawOffset;
        return reading;
    }

    // Channels at or beyond the value count read as 0.0 and flagged, and are never written.
    double GetValue(int c) const;
    int GetValueFlag(int c) const;
    void SetValue(int c, double value);
    // Returns 0, or c (and does nothing) when the reading has no channel c.
    int FlagValue(int c);
    void UnflagValue(int c);

    bool IsDeleted() const { return m_byFlags & 1; }
    void Delete() { m_byFlags |= 1; }
    void Undelete() { m_byFlags &= static_cast<uint8_t>(~1u); }

    uint8_t GetFlags() const { return m_byFlags; }
    void SetFlags(uint8_t flags) { m_byFlags = flags; }
    int GetFirstValueIndex() const { return m_nFirstValue; }
    int GetValueCount() const { return m_nValueCount; }
    TSensorArray* GetPool() const { return m_pPool; }
    double GetTime() const { return m_dTime; }
    void SetTime(double time) { m_dTime = time; }
    int GetUserFlag() const { return m_nUserFlag; }
    void SetUserFlag(int flag) { m_nUserFlag = flag; }
    int GetRawOffset() const { return m_nRawOffset; }
    void SetRawOffset(int offset) { m_nRawOffset = offset; }

private:
    bool HasChannel(int c) const { return m_pPool && c >= 0 && c < m_nValueCount; }
};
#pragma pack(pop)

static_assert(sizeof(TReading) == 25 + sizeof(void*));
static_assert(std::is_trivially_copyable_v<TReading>);

}  // namespace tarvex
