/*
 * Holds the time patterns as three parallel lists, in which one index across kinds, names and
 * patterns makes one entry. Append, Replace and RemoveAt change all three lists together, because
 * GetCount looks at the names alone. FromSettings makes a copy to edit, and edits reach the
 * settings when StoreIn writes the lists back.
 */
#include "positioning/gps_parsing/time_pattern_table.h"

#include <algorithm>

#include "settings/base_gps_presets.h"
#include "settings/settings.h"

namespace tarvex {

void TTimePatternTable::Append(std::uint16_t kind, const std::string& name,
                               const std::string& pattern) {
    kinds.push_back(kind);
    names.push_back(name);
    patterns.push_back(pattern);
}

void TTimePatternTable::Replace(int index, std::uint16_t kind, const std::string& name,
                                const std::string& pattern) {
    // An index of -1 or GetCount() leaves the table as it was, with no sign to the caller.
    if (index < 0 || index >= GetCount()) return;
    kinds[index] = kind;
    names[index] = name;
    patterns[index] = pattern;
}

void TTimePatternTable::RemoveAt(int index) {
    if (index < 0 || index >= GetCount()) return;
    // Later entries move down by one, so an index kept from before the removal may now name
    // another entry.
    kinds.erase(kinds.begin() + index);
    names.erase(names.begin() + index);
    patterns.erase(patterns.begin() + index);
}

void TTimePatternTable::RestoreDefaults() { FillBaseGpsPresets(kinds, names, patterns); }

// A position in the result is not a table index: with kinds 0, 1, 0 the second name of kind 0
// comes from table index 2.
std::vector<std::string> TTimePatternTable::NamesOfKind(std::uint16_t kind) const {
    std::vector<std::string> out;
    for (int i = 0; i < GetCount(); ++i)
        if (kinds[i] == kind) out.push_back(names[i]);
    return out;
}

TTimePatternTable TTimePatternTable::FromSettings(const Settings& settings) {
    TTimePatternTable t;
    // The three lists are kept in step; a shorter one (a damaged settings file) limits all.
    const std::size_t n = std::min({settings.positioning.m_awBaseRegexKinds.size(),
                                    settings.positioning.m_aBaseRegexNames.size(),
                                    settings.positioning.m_aBaseRegexes.size()});
    // With sizes 11, 9 and 10, entries 0 to 8 are taken.
    for (std::size_t i = 0; i < n; ++i) {
        t.Append(settings.positioning.m_awBaseRegexKinds[i],
                 settings.positioning.m_aBaseRegexNames[i], settings.positioning.m_aBaseRegexes[i]);
    }
    return t;
}

void TTimePatternTable::StoreIn(Settings& settings) const {
    settings.positioning.m_awBaseRegexKinds = kinds;
    settings.positioning.m_aBaseRegexNames = names;
    settings.positioning.m_aBaseRegexes = patterns;
}

TTimePatternTable TTimePatternTable::Defaults() {
    TTimePatternTable t;
    t.RestoreDefaults();
    return t;
}

std::string TimePatternKindText(std::uint16_t kind) {
    switch (kind) {
        case tpData:
            return "DATA";
        case tpGps:
            return "GPS";
        case tpPps:
            return "PPS";
        default:
            return "";
    }
}

}  // namespace tarvex
