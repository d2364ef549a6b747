// Reading every setting from the text of the settings file and writing every setting into it.
#pragma once

#include "settings/catalogue.h"
#include "settings/ini_file.h"
#include "settings/settings.h"

namespace tarvex {

// Missing sections and keys take their defaults; unreadable values their replacements,
// without a word. Messages about the pattern file go through ShowMessage.
void LoadSettings(Settings& settings, const IniFile& file, ini::SettingsContext& context);

// Writes every setting into the file's text: known keys change in place, missing ones are
// added, everything else in the file stays as it was.
void SaveSettings(Settings& settings, IniFile& file, ini::SettingsContext& context);

}  // namespace tarvex
