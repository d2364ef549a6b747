// Stored settings of one owner, held with the others' in Settings (settings.h). Its owners
// include this header alone and reach the program's values through AppPositioningSettings().
// Positions: coordinate systems, GPS readers and merging, the GPS wizards, time offsets.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "settings/additional_shift.h"

namespace tarvex {

struct PositioningSettings {
    // [UTM] (the coordinate system itself is g_CsSettings)
    int m_bCheckNmeaChecksum = 0;

    // [ADDITIONAL SHIFTS], [DRUGGING]
    std::vector<TAdditionalShift> g_aAdditionalShifts;
    int g_bUseDrag = 0;  // 0 none, 1 one layback for all lines, 2 per line
    double g_dDragDistance = 0.0;

    // [OFFSET PARAMETERS]
    int g_bOffsetUseUtm = 0;
    int g_nLookForwardPoints = 2;
    int g_nLookBackwardPoints = 2;
    int g_bCorrectInSeconds = 0;

    // [GPS CORRECTIONS]
    int m_nLocalToUtcHours = 0;
    int m_nLocalToUtcSeconds = 0;

    // [GPS_INTERPOLATOR]
    int m_bInterpCentralFromData = 1;
    int m_bInterpUtmOnInput = 0;
    int m_bInterpInverseUtmOnOutput = 0;
    int m_bInterpBinaryData = 0;
    int m_bInterpReadLineFile = 0;
    int m_bInterpSkipNoPosition = 1;
    int m_nInterpDecimals = 1;
    std::string m_strInterpDataFile = "data.dat";
    std::string m_strInterpGpsFile = "gps.dat";
    std::string m_strInterpLineFile = "line.dat";
    std::string m_strInterpOutputFile = "interpolated.dat";
    double m_dInterpMaxTimeToFlag = 100000.0;
    int m_nInterpFormat = 0;
    int m_nInterpAuxFormat = 2;
    // One entry per auxiliary file; the five lists always have the same length.
    std::vector<std::string> m_aInterpAuxFiles;
    std::vector<std::string> m_aInterpAuxChannelNums;
    std::vector<std::string> m_aInterpAuxChannelNames;
    std::vector<std::string> m_aInterpAuxFilePrefixes;
    std::vector<std::string> m_aInterpAuxChannelAngles;

    // [COORDINATE TRANSFORM]
    std::string m_strTransformRefFile;
    int m_bTransformToLonLat = 0;
    int m_nTransformSource = 0;

    // [GPS BASE STATION WIZARD]; the date starts as today (ResetSettings)
    int m_nBaseGpsDay = 1;
    int m_nBaseGpsMonth = 1;
    int m_nBaseGpsYear = 2000;
    int m_bBaseOutput = 0;
    int m_bBaseReverseOutput = 0;
    int m_bBaseUsePps = 0;
    int m_bBasePpsAlign = 0;
    int m_nBaseDataSelection = 0;
    int m_nBaseGpsSelection = 0;
    int m_nBasePpsSelection = 0;
    double m_dBaseTimeBias = 0.0;
    int m_bBaseAddTimeStamps = 0;
    // Time patterns, three lists in step: kind (0 time and date, 1 GPS sentence, 2 PPS),
    // name, regular expression. They start as the built-in presets.
    std::vector<std::uint16_t> m_awBaseRegexKinds;
    std::vector<std::string> m_aBaseRegexNames;
    std::vector<std::string> m_aBaseRegexes;
    std::vector<std::string> m_aBaseInputFiles;
    std::vector<std::string> m_aBaseOutputFiles;

    // [Tarvex GPS Babel interface]
    std::string m_strGpsBabelPath;  // starts as the gpsbabel found on PATH (ResetSettings)
    std::string m_strBabelDevice = "gpx";
    std::string m_strBabelPort = "usb:";
    std::string m_strBabelSurferFile;
    std::string m_strBabelInputGpx;
    std::string m_strBabelStyleFile = "babel-cvs.style";
    std::string m_strBabelSurferToLoad;
    int m_bBabelUseStartStop = 0;
    int m_bBabelAutoLoad = 1;
    int m_bBabelUseUtc = 0;
    int m_bBabelLoadSurfer = 1;
    int m_bBabelOtherTimeZone = 0;
    int m_nBabelTimeZone = 15;
    double m_dBabelTimeOffset = 0.0;  // seconds
    // Converter device or format name -> description, in the order they were added.
    std::vector<std::pair<std::string, std::string>> m_mapBabelDevices;

    // [Use regular expressions for parsing]
    std::string m_strRegexFile = "regexp.dat";
    int m_bUseRegexForGps = 1;
    int m_bAcceptInvalidGps = 0;

    // [Projections]
    std::vector<std::string> m_aProjections;
    int m_nLastProjection = 0;  // 0 none, 1 UTM, 2 and up an entry of m_aProjections

    // [GPS DATUM]
    int m_bUseWgs84 = 1;
    double m_dDatumA = 6378137.0;
    double m_dDatumInvFlattening = 298.257223563;
    double m_dDatumDx = 0.0;
    double m_dDatumDy = 0.0;
    double m_dDatumDz = 0.0;
    double m_dDatumRotX = 0.0;
    double m_dDatumRotY = 0.0;
    double m_dDatumRotZ = 0.0;
    double m_dDatumScale = 0.0;
    std::string m_strLastTestedLat = "0";  // projection calculator's last inputs
    std::string m_strLastTestedLon = "0";

    // [GPX WIZARD]
    int m_nGpxType = 0;
    int m_nGpxUnits = 0;
    std::string m_strGpxStartLon;
    std::string m_strGpxStartLat;
    std::string m_strGpxEndLon;
    std::string m_strGpxEndLat;
    double m_dGpxAzimuth = 0.0;
    double m_dGpxLength = 0.0;
    int m_bGpxCreateParallel = 1;
    int m_nGpxParallelSide = 0;
    double m_dGpxRouteSpacing = 100.0;
    int m_nGpxParallelRoutes = 2;
    int m_bGpxUseMaxDistance = 0;
    double m_dGpxMaxDistance = 1000.0;
    int m_bGpxAlternateRoutes = 1;
    int m_nGpxAlternateCount = 1;
    int m_bGpxInsertRoutePoints = 1;
    int m_nGpxRoutePointsType = 1;
    double m_dGpxRoutePointSeparation = 200.0;
    int m_nGpxRoutePointCount = 10;
    int m_nGpxUploadMethod = 0;
    int m_bGpxStartBaseCamp = 0;
    std::string m_strGpxBaseCampProgram;
    std::string m_strGpxUploadFile;
    std::string m_strGpxSaveFile;

    // [READINGS TIME OFFSET], [POSITION TIME OFFSET]
    int g_iReadingsClockBiasUnit = 0;
    int g_iReadingsTimeZone = 0;
    int m_bReadingsUseTimeZone = 0;
    double m_dReadingsLastTimeBias = 0.0;
    int m_bShiftGpsWithReadings = 1;
    int g_iPositionsClockBiasUnit = 0;
    int g_iPositionsTimeZone = 0;
    int m_bPositionsUseTimeZone = 0;
    double m_dPositionsLastTimeBias = 0.0;
};

// The program's own PositioningSettings (a member of AppSettings()).
PositioningSettings& AppPositioningSettings();

}  // namespace tarvex
