// Stored settings of one owner, held with the others' in Settings (settings.h). Its owners
// include this header alone and reach the program's values through AppProcessingSettings().
// Processing: destriping, the base station, line comparison, the resistivity receivers.
#pragma once

#include <array>
#include <string>

namespace tarvex {

inline constexpr int kMaxReceivers = 100;

struct ProcessingSettings {
    // [DESTRIPE]
    std::string m_strDestripeInputFile = "data.dat";
    std::string m_strDestripeOutputFile = "output.dat";
    std::string m_strDestripeStatsFile = "stat.dat";
    int m_bDestripeWriteStats = 0;
    int m_nDestripeXColumn = 1;
    int m_nDestripeYColumn = 2;
    int m_nDestripeTColumn = 3;
    int m_nDestripeLineColumn = 4;
    double m_dDestripeLineSeparation = 1.0;  // negative: lines by the line column
    double m_dDestripeXMin = 0.0;
    double m_dDestripeXMax = 1000.0;
    double m_dDestripeYMin = 0.0;
    double m_dDestripeYMax = 1000.0;
    double m_dDestripeAzimuth = 90.0;
    double m_dDestripeCellSize = 1.0;
    double m_dDestripeStep = 0.01;
    int m_nDestripeMaxIterations = 200;
    double m_dDestripeMaxChange = 5.0;
    int m_bDestripeLowPass = 1;
    double m_dDestripeFilterJump = 1.0;

    // [BASE_STATION]
    int m_nBaseSmoothingDegree = 4;
    double m_dBaseDataScale = 1.0;
    double m_dBaseDataBias = 0.0;
    int g_iBaseClockBiasUnit = 0;
    int g_iBaseTimeZone = 0;
    double m_dBaseLastTimeBias = 0.0;
    int m_bBaseLastZoneChecked = 0;

    // [COMPARE LINES]
    int m_nCmpControlCoordColumn = 0;
    int m_nCmpControlDataColumn = 0;
    std::string m_strCmpControlFile;
    std::string m_strCmpControlLine;
    int m_nCmpControlLineColumn = 0;
    int m_nCmpFieldCoordColumn = 0;
    int m_nCmpFieldDataColumn = 0;
    std::string m_strCmpFieldFile;
    std::string m_strCmpFieldLine;
    int m_nCmpFieldLineColumn = 0;

    // [RESV TIME CORRECTIONS]: the resistivity receivers
    int m_nReceiverCount = 5;
    // "Receiver  body length" is model.m_dReceiverBodyLength
    std::array<double, kMaxReceivers> m_adReceiverTimeCorrection = {};  // seconds
    double m_dResvSampleRate = 1.0;                                     // tenths of a second
    std::string m_strPseudoSectionPathFile;
    double m_dPseudoSectionPathInterval = 20.0;
    std::string m_strResvConvInputFile;
    std::string m_strResvConvOutputFile;
    int m_nResvConvFileType = 0;
    int m_nResvConvColumn = 0;
    int m_nResvConvYColumn = 1;
    int m_bResvConvToLatLon = 0;
    int m_bResvConv3D = 0;
};

// The program's own ProcessingSettings (a member of AppSettings()).
ProcessingSettings& AppProcessingSettings();

}  // namespace tarvex
