/*
 * Turns the registered formats' filter lines into the File > Open wildcard and turns the user's
 * answer into open requests. The wildcard, the stored-type lookup and the chosen index all rest on
 * the order of OpenFilters, so an index is valid only against the same registry. The requests of
 * one answer share a selection object, through which the dispatch lets one file's outcome steer
 * the later ones.
 */
#include "app/open/file_open.h"

#include <cctype>
#include <filesystem>

#include "app/open/open_dispatch.h"
#include "platform/ascii_case.h"
#include "platform/message_box.h"
#include "settings/shell_settings.h"

namespace tarvex {
namespace {

bool IsCsv(const std::string& path) {
    return AsciiLower(std::filesystem::path(path).extension().string()) == ".csv";
}

// "*.bin;*.stn" -> "*.bin;*.BIN;*.stn;*.STN"; "*.*" -> "*".
std::string CaseVariants(const std::string& patterns) {
    // A vector with a linear search keeps the patterns in the order they were given, without
    // duplicates: "*.Bin;*.bin" gives "*.Bin;*.bin;*.BIN".
    std::vector<std::string> out;
    auto add = [&](const std::string& p) {
        for (const std::string& have : out)
            if (have == p) return;
        out.push_back(p);
    };
    std::size_t start = 0;
    // A start equal to the size is allowed: after a trailing ';' substr gives an empty piece,
    // which is skipped.
    while (start <= patterns.size()) {
        const std::size_t end = patterns.find(';', start);
        const std::string one =
            patterns.substr(start, end == std::string::npos ? end : end - start);
        if (one == "*.*") {
            add("*");
        } else if (!one.empty()) {
            add(one);
            add(AsciiLower(one));
            add(AsciiUpper(one));
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }
    std::string joined;
    for (const std::string& p : out) {
        if (!joined.empty()) joined += ';';
        joined += p;
    }
    return joined;
}

}  // namespace

std::vector<const OpenFilterLine*> OpenFilters(const FormatRegistry& formats) {
    return formats.FilterLines();
}

// The result is 1-based: a match at list position 2 gives 3. With no match, or no lines at all, it
// is 1.
int FilterIndexOfStoredType(int storedType, const FormatRegistry& formats) {
    const std::vector<const OpenFilterLine*> lines = OpenFilters(formats);
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i]->storedType == storedType) return static_cast<int>(i) + 1;
    return 1;
}

std::string OpenFilterWildcard() {
    std::string wildcard;
    for (const OpenFilterLine* line : OpenFilters()) {
        if (!wildcard.empty()) wildcard += '|';
        wildcard += line->description + '|' + CaseVariants(line->patterns);
    }
    return wildcard;
}

namespace {

// Undoes the 1-based index; anything outside 1 to the number of lines gives null, which callers
// must handle.
const OpenFilterLine* LineAt(int filterIndex, const FormatRegistry& formats) {
    const std::vector<const OpenFilterLine*> lines = OpenFilters(formats);
    if (filterIndex < 1 || filterIndex > static_cast<int>(lines.size())) return nullptr;
    return lines[static_cast<std::size_t>(filterIndex - 1)];
}

}  // namespace

void OpenChosenFiles(int filterIndex, const std::vector<std::string>& paths,
                     const std::function<void(const OpenRequest&)>& open,
                     const FormatRegistry& formats) {
    ShellSettings& s = AppShellSettings();
    const OpenFilterLine* line = LineAt(filterIndex, formats);
    // Stored before any file is opened, so a type the dispatch records while opening replaces it.
    // An index without a line leaves the old choice alone.
    if (line) s.g_iOpenFilterIndex = line->storedType;
    const bool correction = line && line->firstCsvIsCorrection;
    // The correction file belongs to this selection: each of its files loads with it.
    std::string correctionFile;
    if (correction) {
        for (const std::string& path : paths)
            if (IsCsv(path)) {
                correctionFile = path;
                break;
            }
        // Only a warning: the files are still opened, with an empty correction file name.
        if (correctionFile.empty())
            ShowMessage(
                "You did not select csv file. GPS  data uncorrected.\nRepeat loading if you "
                "wish correction.");
    }
    // Lives on this stack frame and is shared by address, so open must finish with a request's
    // selection before this function returns.
    OpenSelection selection;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (i == 0) s.g_strOpenPath = FolderOfPath(paths[i]);
        // Skips every .csv, not just the one taken for the correction. The folder above is
        // remembered first, so it is set even when the first path is a .csv.
        if (correction && IsCsv(paths[i])) continue;
        OpenRequest request = OpenRequest::UnderLine(paths[i], line ? line->key : std::string());
        request.selection = &selection;
        request.options.gpsCorrectionFile = correctionFile;
        open(request);
    }
}

}  // namespace tarvex
