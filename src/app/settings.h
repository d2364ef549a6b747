// Every setting of the program, with its default, in one object for the whole process.
// Code reads and writes settings through AppSettings(); the ini store loads it at start-up
// and writes it at exit. Each subsystem keeps its settings in a block of its own below.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tarvex {

// Survey data model.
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

// [EXPORT]: the magnetometer export settings a new survey's grid starts with.
struct ExportDefaults {
    double g_dExportBias = 0.0;              // nT added to the sensor difference
    double g_dExportSensorSeparation = 1.0;  // metres
    int g_iExportSensorLayout = 0;           // 0-8
    int g_iExportFileFormat = 0;             // 0-1
    int g_iExportOrderDirection = 1;         // 0-7
    // Columns chosen, and allowed by the sensor layout (not stored in the ini file): every
    // bit but 19 and 20, which no row writer has a field for.
    int32_t g_nExportColumnMask = static_cast<int32_t>(0xFFE7FFFFu);
    int32_t g_nExportAllowedMask = static_cast<int32_t>(0xFFE7FFFFu);
};

// Instrument download and instrument file formats.
struct InstrumentSettings {
    // "430_TIME_CORRECTION": seconds added to the times of decoded T-430 dumps (firmware
    // that wrote wrong years is corrected with 429496729.07).
    double m_d430TimeCorrection = 0.0;
};

struct Settings {
    // Blocks are added here by the subsystems that own them.

    // The datum of GPS positions (section "GPS DATUM"); positioning turns it into the
    // geographic PROJ definition. The current coordinate system itself is g_CsSettings
    // (positioning/cs_info.h), saved with these.
    int m_bUseWgs84 = 1;
    double m_dDatumA = 6378137.0;
    double m_dDatumInvFlattening = 298.257223563;
    double m_dDatumDx = 0, m_dDatumDy = 0, m_dDatumDz = 0;
    double m_dDatumRotX = 0, m_dDatumRotY = 0, m_dDatumRotZ = 0;
    double m_dDatumScale = 0;
    std::string m_strLastTestedLat = "0";  // projection calculator's last inputs
    std::string m_strLastTestedLon = "0";

    // PROJ coordinate systems the user keeps in the set-up combo (section "Projections"),
    // and its last choice: 0 none, 1 UTM, 2 and up an entry of the list.
    std::vector<std::string> m_aProjections;
    int m_nLastProjection = 0;

    ModelSettings model;
    ExportDefaults exportDefaults;
    InstrumentSettings instruments;
};

Settings& AppSettings();
// Puts every setting back to its default (start-up, and tests).
void ResetSettings();

}  // namespace tarvex
