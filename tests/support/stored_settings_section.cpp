/*
 * Saves a newly constructed AppSettings into a local IniFile and cuts the named section out of its
 * text.
 */
#include "support/stored_settings_section.h"

#include "settings/ini_file.h"
#include "settings/settings.h"
#include "settings/settings_io.h"

namespace tarvex::test {

std::string StoredSettingsSection(const std::string& name) {
    IniFile file;
    ini::SettingsContext context;
    context.regexLibraryLoaded = true;
    SaveSettings(AppSettings(), file, context);
    const std::string text = file.Text();
    const std::size_t start = text.find("[" + name + "]");
    if (start == std::string::npos) return std::string();
    // For the last section the search finds nothing, and the huge length that results makes substr
    // run to the end.
    return text.substr(start, text.find("\n[", start) - start);
}

}  // namespace tarvex::test
