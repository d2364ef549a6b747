/*
 * Builds and searches the list of coordinate systems, held as plain text entries. ArmCsCatalog
 * only notes a folder; the next CsCatalog call takes it and has LoadCsCatalog fill the shared
 * list. FindCS and IsCustomCS reach the list through CsCatalog, so either may set off that slow
 * first fill. LoadCsCatalog sets the library's search path before it gathers entries from files
 * and the database.
 */
#include "positioning/cs_catalog.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <optional>
#include <utility>

#include "platform/ascii_case.h"
#include "platform/folders.h"
#include "positioning/init_file_catalog.h"
#include "positioning/proj_library.h"

namespace tarvex {

namespace {

// The database holds what the epsg, esri and IGNF init files used to hold; the entries
// read as if they came from such a file.
void AppendDatabaseEntries(const std::string& fileName, const std::string& authority,
                           std::vector<std::string>& catalog) {
    // File name "epsg" and code "32633" give an entry that starts with "epsg:32633", followed by
    // two blanks and the name.
    for (const auto& crs : projlib::ListDatabaseCrs(authority))
        catalog.push_back(fileName + ":" + crs.code + "  " + crs.name);
}

}  // namespace

namespace {

// The folder ArmCsCatalog named, until the catalogue is filled from it.
struct PendingCatalog {
    std::mutex mutex;
    std::optional<std::filesystem::path> projFolder;
};

PendingCatalog& Pending() {
    static PendingCatalog pending;
    return pending;
}

}  // namespace

std::vector<std::string>& CsCatalog() {
    static std::vector<std::string> catalog;
    PendingCatalog& pending = Pending();
    // The lock is held through the fill, so a second thread waits for the complete list. Nothing
    // called during the fill may call CsCatalog or ArmCsCatalog, as the mutex is not recursive.
    const std::lock_guard lock(pending.mutex);
    if (pending.projFolder) {
        const std::filesystem::path folder = std::move(*pending.projFolder);
        // Moving the path out leaves the optional engaged. Without the reset each later call would
        // load again and discard changes made to the list since.
        pending.projFolder.reset();
        LoadCsCatalog(catalog, folder);
    }
    return catalog;
}

void ArmCsCatalog(const std::filesystem::path& projFolder) {
    const std::lock_guard lock(Pending().mutex);
    Pending().projFolder = projFolder;
}

void SetCsSearchFolders(const std::filesystem::path& projFolder,
                        const std::filesystem::path& userFolder) {
    std::vector<std::filesystem::path> first;
    // The user's folder goes in before the projection folder, so it is searched first.
    if (!userFolder.empty()) first.push_back(userFolder);
    if (!projFolder.empty()) first.push_back(projFolder);
    projlib::SetSearchFolders(first);
}

std::filesystem::path CustomCsFolder() {
    // The custom file feeds PROJ definitions and goes first on its search path: never from
    // a folder another user can write.
    const std::filesystem::path folder = ConfigFolder();
    // Callers take an empty path to mean that there is no user folder: LoadCsCatalog then skips
    // "custom", and DefineCustomCS returns 0.
    if (folder.empty() || !UnsafeUserFileReason(folder / "custom").empty()) return {};
    return folder;
}

int LoadCsCatalog(std::vector<std::string>& catalog, const std::filesystem::path& projFolder,
                  const std::filesystem::path& userFolder) {
    catalog.clear();
    SetCsSearchFolders(projFolder, userFolder);

    const auto libraryFolders = projlib::DefaultSearchPaths();
    auto findFile = [&](const std::string& name) -> std::filesystem::path {
        // With an error code, a folder that is missing or cannot be read counts as not holding the
        // file instead of throwing.
        std::error_code ec;
        if (!projFolder.empty() && std::filesystem::is_regular_file(projFolder / name, ec))
            return projFolder / name;
        for (const auto& folder : libraryFolders)
            if (std::filesystem::is_regular_file(folder / name, ec)) return folder / name;
        return {};
    };

    // The order here is the order of the catalogue. A source with a null authority adds nothing
    // when its file is not found.
    const struct {
        const char* file;
        const char* authority;  // database source when no such file exists
    } sources[] = {{"epsg", "EPSG"},   {"esri", "ESRI"},   {"esri.extra", nullptr},
                   {"nad27", nullptr}, {"nad83", nullptr}, {"GL27", nullptr},
                   {"IGNF", "IGNF"},   {"world", nullptr}, {"other.extra", nullptr}};
    for (const auto& s : sources) {
        if (const auto path = findFile(s.file); !path.empty())
            LoadCsInitFile(s.file, path, catalog);
        else if (s.authority)
            AppendDatabaseEntries(s.file, s.authority, catalog);
    }
    // The custom file is read straight from the user's folder; findFile is not asked, so a
    // "custom" in the projection folder is not picked up here.
    if (!userFolder.empty()) LoadCsInitFile("custom", userFolder / "custom", catalog);
    return static_cast<int>(catalog.size());
}

int FilterCsCatalog(const std::string& query, const std::vector<std::string>& catalog,
                    std::vector<std::string>& result) {
    if (catalog.empty()) return 0;
    result.clear();
    // Both sides are put in upper case for the comparison, while the entry is returned as it
    // stands. An empty query matches every entry.
    const std::string q = AsciiUpper(query);
    for (const auto& entry : catalog)
        if (AsciiUpper(entry).find(q) != std::string::npos) result.push_back(entry);
    return static_cast<int>(result.size());
}

int FindCS(const std::string& query, std::vector<std::string>& result) {
    // FilterCsCatalog leaves the result alone when the catalogue is empty, so old hits have to be
    // cleared here.
    result.clear();
    return FilterCsCatalog(query, CsCatalog(), result);
}

std::string CatalogCodeOf(const std::string& entry) {
    const size_t b = entry.find_first_not_of(" \t");
    if (b == std::string::npos) return "";
    const size_t e = entry.find_first_of(" \t", b);
    // An entry of a single word has no blank after it; the npos length then takes the rest of the
    // string.
    return entry.substr(b, e == std::string::npos ? e : e - b);
}

// Compares codes with case and does not look for custom entries alone, so the caller passes the
// prefix as well, as in "custom:a1".
int IsCustomCS(const std::string& code) {
    // The whole code: "custom:a1" is free while "custom:a12" exists.
    for (const auto& entry : CsCatalog())
        if (CatalogCodeOf(entry) == code) return 1;
    return 0;
}

}  // namespace tarvex
