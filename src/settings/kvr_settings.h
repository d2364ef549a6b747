// Stored settings of one owner, held with the others' in Settings (settings.h). Its owners
// include this header alone and reach the program's values through AppKvrSettings().
// The KVR database: the spectral model and the simulation.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace tarvex {

struct KvrSettings {
    // [KVR SPECTRAL MODEL]: field indexes of the KVR record count from 0
    int m_nSpecModelType = 0;
    int m_nSpecGeoSlopes = 0;
    int m_nSpecTimeSlopes = 0;
    int m_nSpecStartPoints = 20;
    int m_nSpecXColumn = 1;
    int m_nSpecYColumn = 2;
    int m_nSpecMasterChannel = 9;
    int m_nSpecReconstructedChannel = 11;
    int m_nSpecSlaveChannel = 8;
    int m_nSpecVariationChannel = 12;
    int m_bSpecAutoSpectra = 1;
    double m_dSpecLag = 200.0;
    double m_dSpecVerticalSeparation = 0.0;
    double m_dSpecTail = 5.0;
    double m_dSpecLeftMargin = 10.0;
    double m_dSpecRightMargin = 10.0;
    int m_bSpecUseMargins = 0;
    std::array<int, 6> m_anSpecSlopes = {1, 1, 0, 0, 1, 0};
    std::array<double, 10> m_adSpecModel = {};

    // [KVR SIMULATION]; the four times are seconds since 1970
    std::string m_strSimMagFile;
    int m_nSimMagColumn = 0;
    double m_dSimMagRate = 1.0;
    double m_dSimSeparation = 250.0;
    std::string m_strSimBaseFile;
    int m_nSimBaseHeader = 0;
    double m_dSimNoValue = 99999.0;
    int m_nSimBaseFieldColumn = 0;
    int m_nSimBaseTimeColumn = 0;
    int m_nSimBaseDateColumn = 0;
    int m_nSimBaseTimeFormat = 1;
    int m_bSimConstantSpeed = 1;
    double m_dSimBoatSpeed = 12.0;
    int m_nSimSpeedUnits = 0;
    std::string m_strSimSpeedFile;
    int m_nSimSpeedColumn = 0;
    int m_nSimSpeedTimeColumn = 0;
    int m_nSimSpeedDateColumn = 0;
    int m_nSimSpeedTimeFormat = 1;
    std::string m_strSimOutputFile;
    std::int64_t m_tSimStartDate = 1052971200;  // 2003-05-15 04:00:00 UTC
    std::int64_t m_tSimStartTime = 1052971200;
    std::int64_t m_tSimStopDate = 1052971200;
    std::int64_t m_tSimStopTime = 1052971200;
    int m_bSimAllBaseData = 1;
    int m_bSimAddNoise = 0;
    double m_dSimSlaveDc = 0.0;
    double m_dSimSlaveAmplitude = 0.0;
    double m_dSimSlavePeriod = 0.0;
    double m_dSimUpwardContinue = 0.0;
};

// The program's own KvrSettings (a member of AppSettings()).
KvrSettings& AppKvrSettings();

}  // namespace tarvex
