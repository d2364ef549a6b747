#include "platform/folders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace tarvex {
namespace {

std::filesystem::path FromEnv(const char* name) {
    const char* value = std::getenv(name);
    return (value && *value) ? std::filesystem::path(value) : std::filesystem::path();
}

bool Given(const char* value) { return value && *value; }

gid_t PrimaryGroup() {
    const passwd* pw = ::getpwuid(::geteuid());
    return pw ? pw->pw_gid : ::getegid();
}

// Group write counts only for a group other than the user's own primary group.
bool WritableByOthers(const struct stat& st) {
    return (st.st_mode & S_IWOTH) != 0 ||
           ((st.st_mode & S_IWGRP) != 0 && st.st_gid != PrimaryGroup());
}

}  // namespace

std::filesystem::path ProgramFolder() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return std::filesystem::current_path(ec);
    return exe.parent_path();
}

std::filesystem::path DataFolderFor(const std::filesystem::path& programFolder,
                                    const std::filesystem::path& buildFolder,
                                    const std::filesystem::path& sourceData) {
    std::error_code ec;
    const std::filesystem::path installed = programFolder.parent_path() / "share" / "tarvex";
    if (std::filesystem::is_directory(installed, ec) || buildFolder.empty()) return installed;
    // Only a program still in its build tree may read the checkout it was built from: an
    // installed copy must not depend on (or be fed from) the build machine's folders.
    const auto program = std::filesystem::weakly_canonical(programFolder, ec);
    const auto build = std::filesystem::weakly_canonical(buildFolder, ec);
    const auto [end, unused] =
        std::mismatch(build.begin(), build.end(), program.begin(), program.end());
    return end == build.end() ? sourceData : installed;
}

std::filesystem::path DataFolder() {
    std::filesystem::path env = FromEnv("TARVEX_DATA_DIR");
    if (!env.empty()) return env;
#if defined(TARVEX_SOURCE_DATA_DIR) && defined(TARVEX_BUILD_DIR)
    return DataFolderFor(ProgramFolder(), TARVEX_BUILD_DIR, TARVEX_SOURCE_DATA_DIR);
#else
    return DataFolderFor(ProgramFolder(), {}, {});
#endif
}

std::filesystem::path ConfigFolderFrom(const char* xdgConfigHome, const char* home,
                                       const char* passwdHome) {
    // A relative XDG_CONFIG_HOME or HOME is invalid and must be ignored, or the settings
    // would follow whatever folder the program was started from.
    auto absolute = [](const char* v) {
        return Given(v) && std::filesystem::path(v).is_absolute();
    };
    if (absolute(xdgConfigHome)) return std::filesystem::path(xdgConfigHome) / "tarvex";
    if (absolute(home)) return std::filesystem::path(home) / ".config" / "tarvex";
    if (absolute(passwdHome)) return std::filesystem::path(passwdHome) / ".config" / "tarvex";
    return {};
}

std::filesystem::path ConfigFolder() {
    const passwd* pw = ::getpwuid(::getuid());
    return ConfigFolderFrom(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"),
                            pw ? pw->pw_dir : nullptr);
}

std::filesystem::path IniPath() {
    std::filesystem::path env = FromEnv("TARVEX_INI");
    if (!env.empty()) return env;
    const std::filesystem::path folder = ConfigFolder();
    return folder.empty() ? folder : folder / kIniFileName;
}

std::string UnsafeUserFileReason(const std::filesystem::path& file) {
    const uid_t me = ::geteuid();
    std::error_code ec;
    std::filesystem::path at = std::filesystem::absolute(file, ec);
    if (ec) return "cannot tell where " + file.string() + " lies";
    // The file and its folder must be the user's own; a folder above may also be root's,
    // and may be open to others only with the sticky bit (as /tmp is), which keeps them from
    // renaming what the user made there.
    for (int depth = 0;; ++depth, at = at.parent_path()) {
        struct stat st {};
        if (::stat(at.c_str(), &st) == 0) {
            const bool own = depth <= 1;
            if (st.st_uid != me && (own || st.st_uid != 0))
                return at.string() + " belongs to another user";
            if (WritableByOthers(st) && (own || (st.st_mode & S_ISVTX) == 0))
                return at.string() + " can be written by other users";
        }
        if (at == at.parent_path()) break;
    }
    return {};
}

bool MakePrivateFolders(const std::filesystem::path& folder, std::string& error) {
    if (folder.empty()) return true;
    std::error_code ec;
    if (std::filesystem::is_directory(folder, ec)) return true;
    if (!MakePrivateFolders(folder.parent_path(), error)) return false;
    if (::mkdir(folder.c_str(), 0700) != 0) {
        if (errno == EEXIST && std::filesystem::is_directory(folder, ec)) return true;
        error = "cannot create " + folder.string() + ": " + std::strerror(errno);
        return false;
    }
    // mkdir takes the umask off; a umask such as 0277 would leave a folder we cannot use.
    ::chmod(folder.c_str(), 0700);
    return true;
}

std::filesystem::path FindOnPath(std::string_view name) {
    const char* path = std::getenv("PATH");
    if (!path || name.empty()) return {};
    std::string_view folders(path);
    while (true) {
        std::size_t colon = folders.find(':');
        std::string_view folder = folders.substr(0, colon);
        std::filesystem::path candidate =
            std::filesystem::path(folder.empty() ? "." : folder) / name;
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate, ec) &&
            ::access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
        if (colon == std::string_view::npos) break;
        folders.remove_prefix(colon + 1);
    }
    return {};
}

std::string FolderOfPath(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace tarvex
