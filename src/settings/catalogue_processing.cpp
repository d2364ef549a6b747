// Processing and KVR settings.
#include "settings/catalogue.h"

namespace tarvex::ini {
namespace {

// The commas belong to the key and not to the value, whose four numbers are separated by single
// blanks. Both halves of DestripeCorners use this constant, so they cannot drift apart.
constexpr const char* kCornersKey = "SW corner, X,Y and NE corner, X,Y";

// Stored as south-west X, Y then north-east X, Y; held as X min, X max, Y min, Y max.
Step DestripeCorners() {
    return {[](Settings& s, const IniFile& file, std::string_view section, SettingsContext&) {
                // A missing entry is replaced by the default text, which then passes through the
                // same scan as a stored value.
                auto corners =
                    ScanFourReals(file.Get(section, kCornersKey).value_or("0 0 1000 1000"));
                // The scan yields four numbers or none, so one unreadable number discards the
                // stored corners as a whole and gives 0, 0, 1000, 1000. These figures repeat the
                // default text above, and the two must be changed together.
                std::array<double, 4> c = corners.value_or(std::array<double, 4>{0, 0, 1000, 1000});
                // The stored order alternates between the axes: "10 20 30 40" gives X min 10, Y
                // min 20, X max 30 and Y max 40. Filling the fields in the order X min, X max, Y
                // min, Y max would mix up the axes.
                s.processing.m_dDestripeXMin = c[0];
                s.processing.m_dDestripeYMin = c[1];
                s.processing.m_dDestripeXMax = c[2];
                s.processing.m_dDestripeYMax = c[3];
            },
            [](Settings& s, IniFile& file, std::string_view section, SettingsContext&) {
                // The numbers are written in the stored order, since the load half tells them
                // apart only by position. The blanks between them are needed as well, because
                // without them neighbouring numbers would run together.
                file.Set(section, kCornersKey,
                         FormatReal(s.processing.m_dDestripeXMin, kFixed9) + " " +
                             FormatReal(s.processing.m_dDestripeYMin, kFixed9) + " " +
                             FormatReal(s.processing.m_dDestripeXMax, kFixed9) + " " +
                             FormatReal(s.processing.m_dDestripeYMax, kFixed9));
            }};
}

}  // namespace

// Returns the rules for destriping, line comparison and the two KVR sections. Most entries tie one
// key to one field; DestripeCorners is the exception, with four fields under one key. The spectral
// model is first gathered in a list of its own because its numbered entries are added by loops.
std::vector<SectionRules> ProcessingSections() {
    std::vector<SectionRules> sections;
    // The Real entries give their default twice, as text for a missing entry and as a number for
    // an unreadable one, so a change to one needs the same change to the other. The line
    // separation, for example, is -1 in both cases. The column entries default to 1, 2, 3 and 4,
    // so X, Y, T and line start out on different columns.
    sections.push_back(
        {"DESTRIPE",
         {Text("Input file", TARVEX_HOLD(processing.m_strDestripeInputFile), "data.dat"),
          Text("Output file", TARVEX_HOLD(processing.m_strDestripeOutputFile), "output.dat"),
          Text("Statistics file", TARVEX_HOLD(processing.m_strDestripeStatsFile), "stat.dat"),
          Int("Output statistics file", TARVEX_HOLD(processing.m_bDestripeWriteStats), 0),
          Int("X column", TARVEX_HOLD(processing.m_nDestripeXColumn), 1),
          Int("Y column", TARVEX_HOLD(processing.m_nDestripeYColumn), 2),
          Int("T column", TARVEX_HOLD(processing.m_nDestripeTColumn), 3),
          Int("Line column", TARVEX_HOLD(processing.m_nDestripeLineColumn), 4),
          Real("Line separation", TARVEX_HOLD(processing.m_dDestripeLineSeparation), kFixed9, "-1.",
               -1.0),
          DestripeCorners(),
          Real("Destripe azimuth", TARVEX_HOLD(processing.m_dDestripeAzimuth), kFixed9, "90.",
               90.0),
          Real("Destripe cell size", TARVEX_HOLD(processing.m_dDestripeCellSize), kFixed9, "1.",
               1.0),
          Real("Destripe step", TARVEX_HOLD(processing.m_dDestripeStep), kFixed9, "0.01", 0.01),
          Int("Destripe max. iterations", TARVEX_HOLD(processing.m_nDestripeMaxIterations), 200),
          Real("Destripe max.change", TARVEX_HOLD(processing.m_dDestripeMaxChange), kFixed9, "5.",
               5.0),
          Int("Use low-pass filter", TARVEX_HOLD(processing.m_bDestripeLowPass), 0),
          Real("Filter jump", TARVEX_HOLD(processing.m_dDestripeFilterJump), kFixed9, "1.", 1.0)}});
    // The control and field sides mirror each other: each has a file, a line, a line column, a
    // coordinate column and a data column. The prefix in the key is what keeps the two sides
    // apart.
    sections.push_back(
        {"COMPARE LINES",
         {Int("Control coordinate column", TARVEX_HOLD(processing.m_nCmpControlCoordColumn), 0),
          Int("Control data column", TARVEX_HOLD(processing.m_nCmpControlDataColumn), 0),
          Text("Control file", TARVEX_HOLD(processing.m_strCmpControlFile), ""),
          Text("Control line", TARVEX_HOLD(processing.m_strCmpControlLine), ""),
          Int("Control line column", TARVEX_HOLD(processing.m_nCmpControlLineColumn), 0),
          Int("Field coordinate column", TARVEX_HOLD(processing.m_nCmpFieldCoordColumn), 0),
          Int("Field data column", TARVEX_HOLD(processing.m_nCmpFieldDataColumn), 0),
          Text("Field file", TARVEX_HOLD(processing.m_strCmpFieldFile), ""),
          Text("Field line", TARVEX_HOLD(processing.m_strCmpFieldLine), ""),
          Int("Field line column", TARVEX_HOLD(processing.m_nCmpFieldLineColumn), 0)}});

    // The fixed entries come first and the numbered ones are appended below, so this has to be a
    // list that can still grow before it goes into the section.
    std::vector<Item> model = {
        Int("Type", TARVEX_HOLD(kvr.m_nSpecModelType), 0),
        Int("Geo Slopes", TARVEX_HOLD(kvr.m_nSpecGeoSlopes), 0),
        Int("Time Slopes", TARVEX_HOLD(kvr.m_nSpecTimeSlopes), 0),
        Int("Start points", TARVEX_HOLD(kvr.m_nSpecStartPoints), 20),
        Int("X column", TARVEX_HOLD(kvr.m_nSpecXColumn), 1),
        Int("Y column", TARVEX_HOLD(kvr.m_nSpecYColumn), 2),
        Int("Master", TARVEX_HOLD(kvr.m_nSpecMasterChannel), 9),
        Int("Reconstructed", TARVEX_HOLD(kvr.m_nSpecReconstructedChannel), 11),
        Int("Slave", TARVEX_HOLD(kvr.m_nSpecSlaveChannel), 8),
        Int("Variation", TARVEX_HOLD(kvr.m_nSpecVariationChannel), 12),
        Int("Use Auto Spectra", TARVEX_HOLD(kvr.m_bSpecAutoSpectra), 1),
        Real("Lag", TARVEX_HOLD(kvr.m_dSpecLag), kFixed6, "200.", 200.0),
        Real("Vertical Separation", TARVEX_HOLD(kvr.m_dSpecVerticalSeparation), kFixed6, "0.", 0.0),
        Real("Tail", TARVEX_HOLD(kvr.m_dSpecTail), kFixed6, "5.", 5.0),
        Real("Left margin", TARVEX_HOLD(kvr.m_dSpecLeftMargin), kFixed6, "10.", 10.0),
        Real("Right margin", TARVEX_HOLD(kvr.m_dSpecRightMargin), kFixed6, "10.", 10.0),
        Int("Use margins", TARVEX_HOLD(kvr.m_bSpecUseMargins), 0),
    };
    // A missing entry reads 0; an unreadable one keeps the start value.
    for (int i = 0; i < 6; ++i) {
        // The index is captured by value because the lambda is called after the loop has ended.
        // SLOPE1 belongs to element 0 and SLOPE6 to element 5, so the array needs at least six
        // elements.
        model.push_back(IntText(
            NumberedKey("SLOPE%d", i + 1),
            [i](Settings& s) -> HolderRef { return &s.kvr.m_anSpecSlopes[i]; }, "0", std::nullopt));
    }
    // MODEL1 to MODEL10 follow the same scheme as the slopes, with real values: a missing entry
    // reads 0, and with no numeric fallback an unreadable one leaves the element as it was. The
    // loop limit must not exceed the length of m_adSpecModel.
    for (int i = 0; i < 10; ++i) {
        model.push_back(Real(
            NumberedKey("MODEL%d", i + 1),
            [i](Settings& s) -> HolderRef { return &s.kvr.m_adSpecModel[i]; }, kFixed6, "0",
            std::nullopt));
    }
    // The list is moved into the section and must not be used after this point.
    sections.push_back({"KVR SPECTRAL MODEL", std::move(model)});

    // Base station and speed file each have their own time column, date column and format, so the
    // two files may be laid out differently. The four start and stop entries share one default, so
    // without stored values the start and the stop coincide; "Use all base station data" is 1 by
    // default. Some keys contain double blanks, which are part of the text that existing files
    // hold.
    sections.push_back(
        {"KVR SIMULATION",
         {Text("Magnetic field file", TARVEX_HOLD(kvr.m_strSimMagFile), ""),
          Int("Column in mag file", TARVEX_HOLD(kvr.m_nSimMagColumn), 0),
          Real("Magnetometer rate, Hz", TARVEX_HOLD(kvr.m_dSimMagRate), kFixed6, "1.", 1.0),
          Real("Master - slave separation, m", TARVEX_HOLD(kvr.m_dSimSeparation), kFixed6, "250.",
               250.0),
          Text("Base station file", TARVEX_HOLD(kvr.m_strSimBaseFile), ""),
          Int("Base station header", TARVEX_HOLD(kvr.m_nSimBaseHeader), 0),
          Real("No value", TARVEX_HOLD(kvr.m_dSimNoValue), kFixed6, "99999.", 99999.0),
          Int("Base field column", TARVEX_HOLD(kvr.m_nSimBaseFieldColumn), 0),
          Int("Base time  column", TARVEX_HOLD(kvr.m_nSimBaseTimeColumn), 0),
          Int("Base date  column", TARVEX_HOLD(kvr.m_nSimBaseDateColumn), 0),
          Int("Base time/date format", TARVEX_HOLD(kvr.m_nSimBaseTimeFormat), 1),
          Int("Constant boat speed", TARVEX_HOLD(kvr.m_bSimConstantSpeed), 1),
          Real("Boat speed", TARVEX_HOLD(kvr.m_dSimBoatSpeed), kFixed6, "12.", 12.0),
          Int("Speed units", TARVEX_HOLD(kvr.m_nSimSpeedUnits), 0),
          Text("Speed file", TARVEX_HOLD(kvr.m_strSimSpeedFile), ""),
          Int("Speed column", TARVEX_HOLD(kvr.m_nSimSpeedColumn), 0),
          Int("Time column in the speed file", TARVEX_HOLD(kvr.m_nSimSpeedTimeColumn), 0),
          Int("Date column in the speed file", TARVEX_HOLD(kvr.m_nSimSpeedDateColumn), 0),
          Int("Speed time/date format", TARVEX_HOLD(kvr.m_nSimSpeedTimeFormat), 1),
          Text("KVR sim output file", TARVEX_HOLD(kvr.m_strSimOutputFile), ""),
          ClockTime("Start date", TARVEX_HOLD(kvr.m_tSimStartDate), 1052971200),
          ClockTime("Start time", TARVEX_HOLD(kvr.m_tSimStartTime), 1052971200),
          ClockTime("Stop date", TARVEX_HOLD(kvr.m_tSimStopDate), 1052971200),
          ClockTime("Stop time", TARVEX_HOLD(kvr.m_tSimStopTime), 1052971200),
          Int("Use all base station data", TARVEX_HOLD(kvr.m_bSimAllBaseData), 1),
          Int("Add noise to slave", TARVEX_HOLD(kvr.m_bSimAddNoise), 0),
          Real("Slave DC value", TARVEX_HOLD(kvr.m_dSimSlaveDc), kFixed6, "0.", 0.0),
          Real("Slave amplitude", TARVEX_HOLD(kvr.m_dSimSlaveAmplitude), kFixed6, "0.", 0.0),
          Real("Slave Period", TARVEX_HOLD(kvr.m_dSimSlavePeriod), kFixed6, "0.", 0.0),
          Real("Upward continue slave", TARVEX_HOLD(kvr.m_dSimUpwardContinue), kFixed6, "0.",
               0.0)}});
    return sections;
}

}  // namespace tarvex::ini
