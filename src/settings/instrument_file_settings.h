// Stored settings of one owner, held with the others' in Settings (settings.h). Its owners
// include this header alone and reach the program's values through AppInstrumentFileSettings().
// Instruments: serial ports, downloads, and the instruments' own files and loggers.
#pragma once

#include <string>

namespace tarvex {

struct InstrumentFileSettings {
    // [COM]
    int g_iComPort = 0;     // 0-based serial port choice
    int g_iBaudChoice = 0;  // 0: automatic detection

    // [410], [430]: survey kind last chosen when opening their files
    int g_i410SurveyType = 0;
    int g_i430SurveyType = 0;

    // [QUENDA BINARY TO ASCII]
    std::string m_strQuendaBinOutputFile;
    std::string m_strQuendaBinInputFile;
    std::string m_strQuendaBinParserFile;
    int m_nQuendaBinTriggerTime = 0;
    int m_nQuendaBinRecordLength = 0;

    // [ASCII DATA SERIAL DOWNLOAD]
    int m_nAsciiComPort = 0;
    int m_nAsciiBaudChoice = 6;
    std::string m_strAsciiFileName = "download.stn";
    int m_bAsciiDownloadOnly = 0;
    int m_bAsciiAdvanced = 0;
    int m_nAsciiParity = 0;
    int m_nAsciiDataBits = 0;
    int m_nAsciiStopBits = 0;
    int m_nAsciiCloseTimeout = 2;

    // [EM62 MII device type for conversion]
    int m_nEm61DeviceType = 0;

    // [RBS]
    int m_nRbsRole = 0;  // 0 base, 1 rover
    int m_bRbsAdjustTime = 0;
    int m_nRbsTimeZone = 0;
    std::string m_strRbsLogFile = "CAPTURE.TXT";
    int m_bRbsOpenAfterImport = 1;
    int m_bRbsRemoveAfterImport = 1;

    // [T420_SETTINGS]
    int m_bUseSavedHeader = 0;
    std::string m_strCsvFileHeader =
        "MODE,LINE,DATE,TIME,STATION,TRUNCATION,MAGFIELD,GPSLAT,GPSLON,GPSTIME,GPSDATE,SIGNAL,"
        "GPSSTATUS,RESERVED";
    double m_dGradTimeDifference = 5.0;
    double m_dGradSeparation = 1.0;
    int m_bStandardPositionMark = 0;
};

// The program's own InstrumentFileSettings (a member of AppSettings()).
InstrumentFileSettings& AppInstrumentFileSettings();

}  // namespace tarvex
