// A pause or marker logged by an instrument, and the base of field notes.
#pragma once

#include <cstdint>
#include <type_traits>

namespace tarvex {

#pragma pack(push, 1)
struct TPause {
    // Instrument record tags carried in m_nKind.
    static constexpr int kPauseTag = 9;
    static constexpr int kPauseTag2 = 12;
    static constexpr int kNoteTag = 33;

    int32_t m_nLine = -1;           // line number of the last position when logged
    double m_dTime = 0.0;           // time code
    int32_t m_nPositionIndex = -1;  // last position when logged
    int32_t m_nReadingIndex = -1;   // reading current when logged
    int32_t m_nKind = -1;           // instrument record tag
    int32_t m_nLineIndex = -1;      // line array index of the line holding the position

    TPause() = default;
    TPause(int32_t line, double time, int32_t positionIndex, int32_t readingIndex, int32_t kind)
        : m_nLine(line),
          m_dTime(time),
          m_nPositionIndex(positionIndex),
          m_nReadingIndex(readingIndex),
          m_nKind(kind) {}

    int GetLine() const { return m_nLine; }
    void SetLine(int line) { m_nLine = line; }
    double GetTime() const { return m_dTime; }
    void SetTime(double time) { m_dTime = time; }
    int GetPositionIndex() const { return m_nPositionIndex; }
    void SetPositionIndex(int index) { m_nPositionIndex = index; }
    int GetReadingIndex() const { return m_nReadingIndex; }
    void SetReadingIndex(int index) { m_nReadingIndex = index; }
    int GetKind() const { return m_nKind; }
    void SetKind(int kind) { m_nKind = kind; }
    int GetLineIndex() const { return m_nLineIndex; }
    void SetLineIndex(int index) { m_nLineIndex = index; }
};
#pragma pack(pop)

static_assert(sizeof(TPause) == 28);
static_assert(std::is_trivially_copyable_v<TPause>);

}  // namespace tarvex
