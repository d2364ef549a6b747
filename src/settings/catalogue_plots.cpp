// Update-check, plot and time-offset settings.
#include "settings/catalogue.h"

namespace tarvex::ini {
namespace {

// Builds the rules for whichever mesh block the caller names by member pointer. The key names are
// the same for each block, so only the section name tells the meshes apart in the file, and two
// blocks placed under one section would overwrite each other. The rules keep member pointers and
// no addresses; a field is located when a Settings is handed in.
std::vector<Item> MeshKeys(TMeshSettings ViewSettings::*block) {
    // The parameter is auto because the members differ in type, and the resulting pointer must be
    // one that HolderRef can take. Both block and member are captured by value, since the returned
    // lambda is used after this function has ended.
    auto field = [block](auto TMeshSettings::*member) {
        return [block, member](Settings& s) -> HolderRef { return &((s.views.*block).*member); };
    };
    // The text default serves a missing entry and the number an unreadable one, and the two are
    // not equal for each key: a missing FONT SIZE reads as 80, an unreadable one as 12. FONT COLOR
    // likewise gives 16777215 or 0.
    return {
        IntText("DRAW X MESH", field(&TMeshSettings::drawX), "0", 0),
        IntText("DRAW Y MESH", field(&TMeshSettings::drawY), "0", 0),
        IntText("AUTO STEP X", field(&TMeshSettings::autoStepX), "0", 0),
        IntText("AUTO STEP Y", field(&TMeshSettings::autoStepY), "0", 0),
        Real("STEP X", field(&TMeshSettings::stepX), kFixed6, "1000.", 1000.0),
        Real("STEP Y", field(&TMeshSettings::stepY), kFixed6, "1000.", 1000.0),
        IntText("DECIMALS X", field(&TMeshSettings::decimalsX), "1", 1),
        IntText("DECIMALS Y", field(&TMeshSettings::decimalsY), "1", 1),
        IntText("FONT SIZE", field(&TMeshSettings::fontSize), "80", 12),
        IntText("FONT HEIGHT", field(&TMeshSettings::fontHeight), "-11", -11),
        IntText("FONT WEIGHT", field(&TMeshSettings::fontWeight), "400", 400),
        IntText("FONT ITALIC", field(&TMeshSettings::fontItalic), "0", 0),
        IntText("FONT COLOR", field(&TMeshSettings::fontColor), "16777215", 0),
        Text(
            "FONT NAME",
            [block](Settings& s) -> HolderRef {
                // The font name is a character array and not a string object, so the holder has to
                // carry the buffer together with its size. The sizeof gives the full capacity only
                // while fontName is an array; for a pointer it would give the size of the pointer.
                TMeshSettings& mesh = s.views.*block;
                return CharField{mesh.fontName, sizeof mesh.fontName};
            },
            "Arial"),
    };
}

}  // namespace

// Returns the rules for update checks, meshes, plots and time offsets. Keys such as "Clock bias
// unit" and "Time zone" recur in several sections for different fields, so a rule moved to another
// section would read another value.
std::vector<SectionRules> PlotAndTimeOffsetSections() {
    std::vector<SectionRules> sections;
    sections.push_back(
        {"Update check data",
         {IntCurrent("Version check type", TARVEX_HOLD(shell.m_nVersionCheckType)),
          TextCurrent("FTP site", TARVEX_HOLD(shell.m_strFtpSite)),
          TextCurrent("Beta info file name", TARVEX_HOLD(shell.m_strBetaInfoFile)),
          TextCurrent("Released info file name", TARVEX_HOLD(shell.m_strReleasedInfoFile)),
          Date("Date of latest beta on FTP", TARVEX_HOLD(shell.m_dBetaDateOnFtp), "01/01/98"),
          Date("Date of latest released on FTP", TARVEX_HOLD(shell.m_dReleasedDateOnFtp),
               "01/01/98")}});
    sections.push_back({"COORDINATE MESH", MeshKeys(&ViewSettings::g_MeshMap)});
    sections.push_back({"TIME/FIELD MESH", MeshKeys(&ViewSettings::g_MeshTimeField)});
    sections.push_back({"K/AMPLITUDE MESH", MeshKeys(&ViewSettings::g_MeshSpectrum)});
    sections.push_back(
        {"COLOR MAP PLOT PARAMETERS",
         {WriteOnly("Shaded relief", TARVEX_HOLD(views.m_bShadedRelief)),
          Real("Shade azimuth", TARVEX_HOLD(views.m_dShadeAzimuth), kGeneral6, "45.", 45.0),
          Real("Shade height", TARVEX_HOLD(views.m_dShadeHeight), kGeneral6, "45.", 45.0),
          Real("Shade vertical scale", TARVEX_HOLD(views.m_dShadeVerticalScale), kGeneral6, "0.01",
               0.01),
          Int("Equalization", TARVEX_HOLD(views.m_bEqualization), 1),
          Int("Total colors to use", TARVEX_HOLD(views.m_nTotalColors), 20)}});
    std::vector<Item> pens;
    for (int i = 0; i < kLinePenCount; ++i) {
        // The lambda copies i because it runs after the loop has ended, when a reference would
        // dangle. Keys start at 1 and the array at 0, so LINE_PEN1 belongs to m_anLinePens[0].
        // kLinePenCount must not exceed the length of that array.
        pens.push_back(HexNumber(
            NumberedKey("LINE_PEN%d", i + 1),
            [i](Settings& s) -> HolderRef { return &s.views.m_anLinePens[i]; }, "0xf000000"));
    }
    sections.push_back({"CUSTOM PENS", std::move(pens)});
    sections.push_back(
        {"BASE_STATION",
         {Int("Smoothing degree", TARVEX_HOLD(processing.m_nBaseSmoothingDegree), 4),
          Real("Data channel scale", TARVEX_HOLD(processing.m_dBaseDataScale), kFixed6, "1.", 1.0),
          Real("Data channel bias", TARVEX_HOLD(processing.m_dBaseDataBias), kFixed6, "0.", 0.0),
          Int("Clock bias unit", TARVEX_HOLD(processing.g_iBaseClockBiasUnit), 0),
          Int("Time zone", TARVEX_HOLD(processing.g_iBaseTimeZone), 0),
          Real("Last used time bias", TARVEX_HOLD(processing.m_dBaseLastTimeBias), kFixed6, "0.",
               0.0),
          Int("Last used zone checked", TARVEX_HOLD(processing.m_bBaseLastZoneChecked), 0)}});
    // "Use time zone" names no default, while the unit, the zone and the last bias fall back to 0.
    // The same split is used for the position offsets below, which have their own fields.
    sections.push_back(
        {"READINGS TIME OFFSET",
         {Int("Clock bias unit", TARVEX_HOLD(positioning.g_iReadingsClockBiasUnit), 0),
          Int("Time zone", TARVEX_HOLD(positioning.g_iReadingsTimeZone), 0),
          IntCurrent("Use time zone", TARVEX_HOLD(positioning.m_bReadingsUseTimeZone)),
          Real("Last used time bias", TARVEX_HOLD(positioning.m_dReadingsLastTimeBias), kFixed6,
               "0.", 0.0),
          IntCurrent("Change GPS time is sync with readings",
                     TARVEX_HOLD(positioning.m_bShiftGpsWithReadings))}});
    sections.push_back(
        {"POSITION TIME OFFSET",
         {Int("Clock bias unit", TARVEX_HOLD(positioning.g_iPositionsClockBiasUnit), 0),
          Int("Time zone", TARVEX_HOLD(positioning.g_iPositionsTimeZone), 0),
          IntCurrent("Use time zone", TARVEX_HOLD(positioning.m_bPositionsUseTimeZone)),
          Real("Last used time bias", TARVEX_HOLD(positioning.m_dPositionsLastTimeBias), kFixed6,
               "0.", 0.0)}});
    return sections;
}

}  // namespace tarvex::ini
