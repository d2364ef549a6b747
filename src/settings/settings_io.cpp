/*
 * Carries settings to and from an IniFile by walking the settings catalogue. In both directions a
 * plain key goes through LoadKey or SaveKey, while a step runs its own function with the shared
 * context. The recent-file list is not taken from the catalogue but handled by hand after the
 * walk.
 */
#include "settings/settings_io.h"

namespace tarvex {
namespace {

constexpr const char* kRecentSection = "Recent File List";
constexpr int kRecentFileCount = 10;

}  // namespace

void LoadSettings(Settings& settings, const IniFile& file, ini::SettingsContext& context) {
    for (const ini::SectionRules& section : ini::SettingsCatalogue()) {
        for (const ini::Item& item : section.items) {
            if (auto rule = std::get_if<ini::KeyRule>(&item)) {
                ini::LoadKey(*rule, settings, file, section.name);
            } else if (auto& load = std::get<ini::Step>(item).load) {
                load(settings, file, section.name, context);
            }
        }
    }
    // Cleared first so that loading twice does not append the names a second time.
    settings.shell.m_aRecentFiles.clear();
    for (int i = 1; i <= kRecentFileCount; ++i) {
        auto entry = file.Get(kRecentSection, ini::NumberedKey("File%d", i));
        // Gaps close up: with only File1 and File3 present the list gets two entries, which
        // SaveSettings then numbers File1 and File2.
        if (entry && !entry->empty()) settings.shell.m_aRecentFiles.push_back(*entry);
    }
}

void SaveSettings(Settings& settings, IniFile& file, ini::SettingsContext& context) {
    for (const ini::SectionRules& section : ini::SettingsCatalogue()) {
        for (const ini::Item& item : section.items) {
            if (auto rule = std::get_if<ini::KeyRule>(&item)) {
                ini::SaveKey(*rule, settings, file, section.name);
            } else if (auto& save = std::get<ini::Step>(item).save) {
                save(settings, file, section.name, context);
            }
        }
    }
    // The recent-file list is the one section written whole, so a shorter list leaves no
    // stale names behind.
    std::vector<std::pair<std::string, std::string>> recent;
    for (std::size_t i = 0; i < settings.shell.m_aRecentFiles.size() && i < kRecentFileCount; ++i) {
        recent.emplace_back(ini::NumberedKey("File%d", int(i + 1)),
                            settings.shell.m_aRecentFiles[i]);
    }
    // An empty list still has to clear a section already in the file, but does not add an empty
    // one.
    if (!recent.empty() || file.HasSection(kRecentSection))
        file.ReplaceSection(kRecentSection, recent);
}

}  // namespace tarvex
