// Instrument, download and import settings.
#include "settings/catalogue.h"

namespace tarvex::ini {
namespace {

// This text is the lookup key for counts in existing files, so its exact wording has to stay.
// Under a changed key the stored count would not be found and the load would fall back to 5.
constexpr const char* kReceiverCountKey = "Maximum number or receivers";

// Loads and saves the number of receivers that ReceiverCorrections loops over. Its load half must
// run before the one of that step, otherwise the corrections would be read for whatever count was
// held before. A missing count becomes 5, and kMaxReceivers is passed as the limit that the
// correction loops observe too.
Step ReceiverCount() {
    return {[](Settings& s, const IniFile& file, std::string_view section, SettingsContext&) {
                s.processing.m_nReceiverCount =
                    ReadCount(file, section, kReceiverCountKey, 5, kMaxReceivers);
            },
            [](Settings& s, IniFile& file, std::string_view section, SettingsContext&) {
                file.Set(section, kReceiverCountKey, FormatInt(s.processing.m_nReceiverCount));
            }};
}

// A correction that is missing, unreadable or 0 becomes 0.2 s per receiver position.
Step ReceiverCorrections() {
    return {[](Settings& s, const IniFile& file, std::string_view section, SettingsContext&) {
                // The count comes from the Settings and not from the file, which is why
                // ReceiverCount has to load first. The second bound holds the index below
                // kMaxReceivers even if the count was set to something larger elsewhere. A count
                // of 0 reads nothing and leaves the array untouched.
                for (int i = 1; i <= s.processing.m_nReceiverCount && i <= kMaxReceivers; ++i) {
                    auto text = file.Get(section, NumberedKey("RESV CORRECTION%d", i));
                    // Missing text turns into "0" and unreadable text into 0.0, so both cases meet
                    // in the single zero test on the next line.
                    double value = ScanReal(text.value_or("0")).value_or(0.0);
                    // Keys count from 1 and the array from 0, so RESV CORRECTION1 fills element 0.
                    // With five receivers and no stored corrections the result is 0.2, 0.4, 0.6,
                    // 0.8 and 1.0 s. A stored 0 cannot be told from a missing entry and is
                    // replaced as well, while a negative value is kept.
                    s.processing.m_adReceiverTimeCorrection[i - 1] = value == 0.0 ? 0.2 * i : value;
                }
            },
            [](Settings& s, IniFile& file, std::string_view section, SettingsContext&) {
                // The bounds match those of the load half, so only the corrections in use are
                // written; elements beyond the count are not stored.
                for (int i = 1; i <= s.processing.m_nReceiverCount && i <= kMaxReceivers; ++i) {
                    file.Set(section, NumberedKey("RESV CORRECTION%d", i),
                             FormatReal(s.processing.m_adReceiverTimeCorrection[i - 1], kFixed6));
                }
            }};
}

}  // namespace

// Returns the rules grouped by section of the file and not by group of the Settings: DEBUG, for
// one, fills both shell and instruments. The key texts are what ties a field to its value in
// existing files, so unusual spellings and double blanks in them must stay. Where an entry has
// both a text and a numeric default, the text serves a missing entry and the number an unreadable
// one. The two agree throughout this function, so change them together.
std::vector<SectionRules> InstrumentSections() {
    std::vector<SectionRules> sections;
    sections.push_back({"DEBUG",
                        {IntText("CONSOLE WINDOW", TARVEX_HOLD(shell.g_bDebugConsole), "0", 0),
                         IntText("SERMOVE", TARVEX_HOLD(shell.m_bUseSermoveTool), "0", 0),
                         Real("430_TIME_CORRECTION", TARVEX_HOLD(instruments.m_d430TimeCorrection),
                              kFixed6, "0", 0.0)}});
    // ReceiverCount stands ahead of ReceiverCorrections because the corrections are loaded for the
    // count just read. The body length between them goes to the model group and has no part in
    // that dependency, so only the order of the two steps matters.
    sections.push_back(
        {"RESV TIME CORRECTIONS",
         {ReceiverCount(),
          Real("Receiver  body length", TARVEX_HOLD(model.m_dReceiverBodyLength), kFixed6, "0.6",
               0.6),
          ReceiverCorrections(),
          Real("Resivane Sample rate, 10th seconds", TARVEX_HOLD(processing.m_dResvSampleRate),
               kFixed6, "1", 1.0),
          Text("Resivane pseudo section path file",
               TARVEX_HOLD(processing.m_strPseudoSectionPathFile), ""),
          Real("Resivane path interval", TARVEX_HOLD(processing.m_dPseudoSectionPathInterval),
               kFixed6, "20", 20.0),
          Text("Resivane conversion input file", TARVEX_HOLD(processing.m_strResvConvInputFile),
               ""),
          Text("Resivane conversion output file", TARVEX_HOLD(processing.m_strResvConvOutputFile),
               ""),
          Int("Resivane conversion type file", TARVEX_HOLD(processing.m_nResvConvFileType), 0),
          Int("Resivane conversion column", TARVEX_HOLD(processing.m_nResvConvColumn), 0),
          Int("Resivane conversion Y column", TARVEX_HOLD(processing.m_nResvConvYColumn), 1),
          Int("Resivane conversion into Lat/Lon", TARVEX_HOLD(processing.m_bResvConvToLatLon), 0),
          Int("Resivane 3D conversion", TARVEX_HOLD(processing.m_bResvConv3D), 0)}});
    // The IntCurrent and TextCurrent entries name no default, unlike the two LooseReal ones: a
    // missing time difference reads as 5 and a missing separation as 1.
    sections.push_back(
        {"T420_SETTINGS",
         {IntCurrent("USE SAVED HEADER", TARVEX_HOLD(instrumentFiles.m_bUseSavedHeader)),
          TextCurrent("FILE HEADER", TARVEX_HOLD(instrumentFiles.m_strCsvFileHeader)),
          LooseReal("GRADIOMETER TIME DIFFERENCE",
                    TARVEX_HOLD(instrumentFiles.m_dGradTimeDifference), kFixed6, "5"),
          LooseReal("GRADIOMETER SEPARATION", TARVEX_HOLD(instrumentFiles.m_dGradSeparation),
                    kFixed6, "1"),
          IntCurrent("USE STANDARD SIZE FOR POSITION MARK",
                     TARVEX_HOLD(instrumentFiles.m_bStandardPositionMark))}});
    sections.push_back(
        {"QUENDA BINARY TO ASCII",
         {Text("Output file", TARVEX_HOLD(instrumentFiles.m_strQuendaBinOutputFile), ""),
          Text("Input file", TARVEX_HOLD(instrumentFiles.m_strQuendaBinInputFile), ""),
          Text("Parser file", TARVEX_HOLD(instrumentFiles.m_strQuendaBinParserFile), ""),
          Int("User trigger time", TARVEX_HOLD(instrumentFiles.m_nQuendaBinTriggerTime), 0),
          Int("Record length", TARVEX_HOLD(instrumentFiles.m_nQuendaBinRecordLength), 0)}});
    // The bracketed words in the separator key explain the stored codes but are also part of the
    // key. Its default of 0 therefore means a space. The scale factors default to 1, which changes
    // nothing when multiplied in.
    sections.push_back(
        {"SURFER IMPORT ADVANCED SETTINGS",
         {Int("Time format", TARVEX_HOLD(imports.m_nSurferTimeFormat), 0),
          Int("Use adavanced Surfer settings", TARVEX_HOLD(imports.m_bSurferAdvanced), 0),
          Text("Comments characters", TARVEX_HOLD(imports.m_strSurferComments), ""),
          Int("Number of header lines", TARVEX_HOLD(imports.m_nSurferHeaderLines), 0),
          Real("Scale factor for X position", TARVEX_HOLD(imports.m_dSurferScaleX), kGeneral6, "1.",
               1.0),
          Real("Scale factor for Y position", TARVEX_HOLD(imports.m_dSurferScaleY), kGeneral6, "1.",
               1.0),
          Real("Scale factor for data", TARVEX_HOLD(imports.m_dSurferScaleData), kGeneral6, "1.",
               1.0),
          Int("Field separator (0-space, 1-comma)", TARVEX_HOLD(imports.m_nSurferSeparator), 0)}});
    sections.push_back({"PREFIXED FILE READING",
                        {Int("Policy", TARVEX_HOLD(imports.m_nPrefixPolicy), 0),
                         Text("Prefix string", TARVEX_HOLD(imports.m_strPrefixString), "")}});
    sections.push_back(
        {"ASCII DATA SERIAL DOWNLOAD",
         {Int("COM PORT", TARVEX_HOLD(instrumentFiles.m_nAsciiComPort), 0),
          Int("BAUD RATE", TARVEX_HOLD(instrumentFiles.m_nAsciiBaudChoice), 6),
          Text("FILE NAME", TARVEX_HOLD(instrumentFiles.m_strAsciiFileName), "download.stn"),
          Int("DOWNLOAD ONLY", TARVEX_HOLD(instrumentFiles.m_bAsciiDownloadOnly), 0),
          Int("USE ADVANCED SETTINGS", TARVEX_HOLD(instrumentFiles.m_bAsciiAdvanced), 0),
          Int("DATA PARITY", TARVEX_HOLD(instrumentFiles.m_nAsciiParity), 0),
          Int("DATA BITS", TARVEX_HOLD(instrumentFiles.m_nAsciiDataBits), 0),
          Int("STOP BITS", TARVEX_HOLD(instrumentFiles.m_nAsciiStopBits), 0),
          Int("DATA TIME OUT TO CLOSE DIALOG", TARVEX_HOLD(instrumentFiles.m_nAsciiCloseTimeout),
              2)}});
    // The first key spells out its own codes, 0 for base and 1 for rover. Rewording it, even to
    // describe a further role, would cut the field off from values already stored.
    sections.push_back(
        {"RBS",
         {IntCurrent("RBS use: base(0) rover(1)", TARVEX_HOLD(instrumentFiles.m_nRbsRole)),
          IntCurrent("Adjust RBS time on input", TARVEX_HOLD(instrumentFiles.m_bRbsAdjustTime)),
          IntCurrent("RBS time zone", TARVEX_HOLD(instrumentFiles.m_nRbsTimeZone)),
          TextCurrent("RBS log file name", TARVEX_HOLD(instrumentFiles.m_strRbsLogFile)),
          IntCurrent("Open RBS file after import",
                     TARVEX_HOLD(instrumentFiles.m_bRbsOpenAfterImport)),
          IntCurrent("Remove RBS file after import",
                     TARVEX_HOLD(instrumentFiles.m_bRbsRemoveAfterImport))}});
    sections.push_back(
        {"EM62 MII device type for conversion",
         {IntCurrent("Device type", TARVEX_HOLD(instrumentFiles.m_nEm61DeviceType))}});
    return sections;
}

}  // namespace tarvex::ini
