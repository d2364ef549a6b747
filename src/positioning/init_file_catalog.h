// Reading the coordinate systems an init file of the projection library defines.
//
// Init-file syntax: a code line starts with "<code>" followed by PROJ options (ended by
// "<>"); a comment line "# title" names the code line after it; anything else (blank and
// continuation lines) is neither.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tarvex {

// 1 for a code line (code without its angle brackets; title from "#…" or "+title=…",
// possibly empty), else 0.
int ParseInitLine(const std::string& line, std::string& code, std::string& title);

// Appends one entry "file:code title" per titled code line of the file. Returns the
// catalogue's entry count, 0 when the file can't be opened.
int LoadCsInitFile(const std::string& fileName, const std::filesystem::path& path,
                   std::vector<std::string>& catalog);

}  // namespace tarvex
