// Settings of the three GPS wizards: base-station time merge, converter download, routes.
#include <algorithm>

#include "settings/catalogue.h"

namespace tarvex::ini {
namespace {

// Stored patterns are added after the built-in ones; an entry without a pattern, or one
// equal in kind, name and pattern to an entry already held, is skipped, so saving and
// loading again never doubles the list.
Step BaseTimePatterns() {
    return {[](Settings& s, const IniFile& file, std::string_view section, SettingsContext&) {
                int count = ReadCount(file, section, "N REGEX", 0, kMaxListEntries);
                for (int i = 1; i <= count; ++i) {
                    auto kindText = file.Get(section, NumberedKey("TYPE%d", i));
                    auto kind = static_cast<std::uint16_t>(kindText ? ProfileInt(*kindText) : 0);
                    std::string name = file.Get(section, NumberedKey("NAME%d", i)).value_or("");
                    std::string regex = file.Get(section, NumberedKey("REGEX%d", i)).value_or("");
                    if (regex.empty()) continue;
                    bool known = false;
                    for (std::size_t k = 0; k < s.m_aBaseRegexes.size() && !known; ++k) {
                        known = s.m_aBaseRegexes[k] == regex && s.m_awBaseRegexKinds[k] == kind &&
                                s.m_aBaseRegexNames[k] == name;
                    }
                    if (known) continue;
                    s.m_awBaseRegexKinds.push_back(kind);
                    s.m_aBaseRegexNames.push_back(name);
                    s.m_aBaseRegexes.push_back(regex);
                }
            },
            [](Settings& s, IniFile& file, std::string_view section, SettingsContext&) {
                std::size_t count = s.m_awBaseRegexKinds.size();
                file.Set(section, "N REGEX", FormatInt(count));
                for (std::size_t i = 0; i < count; ++i) {
                    int n = static_cast<int>(i + 1);
                    file.Set(section, NumberedKey("TYPE%d", n), FormatInt(s.m_awBaseRegexKinds[i]));
                    file.Set(section, NumberedKey("NAME%d", n),
                             i < s.m_aBaseRegexNames.size() ? s.m_aBaseRegexNames[i] : "");
                    file.Set(section, NumberedKey("REGEX%d", n),
                             i < s.m_aBaseRegexes.size() ? s.m_aBaseRegexes[i] : "");
                }
            }};
}

Step FileList(const char* countKey, const char* entryFormat,
              std::vector<std::string> Settings::*list, bool emptyFirst) {
    return {[=](Settings& s, const IniFile& file, std::string_view section, SettingsContext&) {
                int count = ReadCount(file, section, countKey, 0, kMaxListEntries);
                if (emptyFirst) (s.*list).clear();
                for (int i = 1; i <= count; ++i) {
                    (s.*list).push_back(file.Get(section, NumberedKey(entryFormat, i)).value_or(""));
                }
            },
            [=](Settings& s, IniFile& file, std::string_view section, SettingsContext&) {
                file.Set(section, countKey, FormatInt((s.*list).size()));
                for (std::size_t i = 0; i < (s.*list).size(); ++i) {
                    file.Set(section, NumberedKey(entryFormat, int(i + 1)), (s.*list)[i]);
                }
            }};
}

constexpr const char* kDeviceCountKey = "Number of supported devices";

// The count is written before the time-zone keys, the pairs after them.
Step DeviceCount() {
    return {nullptr, [](Settings& s, IniFile& file, std::string_view section, SettingsContext&) {
                file.Set(section, kDeviceCountKey, FormatInt(s.m_mapBabelDevices.size()));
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
                    if (description.empty() || alias.empty()) continue;
                    auto& devices = s.m_mapBabelDevices;
                    auto known = std::find_if(devices.begin(), devices.end(),
                                              [&](const auto& d) { return d.first == alias; });
                    if (known != devices.end()) {
                        known->second = description;
                    } else {
                        devices.emplace_back(alias, description);
                    }
                }
            },
            [](Settings& s, IniFile& file, std::string_view section, SettingsContext&) {
                int i = 1;
                for (const auto& [alias, description] : s.m_mapBabelDevices) {
                    file.Set(section, NumberedKey("Device description%d", i), description);
                    file.Set(section, NumberedKey("Device alias%d", i), alias);
                    ++i;
                }
            }};
}

}  // namespace

std::vector<SectionRules> GpsWizardSections() {
    std::vector<SectionRules> sections;
    sections.push_back(
        {"GPS BASE STATION WIZARD",
         {IntCurrent("GPS DAY", TARVEX_HOLD(m_nBaseGpsDay)),
          IntCurrent("GPS MONTH", TARVEX_HOLD(m_nBaseGpsMonth)),
          IntCurrent("GPS YEAR", TARVEX_HOLD(m_nBaseGpsYear)),
          Int("BASE OUTPUT", TARVEX_HOLD(m_bBaseOutput), 0),
          Int("REVERSE OUTPUT", TARVEX_HOLD(m_bBaseReverseOutput), 0),
          Int("USE PPS", TARVEX_HOLD(m_bBaseUsePps), 0),
          Int("PPS ALIGN", TARVEX_HOLD(m_bBasePpsAlign), 0),
          Int("DATA SELECTION", TARVEX_HOLD(m_nBaseDataSelection), 0),
          Int("GPS SELECTION", TARVEX_HOLD(m_nBaseGpsSelection), 0),
          Int("PPS SELECTION", TARVEX_HOLD(m_nBasePpsSelection), 0),
          Real("TIME BIAS", TARVEX_HOLD(m_dBaseTimeBias), kGeneral6, "0.", 0.0),
          Int("ADD ASCII TIME STAMPS TO OUTPUT", TARVEX_HOLD(m_bBaseAddTimeStamps), 0),
          BaseTimePatterns(),
          FileList("N INPUT FILES", "FILE%d", &Settings::m_aBaseInputFiles, true),
          FileList("N OUTPUT FILES", "OUTPUT_FILE%d", &Settings::m_aBaseOutputFiles, false)}});
    sections.push_back(
        {"Tarvex GPS Babel interface",
         {TextCurrent("gpsbabel.exe location", TARVEX_HOLD(m_strGpsBabelPath)),
          TextCurrent("Device to download GPS data", TARVEX_HOLD(m_strBabelDevice)),
          TextCurrent("Port to download GPS data", TARVEX_HOLD(m_strBabelPort)),
          TextCurrent("Surfer file to keep download", TARVEX_HOLD(m_strBabelSurferFile)),
          TextCurrent("Input GPX file", TARVEX_HOLD(m_strBabelInputGpx)),
          TextCurrent("Babel style file", TARVEX_HOLD(m_strBabelStyleFile)),
          TextCurrent("SURFER file name to load", TARVEX_HOLD(m_strBabelSurferToLoad)),
          IntCurrent("Use start stop selection", TARVEX_HOLD(m_bBabelUseStartStop)),
          IntCurrent("Auto load positions", TARVEX_HOLD(m_bBabelAutoLoad)),
          IntCurrent("Use UTC time", TARVEX_HOLD(m_bBabelUseUtc)),
          IntCurrent("Load surfer file", TARVEX_HOLD(m_bBabelLoadSurfer)),
          DeviceCount(),
          IntCurrent("Use different time zone", TARVEX_HOLD(m_bBabelOtherTimeZone)),
          IntCurrent("Time zone index", TARVEX_HOLD(m_nBabelTimeZone)),
          Real("Custom time offset", TARVEX_HOLD(m_dBabelTimeOffset), kGeneral6, "0.",
               std::nullopt),
          Devices()}});
    sections.push_back(
        {"GPX WIZARD",
         {IntCurrent("GPX WIZARD TYPE", TARVEX_HOLD(m_nGpxType)),
          IntCurrent("GPX WIZARD UNITS", TARVEX_HOLD(m_nGpxUnits)),
          TextCurrent("GPX WIZARD START LON", TARVEX_HOLD(m_strGpxStartLon)),
          TextCurrent("GPX WIZARD START LAT", TARVEX_HOLD(m_strGpxStartLat)),
          TextCurrent("GPX WIZARD END LON", TARVEX_HOLD(m_strGpxEndLon)),
          TextCurrent("GPX WIZARD END LAT", TARVEX_HOLD(m_strGpxEndLat)),
          LooseReal("GPX WIZARD AZIMUTH", TARVEX_HOLD(m_dGpxAzimuth), kFixed6, "0"),
          LooseReal("GPX WIZARD LENGTH", TARVEX_HOLD(m_dGpxLength), kFixed6, "200"),
          IntCurrent("GPX WIZARD CREATE PARALLEL", TARVEX_HOLD(m_bGpxCreateParallel)),
          IntCurrent("GPX WIZARD PARALLEL SIDE", TARVEX_HOLD(m_nGpxParallelSide)),
          LooseReal("GPX WIZARD ROUTE SPACING", TARVEX_HOLD(m_dGpxRouteSpacing), kFixed6, "100"),
          IntCurrent("GPX WIZARD N PARALLEL ROUTES", TARVEX_HOLD(m_nGpxParallelRoutes)),
          IntCurrent("GPX WIZARD USE MAX DISTANCE", TARVEX_HOLD(m_bGpxUseMaxDistance)),
          LooseReal("GPX WIZARD MAX DISTANCE", TARVEX_HOLD(m_dGpxMaxDistance), kFixed6, "10000"),
          IntCurrent("GPX WIZARD ALTERNATE ROUTES", TARVEX_HOLD(m_bGpxAlternateRoutes)),
          IntCurrent("GPX WIZARD ALTERNATE COUNT", TARVEX_HOLD(m_nGpxAlternateCount)),
          IntCurrent("GPX WIZARD INSERT ROUTE POINTS", TARVEX_HOLD(m_bGpxInsertRoutePoints)),
          IntCurrent("GPX WIZARD ROUTE POINTS TYPE", TARVEX_HOLD(m_nGpxRoutePointsType)),
          LooseReal("GPX WIZARD ROUTE POINTS SEPARATION", TARVEX_HOLD(m_dGpxRoutePointSeparation),
                    kFixed6, "1000"),
          IntCurrent("GPX WIZARD ROUTE POINTS NUMBER", TARVEX_HOLD(m_nGpxRoutePointCount)),
          IntCurrent("GPX WIZARD HOW TO UPLOAD", TARVEX_HOLD(m_nGpxUploadMethod)),
          IntCurrent("GPX WIZARD START BASE CAMP", TARVEX_HOLD(m_bGpxStartBaseCamp)),
          TextCurrent("GPX WIZARD BASE CAMP PROGRAM", TARVEX_HOLD(m_strGpxBaseCampProgram)),
          TextCurrent("GPX WIZARD UPLOAD FILE", TARVEX_HOLD(m_strGpxUploadFile)),
          TextCurrent("GPX WIZARD SAVE FILE", TARVEX_HOLD(m_strGpxSaveFile))}});
    return sections;
}

}  // namespace tarvex::ini
