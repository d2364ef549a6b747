// What a stored, missing or unreadable value becomes, and what is written back.
#include <functional>
#include <optional>

#include "settings_fixture.h"

namespace tarvex::test {
namespace {

// One row of the table below: a single stored key, the value the store must hold after loading it,
// and the text a save must then write. Held and written are separate because they can differ:
// 2.3456 is held in full but written as 2.35.
struct RuleCase {
    const char* section;
    const char* key;
    std::optional<std::string> stored;  // nothing: the key is missing
    // Returns double so that counts, flags, colours, times and distances fit one table; a double
    // holds every 32-bit integer exactly.
    std::function<double(const Settings&)> held;
    double expected;
    std::string written;
};

// Wraps an expression in a function that is evaluated only after the row's text has been loaded.
// The cast to void is there for rows that read globals such as g_CsSettings and never touch s,
// which would otherwise draw an unused-parameter warning.
#define HELD(expr)                        \
    [](const Settings& s) -> double {     \
        (void)s;                          \
        return static_cast<double>(expr); \
    }

class SettingsLoadRules : public SettingsTest {};

// Neighbouring rows for one key test both sides of a limit. What happens beyond it depends on the
// key: LineSpacing accepts 0.01 to 100000 and falls back to 5 outside, so 100000.01 gives 5 and
// not 100000, whereas Look forward points raises 1 to its minimum of 2, and uses 5 only for text
// it can't read.
TEST_F(SettingsLoadRules, EachKeyFollowsItsRule) {
    // Missing and unreadable are separate cases and may give different values: the map's FONT SIZE
    // is 80 when absent but 12 for "x", and SLOPE1 is 0 when absent but 1 for "x". The beta date
    // adds a third, since an empty text is held as 0 and written back empty, while an absent key
    // gives 01/01/98. Changing one fallback must not change the other.
    const RuleCase cases[] = {
        {"GRID", "LineSpacing", "", HELD(s.model.g_dGridLineSpacing), 5.0, "5.00"},
        {"GRID", "LineSpacing", "abc", HELD(s.model.g_dGridLineSpacing), 5.0, "5.00"},
        {"GRID", "LineSpacing", "0.0099", HELD(s.model.g_dGridLineSpacing), 5.0, "5.00"},
        {"GRID", "LineSpacing", "0.01", HELD(s.model.g_dGridLineSpacing), 0.01, "0.01"},
        {"GRID", "LineSpacing", "100000", HELD(s.model.g_dGridLineSpacing), 100000, "100000.00"},
        {"GRID", "LineSpacing", "100000.01", HELD(s.model.g_dGridLineSpacing), 5.0, "5.00"},
        {"GRID", "LineSpacing", "nan", HELD(s.model.g_dGridLineSpacing), 5.0, "5.00"},
        {"GRID", "LineSpacing", "inf", HELD(s.model.g_dGridLineSpacing), 5.0, "5.00"},
        {"GRID", "LineSpacing", "2.3456", HELD(s.model.g_dGridLineSpacing), 2.3456, "2.35"},
        {"GRID", "MarkSpacing", std::nullopt, HELD(s.model.g_dGridMarkSpacing), 20.0, "20.00"},
        {"EXPORT", "BiasField", "115000", HELD(s.exportDefaults.g_dExportBias), 115000,
         "115000.000"},
        {"EXPORT", "BiasField", "115000.5", HELD(s.exportDefaults.g_dExportBias), 0.0, "0.000"},
        {"EXPORT", "BiasField", "abc", HELD(s.exportDefaults.g_dExportBias), 0.0, "0.000"},
        {"EXPORT", "SensorSeparation", "0", HELD(s.exportDefaults.g_dExportSensorSeparation), 1.0,
         "1.00"},
        {"EXPORT", "SensorSeparation", "20000", HELD(s.exportDefaults.g_dExportSensorSeparation),
         20000, "20000.00"},
        {"EXPORT", "SensorSeparation", "1000000", HELD(s.exportDefaults.g_dExportSensorSeparation),
         1000000, "1000000.00"},
        {"EXPORT", "SensorSeparation", "1000000.01",
         HELD(s.exportDefaults.g_dExportSensorSeparation), 1.0, "1.00"},
        {"EXPORT", "SensorSeparation", "0.001", HELD(s.exportDefaults.g_dExportSensorSeparation),
         1.0, "1.00"},
        {"EXPORT", "SensorSeparation", "abc", HELD(s.exportDefaults.g_dExportSensorSeparation), 1.0,
         "1.00"},
        // Any export format's number comes back, the channel export's text (2) and a format
        // newer than this table included; the exports decide what they offer for it.
        {"EXPORT", "FileFormat", "2", HELD(s.exportDefaults.g_iExportFileFormat), 2, "2"},
        {"EXPORT", "FileFormat", "4", HELD(s.exportDefaults.g_iExportFileFormat), 4, "4"},
        {"EXPORT", "FileFormat", "-1", HELD(s.exportDefaults.g_iExportFileFormat), 0, "0"},
        {"COM", "Port", "5", HELD(s.instrumentFiles.g_iComPort), 5, "5"},
        {"COM", "Port", "-3", HELD(s.instrumentFiles.g_iComPort), 0, "0"},
        {"File", "Type", "0", HELD(s.shell.g_iOpenFilterIndex), 1, "1"},
        {"File", "Type", "12", HELD(s.shell.g_iOpenFilterIndex), 12, "12"},
        {"File", "Type", "11", HELD(s.shell.g_iOpenFilterIndex), 11, "11"},
        {"File", "Type", "19", HELD(s.shell.g_iOpenFilterIndex), 1, "1"},
        {"File", "Type", "abc", HELD(s.shell.g_iOpenFilterIndex), 1, "1"},
        {"OFFSET PARAMETERS", "Look forward points", "1", HELD(s.positioning.g_nLookForwardPoints),
         2, "2"},
        {"OFFSET PARAMETERS", "Look forward points", "7", HELD(s.positioning.g_nLookForwardPoints),
         7, "7"},
        {"OFFSET PARAMETERS", "Look forward points", "x", HELD(s.positioning.g_nLookForwardPoints),
         5, "5"},
        {"OFFSET PARAMETERS", "Look backward points", std::nullopt,
         HELD(s.positioning.g_nLookBackwardPoints), 2, "2"},
        {"OFFSET PARAMETERS", "USE UTM", "1", HELD(s.positioning.g_bOffsetUseUtm), 0, "0"},
        {"OFFSET PARAMETERS", "Correct in sec", "1", HELD(s.positioning.g_bCorrectInSeconds), 0,
         "0"},
        {"UTM", "ELLIPSOID", "13", HELD(g_CsSettings.m_nEllipsoid), 0, "0"},
        {"UTM", "ELLIPSOID", "-1", HELD(g_CsSettings.m_nEllipsoid), 0, "0"},
        {"UTM", "ELLIPSOID", "12", HELD(g_CsSettings.m_nEllipsoid), 12, "12"},
        {"UTM", "SCALE", "x", HELD(g_CsSettings.m_dScale), 0.9996, "0.9996000"},
        {"UTM", "FLATT", "x", HELD(g_Ellipsoids[kUserEllipsoid].inverseFlattening), 298.257223563,
         "298.2572235630"},
        {"GPS DATUM", "RF", "x", HELD(s.positioning.m_dDatumInvFlattening), 0.0, "0.0000000000"},
        {"COORDINATE MESH", "FONT SIZE", std::nullopt, HELD(s.views.g_MeshMap.fontSize), 80, "80"},
        {"COORDINATE MESH", "FONT SIZE", "x", HELD(s.views.g_MeshMap.fontSize), 12, "12"},
        {"TIME/FIELD MESH", "FONT COLOR", "x", HELD(s.views.g_MeshTimeField.fontColor), 0, "0"},
        // The italic flag is one byte: values beyond it stop at its ends.
        {"COORDINATE MESH", "FONT ITALIC", "1", HELD(s.views.g_MeshMap.fontItalic), 1, "1"},
        {"COORDINATE MESH", "FONT ITALIC", "300", HELD(s.views.g_MeshMap.fontItalic), 255, "255"},
        {"K/AMPLITUDE MESH", "FONT ITALIC", "-5", HELD(s.views.g_MeshSpectrum.fontItalic), 0, "0"},
        {"T420_SETTINGS", "GRADIOMETER TIME DIFFERENCE", "7.5abc",
         HELD(s.instrumentFiles.m_dGradTimeDifference), 7.5, "7.500000"},
        {"T420_SETTINGS", "GRADIOMETER TIME DIFFERENCE", "abc",
         HELD(s.instrumentFiles.m_dGradTimeDifference), 0.0, "0.000000"},
        {"KVR SIMULATION", "Start date", "1052971200", HELD(s.kvr.m_tSimStartDate), 1052971200,
         "1052971200"},
        {"KVR SIMULATION", "Stop time", "-1", HELD(s.kvr.m_tSimStopTime), 4294967295.0, "-1"},
        {"CUSTOM PENS", "LINE_PEN3", "0xff", HELD(s.views.m_anLinePens[2]), 255, "0xff"},
        {"CUSTOM PENS", "LINE_PEN3", "zz", HELD(s.views.m_anLinePens[2]), 0x0F000000, "0xf000000"},
        {"CUSTOM PENS", "LINE_PEN3", "0", HELD(s.views.m_anLinePens[2]), 0, "0"},
        {"Update check data", "Date of latest beta on FTP", std::nullopt,
         HELD(s.shell.m_dBetaDateOnFtp.load()), 562982400.0, "01/01/98"},
        {"Update check data", "Date of latest beta on FTP", "03/01/2100",
         HELD(s.shell.m_dBetaDateOnFtp.load()), 3786912000.0, "03/01/2100"},
        {"Update check data", "Date of latest beta on FTP", "",
         HELD(s.shell.m_dBetaDateOnFtp.load()), 0.0, ""},
        {"DESTRIPE", "Line separation", std::nullopt, HELD(s.processing.m_dDestripeLineSeparation),
         -1.0, "-1.000000000"},
        {"DESTRIPE", "Use low-pass filter", std::nullopt, HELD(s.processing.m_bDestripeLowPass), 0,
         "0"},
        {"KVR SPECTRAL MODEL", "SLOPE1", std::nullopt, HELD(s.kvr.m_anSpecSlopes[0]), 0, "0"},
        {"KVR SPECTRAL MODEL", "SLOPE1", "x", HELD(s.kvr.m_anSpecSlopes[0]), 1, "1"},
        {"KVR SPECTRAL MODEL", "MODEL2", "x", HELD(s.kvr.m_adSpecModel[1]), 0.0, "0.000000"},
        {"GPX WIZARD", "GPX WIZARD MAX DISTANCE", std::nullopt,
         HELD(s.positioning.m_dGpxMaxDistance), 10000, "10000.000000"},
        {"GPX WIZARD", "GPX WIZARD LENGTH", std::nullopt, HELD(s.positioning.m_dGpxLength), 200,
         "200.000000"},
        {"GPX WIZARD", "GPX WIZARD ROUTE POINTS SEPARATION", std::nullopt,
         HELD(s.positioning.m_dGpxRoutePointSeparation), 1000, "1000.000000"},
        {"COLOR MAP PLOT PARAMETERS", "Shaded relief", "1", HELD(s.views.m_bShadedRelief), 0, "0"},
        {"Tarvex GPS Babel interface", "Custom time offset", "x",
         HELD(s.positioning.m_dBabelTimeOffset), 0.0, "0"},
        {"Tarvex GPS Babel interface", "Custom time offset", "-3600",
         HELD(s.positioning.m_dBabelTimeOffset), -3600, "-3600"},
        {"DRUGGING", "USE DRUGGING", "2", HELD(s.positioning.g_bUseDrag), 2, "2"},
    };
    for (const RuleCase& c : cases) {
        // The text holds this one key at most, so every other setting takes its missing-key value
        // and rows can't influence each other through the file.
        std::string text = std::string("[") + c.section + "]\n";
        // An empty stored text still writes "key=", which is not the same as leaving the key out;
        // the optional keeps the two apart.
        if (c.stored) text += std::string(c.key) + "=" + *c.stored + "\n";
        // The coordinate settings are a global and outlive the Settings object of each row.
        // Without this, ellipsoid 12 from one row would still be set when the next one loads, so
        // the reset has to come before LoadText.
        ResetCsSettings();
        Settings s = LoadText(text);
        // Names the row in a failure message. The checks below don't stop the test, so one run
        // reports all the rows that fail.
        std::string where = std::string("[") + c.section + "] " + c.key + "=" +
                            (c.stored ? *c.stored : "(missing)");
        EXPECT_DOUBLE_EQ(c.held(s), c.expected) << where;
        // Get returns an optional, so a key the save left out also counts as a mismatch, even
        // where an empty text is expected.
        EXPECT_EQ(IniFile::Parse(SaveText(s)).Get(c.section, c.key), c.written) << where;
    }
}

TEST_F(SettingsLoadRules, AnUnreadableValueLeavesItsNeighbourAsStored) {
    // The returned store is dropped on purpose, as these two values live in the global
    // g_CsSettings. The bad scale falls back to 0.9996 while the meridian next to it keeps its
    // stored 9.5.
    LoadText("[UTM]\nSCALE=x\nCENTRAL MERIDIAN=9.5\n");
    EXPECT_EQ(g_CsSettings.m_dScale, 0.9996);
    EXPECT_EQ(g_CsSettings.m_dCentralMeridian, 9.5);
    Settings s = LoadText("[BASE_STATION]\nData channel scale=2\nData channel bias=x\n");
    EXPECT_EQ(s.processing.m_dBaseDataScale, 2.0);
    EXPECT_EQ(s.processing.m_dBaseDataBias, 0.0);
}

TEST_F(SettingsLoadRules, KeysWithoutAReplacementKeepTheHolder) {
    Settings s = FreshSettings();
    // The holders get values that differ from the defaults first. In the table above an unreadable
    // time offset gives 0 merely because a fresh store already held 0; starting from 3.5 shows
    // that the old value is kept rather than reset.
    s.positioning.m_dBabelTimeOffset = 3.5;
    s.kvr.m_adSpecModel[0] = 7.0;
    IniFile file = IniFile::Parse(
        "[Tarvex GPS Babel interface]\nCustom time offset=x\n"
        "[KVR SPECTRAL MODEL]\nMODEL1=x\n[DELETED READINGS EXPORT]\n"
        "STRING=zz\n");
    // "zz" is not a pair of hex digits, so the marker has to stay as set here. It must be set
    // before LoadSettings runs.
    s.exportFiles.m_strDeletedMarker = "DEL";
    LoadSettings(s, file, m_context);
    EXPECT_EQ(s.positioning.m_dBabelTimeOffset, 3.5);
    EXPECT_EQ(s.kvr.m_adSpecModel[0], 7.0);
    EXPECT_EQ(s.exportFiles.m_strDeletedMarker, "DEL");
}

TEST_F(SettingsLoadRules, TextsKeepTheirDefaultsAndBytes) {
    Settings s = LoadText("[DELETED READINGS EXPORT]\nSTRING=e9\n[RBS]\nRBS time zone=3\n");
    // The marker is stored as hex digits, so "e9" becomes the single byte 0xE9 and a save turns it
    // back into "e9".
    EXPECT_EQ(s.exportFiles.m_strDeletedMarker, "\xE9");
    // The [RBS] section exists but lacks these keys: defaults apply key by key, not just when a
    // whole section is absent.
    EXPECT_EQ(s.instrumentFiles.m_strRbsLogFile, "CAPTURE.TXT");
    EXPECT_EQ(s.instrumentFiles.m_bRbsOpenAfterImport, 1);
    EXPECT_EQ(s.instrumentFiles.m_bRbsRemoveAfterImport, 1);
    EXPECT_EQ(s.exportFiles.g_strInterpexClient, "Company name");
    EXPECT_EQ(IniFile::Parse(SaveText(s)).Get("DELETED READINGS EXPORT", "STRING"), "e9");
}

TEST_F(SettingsLoadRules, DestripeCornersNeedAllFourNumbers) {
    // Three numbers out of four count as none: all corners keep 0, 0, 1000, 1000, because taking
    // 10, 20 and 30 would mix a stored corner with a default one.
    Settings s = LoadText("[DESTRIPE]\nSW corner, X,Y and NE corner, X,Y=10 20 30\n");
    EXPECT_EQ(s.processing.m_dDestripeXMin, 0);
    EXPECT_EQ(s.processing.m_dDestripeYMin, 0);
    EXPECT_EQ(s.processing.m_dDestripeXMax, 1000);
    EXPECT_EQ(s.processing.m_dDestripeYMax, 1000);
    s = LoadText("[DESTRIPE]\nSW corner, X,Y and NE corner, X,Y=10 20 30 40\n");
    // The order in the text is XMin, YMin, XMax, YMax, and the save has to join them in that same
    // order, each with nine decimals.
    EXPECT_EQ(s.processing.m_dDestripeXMin, 10);
    EXPECT_EQ(s.processing.m_dDestripeYMin, 20);
    EXPECT_EQ(s.processing.m_dDestripeXMax, 30);
    EXPECT_EQ(s.processing.m_dDestripeYMax, 40);
    EXPECT_EQ(IniFile::Parse(SaveText(s)).Get("DESTRIPE", "SW corner, X,Y and NE corner, X,Y"),
              "10.000000000 20.000000000 30.000000000 40.000000000");
}

TEST_F(SettingsLoadRules, ReceiverCorrectionsDefaultToTwoTenthsPerReceiver) {
    Settings s = LoadText("[RESV TIME CORRECTIONS]\nMaximum number or receivers=3\n");
    // The default grows with the receiver's number, 0.2 times its position counted from 1, so
    // index 2 gets 3 * 0.2 = 0.6. In binary that product is not exactly the literal 0.6, hence the
    // tolerant comparison.
    EXPECT_DOUBLE_EQ(s.processing.m_adReceiverTimeCorrection[0], 0.2);
    EXPECT_DOUBLE_EQ(s.processing.m_adReceiverTimeCorrection[1], 0.4);
    EXPECT_DOUBLE_EQ(s.processing.m_adReceiverTimeCorrection[2], 0.6);
    s = LoadText(
        "[RESV TIME CORRECTIONS]\nMaximum number or receivers=3\nRESV CORRECTION2=0.35\n"
        "RESV CORRECTION3=abc\n");
    // Keys count from 1 and the array from 0, so RESV CORRECTION2 lands at index 1. The unreadable
    // third value returns to its own default of 0.6, not to 0.
    EXPECT_DOUBLE_EQ(s.processing.m_adReceiverTimeCorrection[1], 0.35);
    EXPECT_DOUBLE_EQ(s.processing.m_adReceiverTimeCorrection[2], 0.6);
}

TEST_F(SettingsLoadRules, HugeCountsAreCappedWithANote) {
    ::testing::internal::CaptureStderr();
    // Two billion still fits a 32-bit int, so the number itself reads correctly and it is the cap
    // that has to stop it, before a list of that size is built.
    Settings s = LoadText(
        "[RESV TIME CORRECTIONS]\nMaximum number or receivers=2000000000\n"
        "[ADDITIONAL SHIFTS]\nN OF SHIFTS=2000000000\n");
    // Ends the capture before the checks, so that their own failure messages are not swallowed and
    // the text can be printed with them.
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(s.processing.m_nReceiverCount, kMaxReceivers);
    // The last slot has its default too, so a capped count still fills the corrections up to the
    // end.
    EXPECT_DOUBLE_EQ(s.processing.m_adReceiverTimeCorrection[kMaxReceivers - 1],
                     0.2 * kMaxReceivers);
    EXPECT_EQ(s.positioning.g_aAdditionalShifts.size(),
              static_cast<std::size_t>(ini::kMaxListEntries));
    // Each note must quote the key with the count as stored, not the capped one, so that the user
    // can find the line in the file.
    EXPECT_NE(err.find("Maximum number or receivers=2000000000"), std::string::npos) << err;
    EXPECT_NE(err.find("N OF SHIFTS=2000000000"), std::string::npos) << err;
}

TEST_F(SettingsLoadRules, TheStartValuesOfTheRunAreSetBeforeAnyLoad) {
    // Nothing is loaded here, so these values must already be in the store that FreshSettings
    // returns. The expected date is fixed, which means it can't come from the machine's clock.
    Settings s = FreshSettings();
    EXPECT_EQ(s.exportFiles.g_strRes2dinvOutputFile, "Resivane.Res2dinv.dat");
    EXPECT_EQ(s.positioning.m_nBaseGpsDay, 15);
    EXPECT_EQ(s.positioning.m_nBaseGpsMonth, 3);
    EXPECT_EQ(s.positioning.m_nBaseGpsYear, 2024);
}

}  // namespace
}  // namespace tarvex::test
