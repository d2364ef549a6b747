#include "platform/folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace tarvex {
namespace {

std::filesystem::path FromEnv(const char* name) {
    const char* value = std::getenv(name);
    return (value && *value) ? std::filesystem::path(value) : std::filesystem::path();
}

std::filesystem::path HomeFolder() {
    std::filesystem::path home = FromEnv("HOME");
    if (!home.empty()) return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return "/tmp";
}

}  // namespace

std::filesystem::path ProgramFolder() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return std::filesystem::current_path(ec);
    return exe.parent_path();
}

std::filesystem::path DataFolder() {
    std::filesystem::path env = FromEnv("TARVEX_DATA_DIR");
    if (!env.empty()) return env;
    std::error_code ec;
    std::filesystem::path installed = ProgramFolder().parent_path() / "share" / "tarvex";
    if (std::filesystem::is_directory(installed, ec)) return installed;
#ifdef TARVEX_SOURCE_DATA_DIR
    return TARVEX_SOURCE_DATA_DIR;
#else
    return installed;
#endif
}

std::filesystem::path ConfigFolder() {
    // A relative XDG_CONFIG_HOME is invalid and must be ignored, or the settings would
    // follow whatever folder the program was started from.
    std::filesystem::path xdg = FromEnv("XDG_CONFIG_HOME");
    if (xdg.empty() || !xdg.is_absolute()) xdg = HomeFolder() / ".config";
    return xdg / "tarvex";
}

std::filesystem::path IniPath() {
    std::filesystem::path env = FromEnv("TARVEX_INI");
    if (!env.empty()) return env;
    return ConfigFolder() / "tarvex.ini";
}

std::filesystem::path FindOnPath(std::string_view name) {
    const char* path = std::getenv("PATH");
    if (!path || name.empty()) return {};
    std::string_view folders(path);
    while (true) {
        std::size_t colon = folders.find(':');
        std::string_view folder = folders.substr(0, colon);
        std::filesystem::path candidate = std::filesystem::path(folder.empty() ? "." : folder) / name;
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate, ec) && ::access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
        if (colon == std::string_view::npos) break;
        folders.remove_prefix(colon + 1);
    }
    return {};
}

}  // namespace tarvex
