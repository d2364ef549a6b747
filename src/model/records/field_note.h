// A note on the survey: a pause record with a text, a map place, a symbol and the four
// lengths of a resistivity array (the line-geometry notes, kind 33).
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include "model/records/pause.h"

namespace tarvex {

#pragma pack(push, 1)
struct TFieldNote : TPause {
    static constexpr int kTextSize = 202;  // at most 201 characters and the NUL

    double m_dF = 0.0;  // operator offset of the array, metres
    double m_dP = 0.0;
    double m_dS = 0.0;  // separation, metres
    double m_dC = 0.0;  // dipole length that scales the geometric factor, metres
    char m_szText[kTextSize] = {};
    double m_dX = 0.0;  // map place, scaled as positions
    double m_dY = 0.0;
    int32_t m_nSymbol = 0;  // notes with equal text share one symbol number

    TFieldNote() = default;
    TFieldNote(int32_t line, double time, int32_t positionIndex, int32_t readingIndex, int32_t kind)
        : TPause(line, time, positionIndex, readingIndex, kind) {}

    // Copies a NUL-terminated text in, cut to 201 characters. Returns 0.
    int SetText(const char* text);
    // Copies the text out into a buffer of at least kTextSize characters. Returns 0.
    int GetText(char* out) const;
    std::string GetText() const { return m_szText; }

    // Stores the array lengths as one receiver sees them (mode 0 as given; mode 1 with
    // receiver k = 0 or 1 moved by the receiver body). Returns 0 when stored, mode - 1 for
    // an unknown mode, k - 1 for mode 1 with another receiver.
    int SetGeometry(double f, double p, double s, double c, int mode, int k);
    // The lengths seen by receiver k of m, and the geometric factor when K is given.
    void ComputeElectrodePositions(double* f, double* p, double* s, double* c, int m, int k,
                                   double* K) const;

    double GetF() const { return m_dF; }
    double GetP() const { return m_dP; }
    double GetS() const { return m_dS; }
    double GetC() const { return m_dC; }
    double GetX() const { return m_dX; }
    void SetX(double x) { m_dX = x; }
    double GetY() const { return m_dY; }
    void SetY(double y) { m_dY = y; }
    int GetSymbol() const { return m_nSymbol; }
    void SetSymbol(int symbol) { m_nSymbol = symbol; }
};
#pragma pack(pop)

static_assert(sizeof(TFieldNote) == sizeof(TPause) + 4 * 8 + 202 + 2 * 8 + 4);
static_assert(std::is_trivially_copyable_v<TFieldNote>);

// Electrode positions of receiver k of m for the lengths F, P, S, C given as stored by
// SetGeometry mode 0.
void ElectrodePositionsFromGeometry(double* f, double* p, double* s, double* c, double F, double P,
                                    double S, double C, int m, int k);

}  // namespace tarvex
