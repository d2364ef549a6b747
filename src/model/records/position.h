// One position of the survey: coordinates, time, line and mark, and what the GPS said.
// Coordinates hold whole numbers: metres x 100 or degrees x 1e7 (the document's scale).
#pragma once

#include <cstdint>
#include <type_traits>

#include "model/numeric/trunc_to_int.h"
#include "model/records/int_geometry.h"

namespace tarvex {

#pragma pack(push, 1)
struct TPosition {
    // Bits of m_byFlags.
    static constexpr uint8_t kDeleted = 1;
    static constexpr uint8_t kCoincident = 2;  // shares its place with another segment
    static constexpr uint8_t kSelected = 4;    // selected in the map view

    uint8_t m_byFlags = 0;
    uint8_t m_bySourceFlags = 0;  // carried from the source record; bits 0 and 1 start lines
    double m_dX = 0.0;            // easting or longitude, scaled
    double m_dY = 0.0;            // northing or latitude, scaled
    int32_t m_nLine = 0;          // survey line number
    int32_t m_nMark = 0;          // mark (station) number, or GPS record number
    double m_dTime = 0.0;         // time code
    int32_t m_nReadingIndex = 0;  // last reading logged when the position was recorded
    int32_t m_nReadingCount = 0;  // readings logged since the previous position
    int32_t m_nGpsQuality = 0;    // fix quality; 0 = no fix
    float m_fHdop = 0.0f;
    float m_fLag = 0.0f;       // the gradiometer tool-chain's lag of the line
    double m_dAltitude = 0.0;  // GPS height
    double m_dLayback = 0.0;   // from a log set's start-of-line marker
    double m_dAuxValue = 0.0;  // from a log set's stop-of-line marker

    TPosition() = default;
    TPosition(uint8_t flags, uint8_t sourceFlags, double x, double y, int32_t line, int32_t mark,
              double time, int32_t readingIndex, int32_t readingCount, int32_t gpsQuality,
              float hdop, float lag, double altitude)
        : m_byFlags(flags),
          m_bySourceFlags(sourceFlags),
          m_dX(x),
          m_dY(y),
          m_nLine(line),
          m_nMark(mark),
          m_dTime(time),
          m_nReadingIndex(readingIndex),
          m_nReadingCount(readingCount),
          m_nGpsQuality(gpsQuality),
          m_fHdop(hdop),
          m_fLag(lag),
          m_dAltitude(altitude) {}

    // Line operations call this on record copies; it has nothing to report.
    void Dump() const {}

    uint8_t GetFlags() const { return m_byFlags; }
    void SetFlags(uint8_t flags) { m_byFlags = flags; }
    uint8_t GetSourceFlags() const { return m_bySourceFlags; }
    void SetSourceFlags(uint8_t flags) { m_bySourceFlags = flags; }
    bool IsDeleted() const { return m_byFlags & kDeleted; }
    bool IsCoincident() const { return m_byFlags & kCoincident; }
    bool IsSelected() const { return m_byFlags & kSelected; }
    void SetFlagBit(uint8_t bit, bool on) {
        m_byFlags =
            on ? static_cast<uint8_t>(m_byFlags | bit) : static_cast<uint8_t>(m_byFlags & ~bit);
    }

    double GetX() const { return m_dX; }
    void SetX(double x) { m_dX = x; }
    double GetY() const { return m_dY; }
    void SetY(double y) { m_dY = y; }
    // As an integer point: truncated toward zero.
    // A grid layout or a corrupt file can leave coordinates beyond the int range or NaN:
    // they saturate instead of converting undefined.
    TIntPoint GetPoint() const { return {TruncToInt(m_dX), TruncToInt(m_dY)}; }
    void SetPoint(TIntPoint p) {
        m_dX = p.x;
        m_dY = p.y;
    }
    int GetLine() const { return m_nLine; }
    void SetLine(int line) { m_nLine = line; }
    int GetMark() const { return m_nMark; }
    void SetMark(int mark) { m_nMark = mark; }
    double GetTime() const { return m_dTime; }
    void SetTime(double time) { m_dTime = time; }
    int GetReadingIndex() const { return m_nReadingIndex; }
    void SetReadingIndex(int index) { m_nReadingIndex = index; }
    int GetReadingCount() const { return m_nReadingCount; }
    void SetReadingCount(int count) { m_nReadingCount = count; }
    int GetGpsQuality() const { return m_nGpsQuality; }
    void SetGpsQuality(int quality) { m_nGpsQuality = quality; }
    float GetHdop() const { return m_fHdop; }
    void SetHdop(float hdop) { m_fHdop = hdop; }
    float GetLag() const { return m_fLag; }
    void SetLag(float lag) { m_fLag = lag; }
    double GetAltitude() const { return m_dAltitude; }
    void SetAltitude(double altitude) { m_dAltitude = altitude; }
    double GetLayback() const { return m_dLayback; }
    void SetLayback(double layback) { m_dLayback = layback; }
    double GetAuxValue() const { return m_dAuxValue; }
    void SetAuxValue(double value) { m_dAuxValue = value; }
};
#pragma pack(pop)

static_assert(sizeof(TPosition) == 78);
static_assert(std::is_trivially_copyable_v<TPosition>);

}  // namespace tarvex
