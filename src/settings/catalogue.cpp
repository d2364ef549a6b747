/*
 * Assembles the section table behind the settings file and supplies the count and key helpers for
 * numbered lists. The themes return their sections grouped by subject, BuildCatalogue puts them in
 * the order of kWriteOrder, and SettingsCatalogue keeps the result for the rest of the run. A
 * section gets into the table only if its name is spelt alike in a theme and in kWriteOrder.
 */
#include "settings/catalogue.h"

#include <cstdio>
#include <iostream>
#include <map>

namespace tarvex::ini {
namespace {

// The order in which a new file gets its sections.
constexpr const char* kWriteOrder[] = {
    "File",
    "COM",
    "GRID",
    "EXPORT",
    "410",
    "430",
    "UTM",
    "ADDITIONAL SHIFTS",
    "DRUGGING",
    "OFFSET PARAMETERS",
    "COORDINATE MESH",
    "TIME/FIELD MESH",
    "K/AMPLITUDE MESH",
    "DEBUG",
    "GPS CORRECTIONS",
    "Interpex Header",
    "GPS_INTERPOLATOR",
    "DESTRIPE",
    "BASE_STATION",
    "COMPARE LINES",
    "KVR SPECTRAL MODEL",
    "KVR SIMULATION",
    "RESV TIME CORRECTIONS",
    "COORDINATE TRANSFORM",
    "CUSTOM PENS",
    "QUENDA BINARY TO ASCII",
    "SURFER IMPORT ADVANCED SETTINGS",
    "PREFIXED FILE READING",
    "COLOR MAP PLOT PARAMETERS",
    "ASCII DATA SERIAL DOWNLOAD",
    "GPS BASE STATION WIZARD",
    "Tarvex GPS Babel interface",
    "Use regular expressions for parsing",
    "EM62 MII device type for conversion",
    "Update check data",
    "RBS",
    "Projections",
    "GPS DATUM",
    "T420_SETTINGS",
    "DELETED READINGS EXPORT",
    "GPX WIZARD",
    "READINGS TIME OFFSET",
    "POSITION TIME OFFSET",
};

std::vector<SectionRules> BuildCatalogue() {
    std::map<std::string, SectionRules> byName;
    for (auto themes : {FileAndExportSections, InstrumentSections, GpsSections, GpsWizardSections,
                        ProcessingSections, PlotAndTimeOffsetSections}) {
        for (SectionRules& section : themes()) {
            // Copied first, because the move below takes the section's own name with it.
            std::string name = section.name;
            // emplace keeps the first section of a name and drops a later one, so names must be
            // unique across the themes.
            byName.emplace(name, std::move(section));
        }
    }
    std::vector<SectionRules> catalogue;
    for (const char* name : kWriteOrder) {
        auto found = byName.find(name);
        if (found != byName.end()) catalogue.push_back(std::move(found->second));
    }
    return catalogue;
}

}  // namespace

const std::vector<SectionRules>& SettingsCatalogue() {
    // Built on the first call; later calls return the same object, so references to it stay valid.
    static const std::vector<SectionRules> catalogue = BuildCatalogue();
    return catalogue;
}

std::string NumberedKey(const char* format, int i) {
    char key[128];
    // The format must hold exactly one int conversion; a key longer than 127 characters is cut.
    std::snprintf(key, sizeof key, format, i);
    return key;
}

int CapCount(long long count, std::string_view section, std::string_view key, int cap) {
    // With a cap of 10000, -3 gives 0 and 25000 gives 10000. The count is compared as long long,
    // before it is narrowed to int.
    if (count < 0) return 0;
    if (count > cap) {
        std::cerr << "tarvex: settings file: [" << section << "] " << key << "=" << count
                  << " is more than the " << cap << " entries kept; reading " << cap << "\n";
        return cap;
    }
    return static_cast<int>(count);
}

int ReadCount(const IniFile& file, std::string_view section, std::string_view key, int def,
              int cap) {
    auto stored = file.Get(section, key);
    // The default passes through the cap as well.
    return CapCount(stored ? ProfileInt(*stored) : def, section, key, cap);
}

}  // namespace tarvex::ini
