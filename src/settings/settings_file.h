// The settings file on disk: read once at start-up, written once at exit. A file that
// cannot be used never stops the program: it runs on defaults and says so on stderr.
#pragma once

#include <filesystem>

#include "settings/catalogue.h"
#include "settings/settings.h"

namespace tarvex {

class SettingsFile {
public:
    // The user's file (IniPath() unless given).
    SettingsFile();
    explicit SettingsFile(std::filesystem::path path);

    // Reads the user's file, or, while the user has none, the system-wide start values
    // ($XDG_CONFIG_DIRS, else /etc/xdg). False when there is no file path (no home folder),
    // when the file or its folder is another user's or open to others, or when the file is
    // there but cannot be read; the settings then stay at their defaults and Save() will
    // not touch the file.
    bool Load(Settings& settings, ini::SettingsContext& context);

    // Re-reads the file as it is now, puts every setting into it and replaces it in one
    // step (temporary file and rename), creating the folders (mode 0700) when missing.
    // False, with one line on stderr, when it cannot be written or its place is not safe.
    bool Save(Settings& settings, ini::SettingsContext& context);

    const std::filesystem::path& path() const { return m_path; }
    bool writable() const { return m_writable; }

private:
    std::filesystem::path m_path;
    bool m_writable = true;
};

}  // namespace tarvex
