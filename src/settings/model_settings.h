// Stored settings of one owner, held with the others' in Settings (settings.h). Its owners
// include this header alone and reach the program's values through AppModelSettings().
// The survey data model: receiver geometry, new arrays' biases, the simple survey grid.
#pragma once

namespace tarvex {

struct ModelSettings {
    // "Receiver  body length" of the resistivity receivers, metres.
    double m_dReceiverBodyLength = 0.6;
    // What a new reading array starts with: value bias (display units) and clock bias
    // (tenths of a second).
    double m_dDefaultFieldBias = 0.0;
    double m_dDefaultClockBias = 0.0;

    // [GRID]: the regular grid a simple survey is laid out on, and what the Grid Orientation
    // dialog starts from. Metres; the orientation is the code 0-15 of OrientationLayout.
    double g_dGridLineSpacing = 5.0;
    double g_dGridMarkSpacing = 20.0;
    double g_dGridXOrigin = 0.0;
    double g_dGridYOrigin = 0.0;
    int g_iGridOrientation = 0;
};

// The program's own ModelSettings (a member of AppSettings()).
ModelSettings& AppModelSettings();

}  // namespace tarvex
