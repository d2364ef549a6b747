/*
 * Stores a note's text and array lengths, and derives from the stored lengths what one receiver of
 * several sees. The receiver body length is read from the settings on each call, so results follow
 * its current value.
 */
#include "model/records/field_note.h"

#include <cstring>

#include "model/records/geometric_factor.h"
#include "settings/receiver_settings.h"

namespace tarvex {

int TFieldNote::SetText(const char* text) {
    // A null text is stored as empty; strncpy zeroes the rest of the buffer, so no older text
    // stays behind.
    std::strncpy(m_szText, text ? text : "", kTextSize - 1);
    m_szText[kTextSize - 1] = '\0';
    return 0;
}

int TFieldNote::GetText(char* out) const {
    std::memcpy(out, m_szText, std::strlen(m_szText) + 1);
    return 0;
}

int TFieldNote::SetGeometry(double f, double p, double s, double c, int mode, int k) {
    const double R = GetReceiverBodyLength();
    if (mode == 0) {
        m_dF = f;
        m_dS = s;
    } else if (mode == 1 && k == 0) {
        m_dF = f - p / 2;
        m_dS = s;
    } else if (mode == 1 && k == 1) {
        m_dF = f - R / 2;
        m_dS = s - p / 2;
    } else {
        // Nothing has been stored yet, and the result is never 0 here: mode 1 with k = 2 gives 1.
        return mode == 1 ? k - 1 : mode - 1;
    }
    m_dP = p;
    m_dC = c;
    return 0;
}

void TFieldNote::ComputeElectrodePositions(double* f, double* p, double* s, double* c, int m, int k,
                                           double* K) const {
    const double R = GetReceiverBodyLength();
    const double H = (m_dP + R) / 2;
    double sForK = m_dS;
    *p = m_dP;
    *c = m_dC;
    if (m == 0) {
        *f = m_dF;
        *s = m_dS;
    } else if (m == 1 && k == 0) {
        *f = m_dF + H;
        *s = m_dS;
    } else if (m == 1 && k == 1) {
        *f = m_dF + R / 4;
        *s = m_dS + m_dP / 2;
        // The factor's separation counts the receiver body, the reported one does not: with P = 10
        // and R = 2, H is 6, so *s is S + 5 but K uses S + 6.
        sForK = m_dS + H;
    } else {
        *f = m_dF + (m - k - 3) * H + k * R / 4;
        *s = m_dS + k * m_dP / 2;
        sForK = m_dS + k * H;
    }
    if (K) *K = GeometricFactor(m_dP, sForK, m_dC);
}

void ElectrodePositionsFromGeometry(double* f, double* p, double* s, double* c, double F, double P,
                                    double S, double C, int m, int k) {
    TFieldNote note;
    note.SetGeometry(F, P, S, C, 0, 0);
    note.ComputeElectrodePositions(f, p, s, c, m, k, nullptr);
}

}  // namespace tarvex
