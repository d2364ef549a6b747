// Settings of the three GPS wizards: base-station time merge, converter download, routes.
#include <algorithm>

#include "settings/catalogue.h"

namespace tarvex::ini {
namespace {

// Stored patterns are added after the built-in ones; an entry without a pattern, or one
// equal in kind, name and pattern to an entry already held, is skipped, so saving and
// loading again never doubles the list.
Step BaseTimePatterns() {
    // Three parallel lists hold one pattern at each index: its kind, its name and its regex. The
    // load half grows them together, and the save half writes them under numbers that start at 1,
    // so index 0 is stored as TYPE1, NAME1 and REGEX1. Nothing here clears the lists, which is
    // what keeps the built-in patterns through a load.
    return {
        [](Settings& s, const IniFile& file, std::string_view section, SettingsContext&) {
            // With the default of 0, a section that lacks this key adds no patterns and the lists
            // stay as they were.
            int count = ReadCount(file, section, "N REGEX", 0, kMaxListEntries);
            for (int i = 1; i <= count; ++i) {
                auto kindText = file.Get(section, NumberedKey("TYPE%d", i));
                // A missing TYPE reads as kind 0. The value is narrowed to 16 bits before the
                // comparison below, so it is compared in the same form in which it is later
                // stored; 65537, for example, would become 1.
                auto kind = static_cast<std::uint16_t>(kindText ? ProfileInt(*kindText) : 0);
                std::string name = file.Get(section, NumberedKey("NAME%d", i)).value_or("");
                std::string regex = file.Get(section, NumberedKey("REGEX%d", i)).value_or("");
                // A gap in the numbering does not end the loop: with a count of 3 and no REGEX2,
                // entries 1 and 3 are still taken. The test comes before the pushes, so a skipped
                // entry leaves no stray kind or name behind.
                if (regex.empty()) continue;
                bool known = false;
                // The scan covers the list as it stands now, including patterns added by earlier
                // passes, so two equal entries in one file are held once. It is bounded by the
                // regex list but indexes the other two as well, so those must be at least as long.
                // Entries that share a regex but differ in kind or name are both kept.
                for (std::size_t k = 0; k < s.positioning.m_aBaseRegexes.size() && !known; ++k) {
                    known = s.positioning.m_aBaseRegexes[k] == regex &&
                            s.positioning.m_awBaseRegexKinds[k] == kind &&
                            s.positioning.m_aBaseRegexNames[k] == name;
                }
                if (known) continue;
                // The three pushes belong together. Leaving one out would shift later kinds or
                // names against their patterns, and could send the scan above past the end of a
                // shorter list.
                s.positioning.m_awBaseRegexKinds.push_back(kind);
                s.positioning.m_aBaseRegexNames.push_back(name);
                s.positioning.m_aBaseRegexes.push_back(regex);
            }
        },
        [](Settings& s, IniFile& file, std::string_view section, SettingsContext&) {
            // The kind list sets the count. The other two are checked against their own sizes, so
            // where one is shorter an empty text is written instead of reading past its end. An
            // entry saved with an empty regex is skipped by the next load.
            std::size_t count = s.positioning.m_awBaseRegexKinds.size();
            file.Set(section, "N REGEX", FormatInt(count));
            for (std::size_t i = 0; i < count; ++i) {
                int n = static_cast<int>(i + 1);
                file.Set(section, NumberedKey("TYPE%d", n),
                         FormatInt(s.positioning.m_awBaseRegexKinds[i]));
                file.Set(section, NumberedKey("NAME%d", n),
                         i < s.positioning.m_aBaseRegexNames.size()
                             ? s.positioning.m_aBaseRegexNames[i]
                             : "");
                file.Set(
                    section, NumberedKey("REGEX%d", n),
                    i < s.positioning.m_aBaseRegexes.size() ? s.positioning.m_aBaseRegexes[i] : "");
            }
        }};
}

// Builds the load and save halves for one numbered file list. The lambdas capture countKey and
// entryFormat as bare pointers, so the caller must pass strings that outlive the step, as string
// literals do. The list is named by a member pointer and looked up in the Settings given at each
// call, so the same code serves several lists.
Step FileList(const char* countKey, const char* entryFormat,
              std::vector<std::string> PositioningSettings::*list, bool emptyFirst) {
    return {[=](Settings& s, const IniFile& file, std::string_view section, SettingsContext&) {
                int count = ReadCount(file, section, countKey, 0, kMaxListEntries);
                // With emptyFirst set, the stored list replaces the held one, and a section
                // without the count key leaves it empty because the count is then 0. Without it,
                // stored entries are appended to what the list already holds.
                if (emptyFirst) (s.positioning.*list).clear();
                // A missing entry is added as an empty string and not skipped: with a count of 3
                // and no FILE2, three entries are added and the middle one is empty.
                for (int i = 1; i <= count; ++i) {
                    (s.positioning.*list)
                        .push_back(file.Get(section, NumberedKey(entryFormat, i)).value_or(""));
                }
            },
            [=](Settings& s, IniFile& file, std::string_view section, SettingsContext&) {
                // The load half reads only as many entries as this count announces, so it has to
                // come from the same list as the entries written below.
                file.Set(section, countKey, FormatInt((s.positioning.*list).size()));
                for (std::size_t i = 0; i < (s.positioning.*list).size(); ++i) {
                    file.Set(section, NumberedKey(entryFormat, int(i + 1)),
                             (s.positioning.*list)[i]);
                }
            }};
}

// DeviceCount writes this key and Devices reads it, so the shared constant keeps the two steps on
// the same text.
constexpr const char* kDeviceCountKey = "Number of supported devices";

// The count is written before the time-zone keys, the pairs after them.
Step DeviceCount() {
    // There is no load half because Devices reads the count itself, just before the pairs it
    // bounds. Both steps save from the same container, so the number written here matches the
    // pairs written later as long as no step between them changes that container.
    return {nullptr, [](Settings& s, IniFile& file, std::string_view section, SettingsContext&) {
                file.Set(section, kDeviceCountKey,
                         FormatInt(s.positioning.m_mapBabelDevices.size()));
            }};
}

// Stored devices are merged by alias into the built-in ones: a new alias is added, a
// known one takes the stored description.
Step Devices() {
    return {[](Settings& s, const IniFile& file, std::string_view section, SettingsContext&) {
                int count = ReadCount(file, section, kDeviceCountKey, 0, kMaxListEntries);
                for (int i = 1; i <= count; ++i) {
                    std::string description =
                        file.Get(section, NumberedKey("Device description%d", i)).value_or("");
                    std::string alias =
                        file.Get(section, NumberedKey("Device alias%d", i)).value_or("");
                    // Both parts are needed: the alias is what devices are matched by, and an
                    // empty description would wipe the text of a known device.
                    if (description.empty() || alias.empty()) continue;
                    auto& devices = s.positioning.m_mapBabelDevices;
                    // Despite its name, the container is a sequence of alias and description
                    // pairs, so the match is a linear search for the exact alias. The search is
                    // repeated on each pass, so no iterator is carried over an emplace_back.
                    auto known = std::find_if(devices.begin(), devices.end(),
                                              [&](const auto& d) { return d.first == alias; });
                    if (known != devices.end()) {
                        // Only the description changes, so the device keeps its place in the list.
                        // If a file holds the same alias twice, the second entry finds the first
                        // one here and the later description wins.
                        known->second = description;
                    } else {
                        devices.emplace_back(alias, description);
                    }
                }
            },
            [](Settings& s, IniFile& file, std::string_view section, SettingsContext&) {
                int i = 1;
                // Saving writes the whole merged list, built-in devices included, numbered from 1
                // in container order.
                for (const auto& [alias, description] : s.positioning.m_mapBabelDevices) {
                    file.Set(section, NumberedKey("Device description%d", i), description);
                    file.Set(section, NumberedKey("Device alias%d", i), alias);
                    ++i;
                }
            }};
}

}  // namespace

// Returns the rules for three sections, built afresh on each call. A plain entry ties one key to
// one field, and a hand-written step stands among them where a value is spread over several
// numbered keys.
std::vector<SectionRules> GpsWizardSections() {
    std::vector<SectionRules> sections;
    // The pattern list and the two file lists share this section, so each has its own count key
    // and its own entry names: FILE1 belongs to the input list and OUTPUT_FILE1 to the output
    // list.
    sections.push_back(
        {"GPS BASE STATION WIZARD",
         {IntCurrent("GPS DAY", TARVEX_HOLD(positioning.m_nBaseGpsDay)),
          IntCurrent("GPS MONTH", TARVEX_HOLD(positioning.m_nBaseGpsMonth)),
          IntCurrent("GPS YEAR", TARVEX_HOLD(positioning.m_nBaseGpsYear)),
          Int("BASE OUTPUT", TARVEX_HOLD(positioning.m_bBaseOutput), 0),
          Int("REVERSE OUTPUT", TARVEX_HOLD(positioning.m_bBaseReverseOutput), 0),
          Int("USE PPS", TARVEX_HOLD(positioning.m_bBaseUsePps), 0),
          Int("PPS ALIGN", TARVEX_HOLD(positioning.m_bBasePpsAlign), 0),
          Int("DATA SELECTION", TARVEX_HOLD(positioning.m_nBaseDataSelection), 0),
          Int("GPS SELECTION", TARVEX_HOLD(positioning.m_nBaseGpsSelection), 0),
          Int("PPS SELECTION", TARVEX_HOLD(positioning.m_nBasePpsSelection), 0),
          Real("TIME BIAS", TARVEX_HOLD(positioning.m_dBaseTimeBias), kGeneral6, "0.", 0.0),
          Int("ADD ASCII TIME STAMPS TO OUTPUT", TARVEX_HOLD(positioning.m_bBaseAddTimeStamps), 0),
          BaseTimePatterns(),
          FileList("N INPUT FILES", "FILE%d", &PositioningSettings::m_aBaseInputFiles, true),
          FileList("N OUTPUT FILES", "OUTPUT_FILE%d", &PositioningSettings::m_aBaseOutputFiles,
                   false)}});
    // DeviceCount and Devices are separate entries so that other keys can stand between the count
    // and the pairs. The custom offset has a text default for a missing entry but no numeric
    // fallback, so an unreadable one leaves the field as it was.
    sections.push_back(
        {"Tarvex GPS Babel interface",
         {TextCurrent("gpsbabel.exe location", TARVEX_HOLD(positioning.m_strGpsBabelPath)),
          TextCurrent("Device to download GPS data", TARVEX_HOLD(positioning.m_strBabelDevice)),
          TextCurrent("Port to download GPS data", TARVEX_HOLD(positioning.m_strBabelPort)),
          TextCurrent("Surfer file to keep download",
                      TARVEX_HOLD(positioning.m_strBabelSurferFile)),
          TextCurrent("Input GPX file", TARVEX_HOLD(positioning.m_strBabelInputGpx)),
          TextCurrent("Babel style file", TARVEX_HOLD(positioning.m_strBabelStyleFile)),
          TextCurrent("SURFER file name to load", TARVEX_HOLD(positioning.m_strBabelSurferToLoad)),
          IntCurrent("Use start stop selection", TARVEX_HOLD(positioning.m_bBabelUseStartStop)),
          IntCurrent("Auto load positions", TARVEX_HOLD(positioning.m_bBabelAutoLoad)),
          IntCurrent("Use UTC time", TARVEX_HOLD(positioning.m_bBabelUseUtc)),
          IntCurrent("Load surfer file", TARVEX_HOLD(positioning.m_bBabelLoadSurfer)),
          DeviceCount(),
          IntCurrent("Use different time zone", TARVEX_HOLD(positioning.m_bBabelOtherTimeZone)),
          IntCurrent("Time zone index", TARVEX_HOLD(positioning.m_nBabelTimeZone)),
          Real("Custom time offset", TARVEX_HOLD(positioning.m_dBabelTimeOffset), kGeneral6, "0.",
               std::nullopt),
          Devices()}});
    // The LooseReal entries give their default only as text, without the separate numeric fallback
    // that Real takes. A missing GPX WIZARD LENGTH, for instance, reads as 200.
    sections.push_back(
        {"GPX WIZARD",
         {IntCurrent("GPX WIZARD TYPE", TARVEX_HOLD(positioning.m_nGpxType)),
          IntCurrent("GPX WIZARD UNITS", TARVEX_HOLD(positioning.m_nGpxUnits)),
          TextCurrent("GPX WIZARD START LON", TARVEX_HOLD(positioning.m_strGpxStartLon)),
          TextCurrent("GPX WIZARD START LAT", TARVEX_HOLD(positioning.m_strGpxStartLat)),
          TextCurrent("GPX WIZARD END LON", TARVEX_HOLD(positioning.m_strGpxEndLon)),
          TextCurrent("GPX WIZARD END LAT", TARVEX_HOLD(positioning.m_strGpxEndLat)),
          LooseReal("GPX WIZARD AZIMUTH", TARVEX_HOLD(positioning.m_dGpxAzimuth), kFixed6, "0"),
          LooseReal("GPX WIZARD LENGTH", TARVEX_HOLD(positioning.m_dGpxLength), kFixed6, "200"),
          IntCurrent("GPX WIZARD CREATE PARALLEL", TARVEX_HOLD(positioning.m_bGpxCreateParallel)),
          IntCurrent("GPX WIZARD PARALLEL SIDE", TARVEX_HOLD(positioning.m_nGpxParallelSide)),
          LooseReal("GPX WIZARD ROUTE SPACING", TARVEX_HOLD(positioning.m_dGpxRouteSpacing),
                    kFixed6, "100"),
          IntCurrent("GPX WIZARD N PARALLEL ROUTES", TARVEX_HOLD(positioning.m_nGpxParallelRoutes)),
          IntCurrent("GPX WIZARD USE MAX DISTANCE", TARVEX_HOLD(positioning.m_bGpxUseMaxDistance)),
          LooseReal("GPX WIZARD MAX DISTANCE", TARVEX_HOLD(positioning.m_dGpxMaxDistance), kFixed6,
                    "10000"),
          IntCurrent("GPX WIZARD ALTERNATE ROUTES", TARVEX_HOLD(positioning.m_bGpxAlternateRoutes)),
          IntCurrent("GPX WIZARD ALTERNATE COUNT", TARVEX_HOLD(positioning.m_nGpxAlternateCount)),
          IntCurrent("GPX WIZARD INSERT ROUTE POINTS",
                     TARVEX_HOLD(positioning.m_bGpxInsertRoutePoints)),
          IntCurrent("GPX WIZARD ROUTE POINTS TYPE",
                     TARVEX_HOLD(positioning.m_nGpxRoutePointsType)),
          LooseReal("GPX WIZARD ROUTE POINTS SEPARATION",
                    TARVEX_HOLD(positioning.m_dGpxRoutePointSeparation), kFixed6, "1000"),
          IntCurrent("GPX WIZARD ROUTE POINTS NUMBER",
                     TARVEX_HOLD(positioning.m_nGpxRoutePointCount)),
          IntCurrent("GPX WIZARD HOW TO UPLOAD", TARVEX_HOLD(positioning.m_nGpxUploadMethod)),
          IntCurrent("GPX WIZARD START BASE CAMP", TARVEX_HOLD(positioning.m_bGpxStartBaseCamp)),
          TextCurrent("GPX WIZARD BASE CAMP PROGRAM",
                      TARVEX_HOLD(positioning.m_strGpxBaseCampProgram)),
          TextCurrent("GPX WIZARD UPLOAD FILE", TARVEX_HOLD(positioning.m_strGpxUploadFile)),
          TextCurrent("GPX WIZARD SAVE FILE", TARVEX_HOLD(positioning.m_strGpxSaveFile))}});
    return sections;
}

}  // namespace tarvex::ini
