// The settings file, section by section in the order it is written: each section is its
// keys in table order, plus hand-written steps for what is more than one key (lists,
// merges, resets after the load).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "settings/ini_file.h"
#include "settings/key_rule.h"
#include "settings/pattern_set_access.h"
#include "settings/settings.h"

namespace tarvex::ini {

// What the load and the save need besides the file and the settings.
struct SettingsContext {
    PatternSetAccess* patterns = nullptr;  // the GPS parsing patterns, when there is a set
    bool regexLibraryLoaded = false;       // the regular-expression library is bound
};

struct Step {
    std::function<void(Settings&, const IniFile&, std::string_view section, SettingsContext&)> load;
    std::function<void(Settings&, IniFile&, std::string_view section, SettingsContext&)> save;
};

using Item = std::variant<KeyRule, Step>;

struct SectionRules {
    std::string name;
    std::vector<Item> items;
};

// Every section the program writes, in write order.
const std::vector<SectionRules>& SettingsCatalogue();

// The themes the catalogue is assembled from.
std::vector<SectionRules> FileAndExportSections();      // File, COM, GRID, EXPORT, 410, 430,
                                                        // ADDITIONAL SHIFTS, DRUGGING,
                                                        // OFFSET PARAMETERS, Interpex Header,
                                                        // DELETED READINGS EXPORT
std::vector<SectionRules> InstrumentSections();         // DEBUG … EM62
std::vector<SectionRules> GpsSections();                // UTM … GPS DATUM
std::vector<SectionRules> GpsWizardSections();          // base station, converter, GPX
std::vector<SectionRules> ProcessingSections();         // DESTRIPE … KVR SIMULATION
std::vector<SectionRules> PlotAndTimeOffsetSections();  // update check, meshes, pens, …

// A list count as the file gives it, held to the number of entries a list can sensibly
// have: a corrupt count must not make start-up loop or allocate without end. A count
// that has to be cut is reported on stderr.
int ReadCount(const IniFile& file, std::string_view section, std::string_view key, int def,
              int cap);
// A negative count is an empty list; a count above the cap is cut to it, with a note.
int CapCount(long long count, std::string_view section, std::string_view key, int cap);
inline constexpr int kMaxListEntries = 10000;

// The key of entry i of a numbered list ("AuxFile%d" -> "AuxFile3").
std::string NumberedKey(const char* format, int i);

}  // namespace tarvex::ini
