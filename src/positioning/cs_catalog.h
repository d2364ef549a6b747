// The catalogue of coordinate systems the user can choose from: every system of the
// library's database (EPSG, ESRI, IGNF), of its init files and of the user's own custom
// file, one entry "file:code title" each. "+init=" + the entry's first word names the
// system for the library.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tarvex {

// Where the user's "custom" file lives (the settings folder); empty without a settings
// folder, or when that folder or the file is another user's or open to others.
std::filesystem::path CustomCsFolder();

// The program's catalogue. Once ArmCsCatalog has named the projection folder, the first
// call fills it (LoadCsCatalog): listing the library's database takes a good part of a
// second, which the program's start should not wait for.
std::vector<std::string>& CsCatalog();
// The next CsCatalog() call fills the catalogue from `projFolder` and the user's folder.
void ArmCsCatalog(const std::filesystem::path& projFolder);

// Puts the user's folder and the projection folder (those that are not empty) first on the
// library's search path.
void SetCsSearchFolders(const std::filesystem::path& projFolder,
                        const std::filesystem::path& userFolder = CustomCsFolder());

// Clears the catalogue and reads, in order, epsg, esri, esri.extra, nad27, nad83, GL27,
// IGNF, world, other.extra and custom. A file of that name in the program's projection
// folder wins; epsg, esri and IGNF otherwise come from the library's database, the others
// from its data folders; "custom" is read from the user's folder. Puts the user's folder
// and the projection folder first on the library's search path. Returns the entry count.
int LoadCsCatalog(std::vector<std::string>& catalog, const std::filesystem::path& projFolder,
                  const std::filesystem::path& userFolder = CustomCsFolder());

// Every entry that contains the query, ignoring case, in catalogue order. An empty
// catalogue returns 0 and leaves the result alone; else the result is replaced.
int FilterCsCatalog(const std::string& query, const std::vector<std::string>& catalog,
                    std::vector<std::string>& result);

// FilterCsCatalog over the program's catalogue, into an emptied result.
int FindCS(const std::string& query, std::vector<std::string>& result);

// The catalogue code of an entry: its first word ("epsg:32633").
std::string CatalogCodeOf(const std::string& entry);

// 1 when an entry of the program's catalogue has this code ("custom:a1"), else 0.
int IsCustomCS(const std::string& code);

}  // namespace tarvex
