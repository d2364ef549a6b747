/*
 * Moves the settings between disk and memory. Load gives LoadSettings either parsed text or, when
 * the user's file must not or cannot be used, an empty IniFile, so the defaults come out of the
 * same path as stored values. Such a refusal also clears m_writable, which Save tests before
 * anything else. Nothing in the class sets that flag again, so Load has to run before Save for the
 * refusal to protect the file.
 */
#include "settings/settings_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

#include "platform/atomic_file.h"
#include "platform/folders.h"
#include "settings/settings_io.h"

namespace tarvex {
namespace {

// The whole file, or nothing when it cannot be read.
std::optional<std::string> ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    // An empty file gives an empty string rather than nullopt: inserting an empty buffer sets the
    // fail bit of text, not of in.
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

// Only the first entry of the colon-separated list counts: "/opt/xdg:/etc/xdg" gives
// /opt/xdg/tarvex/tarvex.ini. An unset, empty or relative entry falls back to /etc/xdg.
std::filesystem::path SystemSettingsFile() {
    std::string dirs;
    if (const char* env = std::getenv("XDG_CONFIG_DIRS"); env && *env) dirs = env;
    std::string first = dirs.substr(0, dirs.find(':'));
    if (first.empty() || first.front() != '/') first = "/etc/xdg";
    return std::filesystem::path(first) / "tarvex" / "tarvex.ini";
}

void Report(const std::string& text) { std::cerr << "tarvex: settings: " << text << "\n"; }

}  // namespace

SettingsFile::SettingsFile() : SettingsFile(IniPath()) {}

SettingsFile::SettingsFile(std::filesystem::path path) : m_path(std::move(path)) {}

bool SettingsFile::Load(Settings& settings, ini::SettingsContext& context) {
    std::error_code ec;
    IniFile file;
    // Another user who could plant this file would choose, among other things, the
    // programs the GPS tools run.
    std::string refusal;
    if (m_path.empty())
        refusal = "no home folder (HOME is not set and the user has no passwd entry)";
    else
        refusal = UnsafeUserFileReason(m_path);
    if (!refusal.empty()) {
        Report(refusal + "; running on default settings, which are not saved");
        m_writable = false;
        LoadSettings(settings, file, context);
        return false;
    }
    if (std::filesystem::is_directory(m_path, ec)) {
        Report(m_path.string() + " is a folder; running on default settings, which are not saved");
        m_writable = false;
        LoadSettings(settings, file, context);
        return false;
    }
    if (std::filesystem::exists(m_path, ec)) {
        auto text = ReadAll(m_path);
        if (!text) {
            Report("cannot read " + m_path.string() + " (" + std::strerror(errno) +
                   "); running on default settings, which are not saved");
            m_writable = false;
            LoadSettings(settings, file, context);
            return false;
        }
        file = IniFile::Parse(*text);
    } else if (auto text = ReadAll(SystemSettingsFile())) {
        // Start values leave m_writable alone, so a later Save can create the user's own file from
        // them.
        file = IniFile::Parse(*text);
    }
    // With neither file present, file is still empty here; that counts as a normal first run on
    // defaults and returns true.
    LoadSettings(settings, file, context);
    return true;
}

bool SettingsFile::Save(Settings& settings, ini::SettingsContext& context) {
    // A refusal by Load has already been reported, so no second message is printed.
    if (!m_writable || m_path.empty()) return false;
    // Checked again because the file or its folder may have changed since Load.
    if (const std::string refusal = UnsafeUserFileReason(m_path); !refusal.empty()) {
        Report("settings not saved: " + refusal);
        return false;
    }
    std::string error;
    // Private folders and file: the settings name the user's survey paths.
    if (!MakePrivateFolders(m_path.parent_path(), error)) {
        Report("settings not saved: " + error);
        return false;
    }
    IniFile file;
    std::error_code ec;
    if (std::filesystem::exists(m_path, ec)) {
        auto text = ReadAll(m_path);
        // Going on with an empty IniFile would replace the file and lose every key the settings do
        // not know.
        if (!text) {
            Report("settings not saved: cannot read " + m_path.string() + " (" +
                   std::strerror(errno) + ")");
            return false;
        }
        file = IniFile::Parse(*text);
    }
    SaveSettings(settings, file, context);
    AtomicFile out(m_path, FileAccess::OwnerOnly);
    // The steps run in this order and the first failure skips the rest, so Commit is reached only
    // after a complete write.
    if (!out.Open() || !out.Write(file.Text()) || !out.Commit()) {
        Report("settings not saved: " + out.errorText());
        return false;
    }
    return true;
}

}  // namespace tarvex
