// Every setting of the program, with its default, in one object for the whole process.
// Code reads and writes settings through AppSettings(); the ini store (settings/)
// loads it at start-up and writes it at exit. Members keep the names the rest of the
// program knows them by: m_ for what belonged to the application object, g_ for what
// was a program-wide global. The member initialisers are the start values.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "settings/additional_shift.h"
#include "settings/mesh_settings.h"

namespace tarvex {

// A double that the update thread writes while the user interface reads it.
class AtomicDouble {
public:
    AtomicDouble(double v = 0.0) : m_value(v) {}
    AtomicDouble(const AtomicDouble& other) : m_value(other.load()) {}
    AtomicDouble& operator=(const AtomicDouble& other) {
        store(other.load());
        return *this;
    }
    AtomicDouble& operator=(double v) {
        store(v);
        return *this;
    }
    operator double() const { return load(); }
    double load() const { return m_value.load(std::memory_order_relaxed); }
    void store(double v) { m_value.store(v, std::memory_order_relaxed); }

private:
    std::atomic<double> m_value;
};

inline constexpr int kMaxReceivers = 100;
inline constexpr int kLinePenCount = 16;
inline constexpr int kNoCustomPen = 0x0F000000;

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

// Values of one run that every new document copies.
struct DocumentSettings {
    // Set by the readers of resistivity data for the documents that follow.
    double g_dSampleInterval = 1.0;
};

struct Settings {
    // Fills the lists that start with built-in entries (time patterns, converter devices).
    Settings();

    // ---- [File], [COM]
    int g_iOpenFilterIndex = 1;  // 1-based filter of File > Open
    std::string g_strOpenPath;   // last file chosen in File > Open and the utilities
    int g_iComPort = 0;          // 0-based serial port choice
    int g_iBaudChoice = 0;       // 0: automatic detection

    // [GRID] is model.g_dGrid…, [EXPORT] is exportDefaults.

    // ---- [410], [430]: survey kind last chosen when opening their files
    int g_i410SurveyType = 0;
    int g_i430SurveyType = 0;

    // ---- [UTM] (the coordinate system itself is g_CsSettings)
    int m_bCheckNmeaChecksum = 0;

    // ---- [ADDITIONAL SHIFTS], [DRUGGING]
    std::vector<TAdditionalShift> g_aAdditionalShifts;
    int g_bUseDrag = 0;  // 0 none, 1 one layback for all lines, 2 per line
    double g_dDragDistance = 0.0;

    // ---- [OFFSET PARAMETERS]
    int g_bOffsetUseUtm = 0;
    int g_nLookForwardPoints = 2;
    int g_nLookBackwardPoints = 2;
    int g_bCorrectInSeconds = 0;

    // ---- [COORDINATE MESH], [TIME/FIELD MESH], [K/AMPLITUDE MESH]
    TMeshSettings g_MeshMap;
    TMeshSettings g_MeshTimeField;
    TMeshSettings g_MeshSpectrum;

    // ---- [DEBUG]
    int g_bDebugConsole = 0;
    int m_bUseSermoveTool = 0;
    // "430_TIME_CORRECTION" is instruments.m_d430TimeCorrection

    // ---- [GPS CORRECTIONS]
    int m_nLocalToUtcHours = 0;
    int m_nLocalToUtcSeconds = 0;

    // ---- [Interpex Header]: resistivity inversion exports
    std::string g_strInterpexClient = "Company name";
    std::string g_strInterpexCounty = "Your county";
    std::string g_strInterpexProject = "Your project";
    std::string g_strInterpexLocation = "Your location";
    std::string g_strInterpexEquipment = "Resivane";
    std::string g_strRes2dinvHeader = "Block model";
    std::string g_strInterpexOutputFile = "Resivane.Interpex.dat";
    std::string g_strRes2dinvOutputFile = "Resivane.Res2dinv.dat";
    double g_dInterpexAzimuth = 0.0;
    int g_iInterpexAverageMethod = 0;
    int g_iResivaneExportType = 0;
    int g_iRes2dinvAverageMethod = 0;

    // ---- [GPS_INTERPOLATOR]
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

    // ---- [DESTRIPE]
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

    // ---- [BASE_STATION]
    int m_nBaseSmoothingDegree = 4;
    double m_dBaseDataScale = 1.0;
    double m_dBaseDataBias = 0.0;
    int g_iBaseClockBiasUnit = 0;
    int g_iBaseTimeZone = 0;
    double m_dBaseLastTimeBias = 0.0;
    int m_bBaseLastZoneChecked = 0;

    // ---- [COMPARE LINES]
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

    // ---- [KVR SPECTRAL MODEL]: field indexes of the KVR record count from 0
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

    // ---- [KVR SIMULATION]; the four times are seconds since 1970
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

    // ---- [RESV TIME CORRECTIONS]: the resistivity receivers
    int m_nReceiverCount = 5;
    // "Receiver  body length" is model.m_dReceiverBodyLength
    std::array<double, kMaxReceivers> m_adReceiverTimeCorrection = {};  // seconds
    double m_dResvSampleRate = 1.0;  // tenths of a second
    std::string m_strPseudoSectionPathFile;
    double m_dPseudoSectionPathInterval = 20.0;
    std::string m_strResvConvInputFile;
    std::string m_strResvConvOutputFile;
    int m_nResvConvFileType = 0;
    int m_nResvConvColumn = 0;
    int m_nResvConvYColumn = 1;
    int m_bResvConvToLatLon = 0;
    int m_bResvConv3D = 0;

    // ---- [COORDINATE TRANSFORM]
    std::string m_strTransformRefFile;
    int m_bTransformToLonLat = 0;
    int m_nTransformSource = 0;

    // ---- [CUSTOM PENS]: RGB colours of the plot lines; kNoCustomPen keeps a view's own
    std::array<int, kLinePenCount> m_anLinePens = [] {
        std::array<int, kLinePenCount> pens{};
        pens.fill(kNoCustomPen);
        return pens;
    }();

    // ---- [QUENDA BINARY TO ASCII]
    std::string m_strQuendaBinOutputFile;
    std::string m_strQuendaBinInputFile;
    std::string m_strQuendaBinParserFile;
    int m_nQuendaBinTriggerTime = 0;
    int m_nQuendaBinRecordLength = 0;

    // ---- [SURFER IMPORT ADVANCED SETTINGS]
    int m_nSurferTimeFormat = 0;
    int m_bSurferAdvanced = 0;
    std::string m_strSurferComments;
    int m_nSurferHeaderLines = 0;
    double m_dSurferScaleX = 1.0;
    double m_dSurferScaleY = 1.0;
    double m_dSurferScaleData = 1.0;
    int m_nSurferSeparator = 0;  // 0 blank, 1 comma

    // ---- [PREFIXED FILE READING]
    int m_nPrefixPolicy = 0;
    std::string m_strPrefixString;

    // ---- [COLOR MAP PLOT PARAMETERS]
    int m_bShadedRelief = 0;  // saved, but every run starts without shading
    double m_dShadeAzimuth = 45.0;
    double m_dShadeHeight = 45.0;
    double m_dShadeVerticalScale = 0.01;
    int m_bEqualization = 1;
    int m_nTotalColors = 20;

    // ---- [ASCII DATA SERIAL DOWNLOAD]
    int m_nAsciiComPort = 0;
    int m_nAsciiBaudChoice = 6;
    std::string m_strAsciiFileName = "download.stn";
    int m_bAsciiDownloadOnly = 0;
    int m_bAsciiAdvanced = 0;
    int m_nAsciiParity = 0;
    int m_nAsciiDataBits = 0;
    int m_nAsciiStopBits = 0;
    int m_nAsciiCloseTimeout = 2;

    // ---- [GPS BASE STATION WIZARD]; the date starts as today (ResetSettings)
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

    // ---- [Tarvex GPS Babel interface]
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

    // ---- [Use regular expressions for parsing]
    std::string m_strRegexFile = "regexp.dat";
    int m_bUseRegexForGps = 1;
    int m_bAcceptInvalidGps = 0;

    // ---- [EM62 MII device type for conversion]
    int m_nEm61DeviceType = 0;

    // ---- [Update check data]
    int m_nVersionCheckType = 0;  // 0 betas and releases, 1 releases, 2 betas, 3 never
    std::string m_strFtpSite;     // empty (unless the build sets TARVEX_FTP_SITE): no network
    std::string m_strBetaInfoFile = "tarvex-beta.txt";
    std::string m_strReleasedInfoFile = "tarvex-released.txt";
    AtomicDouble m_dBetaDateOnFtp = 0.0;  // seconds since 1980; written by the update thread
    AtomicDouble m_dReleasedDateOnFtp = 0.0;

    // ---- [RBS]
    int m_nRbsRole = 0;  // 0 base, 1 rover
    int m_bRbsAdjustTime = 0;
    int m_nRbsTimeZone = 0;
    std::string m_strRbsLogFile = "CAPTURE.TXT";
    int m_bRbsOpenAfterImport = 1;
    int m_bRbsRemoveAfterImport = 1;

    // ---- [Projections]
    std::vector<std::string> m_aProjections;
    int m_nLastProjection = 0;  // 0 none, 1 UTM, 2 and up an entry of m_aProjections

    // ---- [GPS DATUM]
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

    // ---- [T420_SETTINGS]
    int m_bUseSavedHeader = 0;
    std::string m_strCsvFileHeader =
        "MODE,LINE,DATE,TIME,STATION,TRUNCATION,MAGFIELD,GPSLAT,GPSLON,GPSTIME,GPSDATE,SIGNAL,"
        "GPSSTATUS,RESERVED";
    double m_dGradTimeDifference = 5.0;
    double m_dGradSeparation = 1.0;
    int m_bStandardPositionMark = 0;

    // ---- [DELETED READINGS EXPORT]
    std::string m_strDeletedMarker;
    std::string m_strDeletedFormat = " \"%9s\"";
    int m_bDeletedUseDefault = 1;

    // ---- [GPX WIZARD]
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

    // ---- [READINGS TIME OFFSET], [POSITION TIME OFFSET]
    int g_iReadingsClockBiasUnit = 0;
    int g_iReadingsTimeZone = 0;
    int m_bReadingsUseTimeZone = 0;
    double m_dReadingsLastTimeBias = 0.0;
    int m_bShiftGpsWithReadings = 1;
    int g_iPositionsClockBiasUnit = 0;
    int g_iPositionsTimeZone = 0;
    int m_bPositionsUseTimeZone = 0;
    double m_dPositionsLastTimeBias = 0.0;

    ModelSettings model;
    ExportDefaults exportDefaults;
    InstrumentSettings instruments;

    // ---- [Recent File List]: newest first, at most 10
    std::vector<std::string> m_aRecentFiles;

    // ---- State of one run, never stored
    std::string m_strGpsCorrectionCsv;  // GPS correction file chosen with T-430 binary files
    int m_nNmeaChecksumErrors = 0;      // of the current import
    // One-shot open flags of File > Open; m_bOpenAurixBinary follows [File] "Type".
    int m_bOpenQuendaFiles = 0;
    int m_bOpenPrefixedSerial = 0;
    int m_bOpenQuendaGps = 0;
    int m_bOpenRbs = 0;
    int m_bOpenAurixBinary = 0;
    int m_bOpenSurfer = 0;
    int m_bOpenQuendaProject = 0;
    int m_bOpenSarvoProject = 0;
    int m_bOpenSarvoFiles = 0;
    int m_bOpenKvr = 0;
    int m_bOpenCsv = 0;
    int m_bOpenGssiProfiler = 0;
    int m_bRecordOpenFilter = 1;  // the map view clears it while it re-opens data
    int m_bGssiImportCancelled = 0;
    int m_nSerialSelection = -1;  // below 0: ask the user for the serial channels
    int m_nSerialValueCount = 0;
    std::vector<std::uint16_t> m_awSerialChannels;
    std::vector<std::string> m_aSerialChannelNames;
    int m_nBabelWizardOption = 0;
    std::string m_strVersion;
    int m_bBetaBuild = 0;
    double m_dBuildDate = 0.0;
    // The coordinate-system catalogue is CsCatalog() (positioning/cs_catalog.h).
    std::array<std::string, 5> g_astrDataSetPaths;  // files of the last T-430 download
    std::string g_strT410DownloadPath;
    int g_iT410BaudChoice = 6;  // 9600 baud until the T-410 download is run with another speed
    std::vector<std::string> g_aColumnChannels;  // "7: MAGFIELD" entries of the column import
    std::string g_strProgramFolder;

    DocumentSettings document;
};

// Names of the capture groups the pattern-based GPS line parser looks up.
inline constexpr std::array<const char*, 6> g_aTimeGroupNames = {
    "date_month", "date_day", "date_year", "time_hh", "time_mm", "time_sec"};

// What the start values take from outside the program, so tests can fix it.
struct SettingsStartValues {
    int todayDay = 1, todayMonth = 1, todayYear = 2000;  // the local date
    std::string gpsBabelPath;  // the converter found on PATH, or empty
};
// Today's local date and the first "gpsbabel" on PATH.
SettingsStartValues SystemStartValues();

Settings& AppSettings();
// Puts every setting back to its start value (start-up, and tests), including the
// coordinate-system record and the user's ellipsoid.
void ResetSettings();
void ResetSettings(const SettingsStartValues& start);
// The start values of a store, without touching the program's own.
void SetStartValues(Settings& settings, const SettingsStartValues& start);

}  // namespace tarvex
