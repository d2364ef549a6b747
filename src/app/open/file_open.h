// File > Open: the eighteen filters of its dialog, the open flags each filter sets, and
// what happens to the files chosen. The dialog itself is the desktop program's; this part
// is what it does with the answer.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tarvex {

struct OpenFilter {
    const char* description;
    const char* patterns;  // ";"-separated, as the user sees them
};

// The filters in dialog order; File > Open's filter index is 1-based into this list.
const std::vector<OpenFilter>& OpenFilters();
constexpr int kGpsCorrectionFilter = 11;  // T-430 dumps with a GPS correction .csv

// The dialog's wildcard text ("description|patterns|..."). File names on Linux are case
// sensitive, so each extension is offered in both cases; "*.*" is every file.
std::string OpenFilterWildcard();

// Before the dialog runs: no file is sent anywhere yet (the project flag stays until the
// dispatch acts on it). g_bOpenInMapView is set again.
void ClearOpenFlags();
// The flags of the chosen filter (1-based).
void SetOpenFlagsOfFilter(int filterIndex);

// After OK: remembers the filter and the folder, and hands each chosen file in turn to
// `open` (the dispatch). The filter's flags are set before each file, so every file
// of the selection follows the filter the user chose. Under the GPS correction filter the
// first ".csv" chosen is the correction file of the dumps, never opened itself.
void OpenChosenFiles(int filterIndex, const std::vector<std::string>& paths,
                     const std::function<void(const std::string&)>& open);

}  // namespace tarvex
