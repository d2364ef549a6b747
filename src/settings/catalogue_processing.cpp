// Processing and KVR settings.
#include "settings/catalogue.h"

namespace tarvex::ini {
namespace {

constexpr const char* kCornersKey = "SW corner, X,Y and NE corner, X,Y";

// Stored as south-west X, Y then north-east X, Y; held as X min, X max, Y min, Y max.
Step DestripeCorners() {
    return {[](Settings& s, const IniFile& file, std::string_view section, SettingsContext&) {
                auto corners = ScanFourReals(file.Get(section, kCornersKey).value_or("0 0 1000 1000"));
                std::array<double, 4> c = corners.value_or(std::array<double, 4>{0, 0, 1000, 1000});
                s.m_dDestripeXMin = c[0];
                s.m_dDestripeYMin = c[1];
                s.m_dDestripeXMax = c[2];
                s.m_dDestripeYMax = c[3];
            },
            [](Settings& s, IniFile& file, std::string_view section, SettingsContext&) {
                file.Set(section, kCornersKey,
                         FormatReal(s.m_dDestripeXMin, kFixed9) + " " +
                             FormatReal(s.m_dDestripeYMin, kFixed9) + " " +
                             FormatReal(s.m_dDestripeXMax, kFixed9) + " " +
                             FormatReal(s.m_dDestripeYMax, kFixed9));
            }};
}

}  // namespace

std::vector<SectionRules> ProcessingSections() {
    std::vector<SectionRules> sections;
    sections.push_back(
        {"DESTRIPE",
         {Text("Input file", TARVEX_HOLD(m_strDestripeInputFile), "data.dat"),
          Text("Output file", TARVEX_HOLD(m_strDestripeOutputFile), "output.dat"),
          Text("Statistics file", TARVEX_HOLD(m_strDestripeStatsFile), "stat.dat"),
          Int("Output statistics file", TARVEX_HOLD(m_bDestripeWriteStats), 0),
          Int("X column", TARVEX_HOLD(m_nDestripeXColumn), 1),
          Int("Y column", TARVEX_HOLD(m_nDestripeYColumn), 2),
          Int("T column", TARVEX_HOLD(m_nDestripeTColumn), 3),
          Int("Line column", TARVEX_HOLD(m_nDestripeLineColumn), 4),
          Real("Line separation", TARVEX_HOLD(m_dDestripeLineSeparation), kFixed9, "-1.", -1.0),
          DestripeCorners(),
          Real("Destripe azimuth", TARVEX_HOLD(m_dDestripeAzimuth), kFixed9, "90.", 90.0),
          Real("Destripe cell size", TARVEX_HOLD(m_dDestripeCellSize), kFixed9, "1.", 1.0),
          Real("Destripe step", TARVEX_HOLD(m_dDestripeStep), kFixed9, "0.01", 0.01),
          Int("Destripe max. iterations", TARVEX_HOLD(m_nDestripeMaxIterations), 200),
          Real("Destripe max.change", TARVEX_HOLD(m_dDestripeMaxChange), kFixed9, "5.", 5.0),
          Int("Use low-pass filter", TARVEX_HOLD(m_bDestripeLowPass), 0),
          Real("Filter jump", TARVEX_HOLD(m_dDestripeFilterJump), kFixed9, "1.", 1.0)}});
    sections.push_back(
        {"COMPARE LINES",
         {Int("Control coordinate column", TARVEX_HOLD(m_nCmpControlCoordColumn), 0),
          Int("Control data column", TARVEX_HOLD(m_nCmpControlDataColumn), 0),
          Text("Control file", TARVEX_HOLD(m_strCmpControlFile), ""),
          Text("Control line", TARVEX_HOLD(m_strCmpControlLine), ""),
          Int("Control line column", TARVEX_HOLD(m_nCmpControlLineColumn), 0),
          Int("Field coordinate column", TARVEX_HOLD(m_nCmpFieldCoordColumn), 0),
          Int("Field data column", TARVEX_HOLD(m_nCmpFieldDataColumn), 0),
          Text("Field file", TARVEX_HOLD(m_strCmpFieldFile), ""),
          Text("Field line", TARVEX_HOLD(m_strCmpFieldLine), ""),
          Int("Field line column", TARVEX_HOLD(m_nCmpFieldLineColumn), 0)}});

    std::vector<Item> model = {
        Int("Type", TARVEX_HOLD(m_nSpecModelType), 0),
        Int("Geo Slopes", TARVEX_HOLD(m_nSpecGeoSlopes), 0),
        Int("Time Slopes", TARVEX_HOLD(m_nSpecTimeSlopes), 0),
        Int("Start points", TARVEX_HOLD(m_nSpecStartPoints), 20),
        Int("X column", TARVEX_HOLD(m_nSpecXColumn), 1),
        Int("Y column", TARVEX_HOLD(m_nSpecYColumn), 2),
        Int("Master", TARVEX_HOLD(m_nSpecMasterChannel), 9),
        Int("Reconstructed", TARVEX_HOLD(m_nSpecReconstructedChannel), 11),
        Int("Slave", TARVEX_HOLD(m_nSpecSlaveChannel), 8),
        Int("Variation", TARVEX_HOLD(m_nSpecVariationChannel), 12),
        Int("Use Auto Spectra", TARVEX_HOLD(m_bSpecAutoSpectra), 1),
        Real("Lag", TARVEX_HOLD(m_dSpecLag), kFixed6, "200.", 200.0),
        Real("Vertical Separation", TARVEX_HOLD(m_dSpecVerticalSeparation), kFixed6, "0.", 0.0),
        Real("Tail", TARVEX_HOLD(m_dSpecTail), kFixed6, "5.", 5.0),
        Real("Left margin", TARVEX_HOLD(m_dSpecLeftMargin), kFixed6, "10.", 10.0),
        Real("Right margin", TARVEX_HOLD(m_dSpecRightMargin), kFixed6, "10.", 10.0),
        Int("Use margins", TARVEX_HOLD(m_bSpecUseMargins), 0),
    };
    // A missing entry reads 0; an unreadable one keeps the start value.
    for (int i = 0; i < 6; ++i) {
        model.push_back(IntText(NumberedKey("SLOPE%d", i + 1),
                                [i](Settings& s) -> HolderRef { return &s.m_anSpecSlopes[i]; },
                                "0", std::nullopt));
    }
    for (int i = 0; i < 10; ++i) {
        model.push_back(Real(NumberedKey("MODEL%d", i + 1),
                             [i](Settings& s) -> HolderRef { return &s.m_adSpecModel[i]; },
                             kFixed6, "0", std::nullopt));
    }
    sections.push_back({"KVR SPECTRAL MODEL", std::move(model)});

    sections.push_back(
        {"KVR SIMULATION",
         {Text("Magnetic field file", TARVEX_HOLD(m_strSimMagFile), ""),
          Int("Column in mag file", TARVEX_HOLD(m_nSimMagColumn), 0),
          Real("Magnetometer rate, Hz", TARVEX_HOLD(m_dSimMagRate), kFixed6, "1.", 1.0),
          Real("Master - slave separation, m", TARVEX_HOLD(m_dSimSeparation), kFixed6, "250.",
               250.0),
          Text("Base station file", TARVEX_HOLD(m_strSimBaseFile), ""),
          Int("Base station header", TARVEX_HOLD(m_nSimBaseHeader), 0),
          Real("No value", TARVEX_HOLD(m_dSimNoValue), kFixed6, "99999.", 99999.0),
          Int("Base field column", TARVEX_HOLD(m_nSimBaseFieldColumn), 0),
          Int("Base time  column", TARVEX_HOLD(m_nSimBaseTimeColumn), 0),
          Int("Base date  column", TARVEX_HOLD(m_nSimBaseDateColumn), 0),
          Int("Base time/date format", TARVEX_HOLD(m_nSimBaseTimeFormat), 1),
          Int("Constant boat speed", TARVEX_HOLD(m_bSimConstantSpeed), 1),
          Real("Boat speed", TARVEX_HOLD(m_dSimBoatSpeed), kFixed6, "12.", 12.0),
          Int("Speed units", TARVEX_HOLD(m_nSimSpeedUnits), 0),
          Text("Speed file", TARVEX_HOLD(m_strSimSpeedFile), ""),
          Int("Speed column", TARVEX_HOLD(m_nSimSpeedColumn), 0),
          Int("Time column in the speed file", TARVEX_HOLD(m_nSimSpeedTimeColumn), 0),
          Int("Date column in the speed file", TARVEX_HOLD(m_nSimSpeedDateColumn), 0),
          Int("Speed time/date format", TARVEX_HOLD(m_nSimSpeedTimeFormat), 1),
          Text("KVR sim output file", TARVEX_HOLD(m_strSimOutputFile), ""),
          ClockTime("Start date", TARVEX_HOLD(m_tSimStartDate), 1052971200),
          ClockTime("Start time", TARVEX_HOLD(m_tSimStartTime), 1052971200),
          ClockTime("Stop date", TARVEX_HOLD(m_tSimStopDate), 1052971200),
          ClockTime("Stop time", TARVEX_HOLD(m_tSimStopTime), 1052971200),
          Int("Use all base station data", TARVEX_HOLD(m_bSimAllBaseData), 1),
          Int("Add noise to slave", TARVEX_HOLD(m_bSimAddNoise), 0),
          Real("Slave DC value", TARVEX_HOLD(m_dSimSlaveDc), kFixed6, "0.", 0.0),
          Real("Slave amplitude", TARVEX_HOLD(m_dSimSlaveAmplitude), kFixed6, "0.", 0.0),
          Real("Slave Period", TARVEX_HOLD(m_dSimSlavePeriod), kFixed6, "0.", 0.0),
          Real("Upward continue slave", TARVEX_HOLD(m_dSimUpwardContinue), kFixed6, "0.", 0.0)}});
    return sections;
}

}  // namespace tarvex::ini
