// File, port, grid, export and header settings.
#include <cstring>

#include "settings/catalogue.h"
#include "settings/open_line_check.h"

namespace tarvex::ini {
namespace {

// A number no registered line has opens File > Open on its first line.
Step KnownOpenLine() {
    // Has to follow the "Type" key, whose freshly loaded number it checks. There is no save half
    // because the "Type" rule already writes the number.
    return {[](Settings& s, const IniFile&, std::string_view, SettingsContext&) {
                // The check itself may be unset, so it is tested before it is called; with no
                // check installed the index also becomes 1.
                if (!OpenLineKnown() || !OpenLineKnown()(s.shell.g_iOpenFilterIndex))
                    s.shell.g_iOpenFilterIndex = 1;
            },
            nullptr};
}

// The list is not emptied first and a missing section gives one entry named "POS_1".
Step AdditionalShifts() {
    // Entry i is spread over four keys, numbered from 1: POS_i for the name and POS_Xi, POS_Yi and
    // POS_Zi for the offsets. Since loading appends, a second load into the same settings adds the
    // entries again.
    return {
        [](Settings& s, const IniFile& file, std::string_view section, SettingsContext&) {
            int count = ReadCount(file, section, "N OF SHIFTS", 1, kMaxListEntries);
            for (int i = 1; i <= count; ++i) {
                TAdditionalShift shift;
                std::string name = NumberedKey("POS_%d", i);
                // The key doubles as the default name, so an entry whose name is missing is still
                // called after its number, such as "POS_3".
                std::string stored = file.Get(section, name).value_or(name);
                // m_szName has 100 bytes, which leaves 99 for the text. The memcpy below copies
                // one byte more than the cut text to bring the terminator along, so a longer
                // result here would run past the array.
                std::string cut = CutUtf8(stored, sizeof shift.m_szName - 1);
                std::memcpy(shift.m_szName, cut.c_str(), cut.size() + 1);
                // A missing key and an unreadable value both end as 0: the first through the text
                // "0.0", the second through the empty result of ScanReal. One bad number therefore
                // does not lose the rest of the entry.
                auto real = [&](const char* format) {
                    auto text = file.Get(section, NumberedKey(format, i));
                    return ScanReal(text.value_or("0.0")).value_or(0.0);
                };
                // X in the file is the distance back, Y the distance to the right and Z the
                // height. The save half must keep the same pairing, or offsets would swap axes
                // after a restart.
                shift.m_dBack = real("POS_X%d");
                shift.m_dRight = real("POS_Y%d");
                shift.m_dHeight = real("POS_Z%d");
                s.positioning.g_aAdditionalShifts.push_back(shift);
            }
        },
        [](Settings& s, IniFile& file, std::string_view section, SettingsContext&) {
            // The count tells the next load where to stop. This step removes no keys, so after the
            // list has shrunk from 5 entries to 3 it is the count that keeps entries 4 and 5 from
            // being read.
            file.Set(section, "N OF SHIFTS", FormatInt(s.positioning.g_aAdditionalShifts.size()));
            int i = 1;
            for (const TAdditionalShift& shift : s.positioning.g_aAdditionalShifts) {
                // strnlen keeps the read inside the array even if the name fills all 100 bytes and
                // has no terminator.
                file.Set(
                    section, NumberedKey("POS_%d", i),
                    std::string(shift.m_szName, ::strnlen(shift.m_szName, sizeof shift.m_szName)));
                // The offsets are written with the kFixed6 format, so digits finer than that do
                // not survive a save and reload.
                file.Set(section, NumberedKey("POS_X%d", i), FormatReal(shift.m_dBack, kFixed6));
                file.Set(section, NumberedKey("POS_Y%d", i), FormatReal(shift.m_dRight, kFixed6));
                file.Set(section, NumberedKey("POS_Z%d", i), FormatReal(shift.m_dHeight, kFixed6));
                ++i;
            }
        }};
}

// Every offset record carries the towing choice and distance, which are stored once.
Step DragIntoShifts() {
    // Needs both the offset list and the two DRUGGING keys in place. The catalogue order provides
    // this: ADDITIONAL SHIFTS comes before DRUGGING, and this step stands after the keys of its
    // own section. Run earlier, it would copy the old towing values or find no entries to fill.
    return {[](Settings& s, const IniFile&, std::string_view, SettingsContext&) {
                for (TAdditionalShift& shift : s.positioning.g_aAdditionalShifts) {
                    // Any per-entry distance or mode is overwritten, so after a load all entries
                    // agree with the single stored pair.
                    shift.m_dDragDistance = s.positioning.g_dDragDistance;
                    shift.m_nDragMode = s.positioning.g_bUseDrag;
                }
            },
            nullptr};
}

// Each run starts with these two off, although the file keeps the last values.
Step ResetOffsetSwitches() {
    // Must stay behind the "USE UTM" and "Correct in sec" keys: placed before them, the values
    // read afterwards would replace these zeros. Saving is left to those two key rules, which is
    // how the last values still reach the file.
    return {[](Settings& s, const IniFile&, std::string_view, SettingsContext&) {
                s.positioning.g_bOffsetUseUtm = 0;
                s.positioning.g_bCorrectInSeconds = 0;
            },
            nullptr};
}

}  // namespace

// The order of the sections here has no effect on the file, because BuildCatalogue sorts them by
// name. The order of the items inside a section does matter: it is kept as written, and the steps
// count on the keys listed before them.
std::vector<SectionRules> FileAndExportSections() {
    std::vector<SectionRules> sections;
    sections.push_back({"File",
                        {Int("Type", TARVEX_HOLD(shell.g_iOpenFilterIndex), 1).AtLeast(1, 1),
                         KnownOpenLine(), Text("Path", TARVEX_HOLD(shell.g_strOpenPath), "")}});
    sections.push_back(
        {"COM",
         {Int("Port", TARVEX_HOLD(instrumentFiles.g_iComPort), 0).AtLeast(0, 0),
          Int("Baud", TARVEX_HOLD(instrumentFiles.g_iBaudChoice), 0).Between(0, 6, 0)}});
    // The lower bound of 0.01 keeps both spacings above zero and is the smallest positive number
    // that two decimals can express. The origins may be negative, so their range is symmetric
    // about 0.
    sections.push_back(
        {"GRID",
         {RealNoDefault("LineSpacing", TARVEX_HOLD(model.g_dGridLineSpacing), kFixed2, 5.0)
              .Between(0.01, 100000, 5.0),
          RealNoDefault("MarkSpacing", TARVEX_HOLD(model.g_dGridMarkSpacing), kFixed2, 20.0)
              .Between(0.01, 100000, 20.0),
          RealNoDefault("XOrigin", TARVEX_HOLD(model.g_dGridXOrigin), kFixed2, 0.0)
              .Between(-1000000, 1000000, 0.0),
          RealNoDefault("YOrigin", TARVEX_HOLD(model.g_dGridYOrigin), kFixed2, 0.0)
              .Between(-1000000, 1000000, 0.0),
          Int("Orientation", TARVEX_HOLD(model.g_iGridOrientation), 0).Between(0, 15, 0)}});
    sections.push_back(
        {"EXPORT",
         {RealNoDefault("BiasField", TARVEX_HOLD(exportDefaults.g_dExportBias), kFixed3, 0.0)
              .Between(-115000, 115000, 0.0),
          RealNoDefault("SensorSeparation", TARVEX_HOLD(exportDefaults.g_dExportSensorSeparation),
                        kFixed2, 1.0)
              // The export dialog accepts up to 1,000,000; a value it stored must load again.
              .Between(0.01, 1000000, 1.0),
          Int("SensorType", TARVEX_HOLD(exportDefaults.g_iExportSensorLayout), 0).Between(0, 8, 0),
          // A stored export format number (export/export_format.h), whichever export left
          // it: each export offers its first format for a number it does not write.
          Int("FileFormat", TARVEX_HOLD(exportDefaults.g_iExportFileFormat), 0).AtLeast(0, 0),
          Int("ForwardDirection", TARVEX_HOLD(exportDefaults.g_iExportOrderDirection), 1)
              .Between(0, 7, 1)}});
    // This section and the next use the same key name for two separate fields, so the section name
    // alone tells the two survey types apart.
    sections.push_back(
        {"410",
         {Int("SurveyType", TARVEX_HOLD(instrumentFiles.g_i410SurveyType), 0).Between(0, 2, 0)}});
    sections.push_back(
        {"430",
         {Int("SurveyType", TARVEX_HOLD(instrumentFiles.g_i430SurveyType), 0).Between(0, 2, 0)}});
    // A single step covers the whole section, since the number of its keys depends on the length
    // of the list.
    sections.push_back({"ADDITIONAL SHIFTS", {AdditionalShifts()}});
    // The section and key names are the ones existing files contain. Spelling them differently
    // here would leave stored values unread, and a changed section name would also have to change
    // in kWriteOrder.
    sections.push_back(
        {"DRUGGING",
         {IntText("USE DRUGGING", TARVEX_HOLD(positioning.g_bUseDrag), "0", 0),
          Real("DRUG DISTANCE", TARVEX_HOLD(positioning.g_dDragDistance), kFixed3, "0.0", 0.0),
          DragIntoShifts()}});
    // The two point counts are bounded below by 2 and have no upper bound here.
    sections.push_back(
        {"OFFSET PARAMETERS",
         {IntText("USE UTM", TARVEX_HOLD(positioning.g_bOffsetUseUtm), "0", 0),
          IntText("Look forward points", TARVEX_HOLD(positioning.g_nLookForwardPoints), "0", 5)
              .AtLeast(2, 2),
          IntText("Look backward points", TARVEX_HOLD(positioning.g_nLookBackwardPoints), "0", 5)
              .AtLeast(2, 2),
          IntText("Correct in sec", TARVEX_HOLD(positioning.g_bCorrectInSeconds), "0", 0),
          ResetOffsetSwitches()}});
    // The text keys carry no default in this table, while the azimuth and the method and type
    // numbers name 0 as theirs. The Res2dinv, Res3Dinv and Resivane keys share this section too,
    // so they are found here and not under a heading of their own.
    sections.push_back(
        {"Interpex Header",
         {TextCurrent("Client", TARVEX_HOLD(exportFiles.g_strInterpexClient)),
          TextCurrent("County", TARVEX_HOLD(exportFiles.g_strInterpexCounty)),
          TextCurrent("Project", TARVEX_HOLD(exportFiles.g_strInterpexProject)),
          TextCurrent("Location", TARVEX_HOLD(exportFiles.g_strInterpexLocation)),
          TextCurrent("Equipment", TARVEX_HOLD(exportFiles.g_strInterpexEquipment)),
          TextCurrent("Res2dinv file header", TARVEX_HOLD(exportFiles.g_strRes2dinvHeader)),
          TextCurrent("Interpex output file", TARVEX_HOLD(exportFiles.g_strInterpexOutputFile)),
          TextCurrent("Res2Dinv output file", TARVEX_HOLD(exportFiles.g_strRes2dinvOutputFile)),
          TextCurrent("Res3Dinv output file", TARVEX_HOLD(exportFiles.g_strRes3dinvOutputFile)),
          Real("Azimuth", TARVEX_HOLD(exportFiles.g_dInterpexAzimuth), kFixed6, "0.0", 0.0),
          IntText("Interpex average method", TARVEX_HOLD(exportFiles.g_iInterpexAverageMethod), "0",
                  0),
          IntText("Resivane export type", TARVEX_HOLD(exportFiles.g_iResivaneExportType), "0", 0),
          IntText("Res2dinv average method", TARVEX_HOLD(exportFiles.g_iRes2dinvAverageMethod), "0",
                  0)}});
    // Both strings go through HexText, unlike the other text keys of this theme. The kind of rule
    // decides the stored form, so it cannot be exchanged for Text without regard to files already
    // written.
    sections.push_back(
        {"DELETED READINGS EXPORT",
         {HexText("STRING", TARVEX_HOLD(exportFiles.m_strDeletedMarker)),
          HexText("FORMAT", TARVEX_HOLD(exportFiles.m_strDeletedFormat)),
          IntCurrent("USE DEFAULT", TARVEX_HOLD(exportFiles.m_bDeletedUseDefault))}});
    return sections;
}

}  // namespace tarvex::ini
