#include "app/open/file_open.h"

#include <cctype>
#include <filesystem>

#include "app/open/open_dispatch.h"
#include "settings/settings.h"
#include "model/document/open_context.h"
#include "platform/ascii_case.h"
#include "platform/message_box.h"

namespace tarvex {
namespace {

bool IsCsv(const std::string& path) {
    return AsciiLower(std::filesystem::path(path).extension().string()) == ".csv";
}

// "*.bin;*.stn" -> "*.bin;*.BIN;*.stn;*.STN"; "*.*" -> "*".
std::string CaseVariants(const std::string& patterns) {
    std::vector<std::string> out;
    auto add = [&](const std::string& p) {
        for (const std::string& have : out)
            if (have == p) return;
        out.push_back(p);
    };
    std::size_t start = 0;
    while (start <= patterns.size()) {
        const std::size_t end = patterns.find(';', start);
        const std::string one = patterns.substr(start, end == std::string::npos ? end : end - start);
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

const std::vector<OpenFilter>& OpenFilters() {
    static const std::vector<OpenFilter> filters = {
        {"T-430/431 Compress Files (*.bin)", "*.bin"},
        {"T-430/431/420 Ascii Files (*.stn)", "*.stn"},
        {"T-410 Ascii Files (*.dnl;*.stn)", "*.stn;*.dnl"},
        {"Quenda NT Projects (*.Survey)", "*.Survey;*.survey"},
        {"Quenda NT Files (*.*)", "*.*"},
        {"T-410 Tarvex for DOS Files (*.*)", "*.*"},
        {"GSSI Profiler (*.emi)", "*.emi*"},
        {"Sarvo Projects (*.ref)", "*.ref"},
        {"Sarvo Files (*.*)", "*.*"},
        {"KVR Files (*.kvr)", "*.kvr"},
        {"T-430 bin files & csv file", "*.bin;*.csv"},
        {"Aurix binary files", "*.bin"},
        {"SURFER *.dat, Interpolator *.INT, *.txt, Comma-separated *.csv, IAGA 2002",
         "*.dat;*.int;*.txt;*.csv;*.min;*.sec"},
        {"CSV Comma Delimited Files (*.csv)", "*.csv*"},
        {"Generic Prefixed Serial Data (*.*)", "*.*"},
        {"Quenda NT Generic GPS data (*.*)", "*.*"},
        {"Remote Base Station (RBS) data (*.txt)", "*.*"},
        {"All Files (*.*)", "*.*"},
    };
    return filters;
}

std::string OpenFilterWildcard() {
    std::string wildcard;
    for (const OpenFilter& f : OpenFilters()) {
        if (!wildcard.empty()) wildcard += '|';
        wildcard += std::string(f.description) + '|' + CaseVariants(f.patterns);
    }
    return wildcard;
}

void ClearOpenFlags() {
    OpenContext& s = OpenState();
    s.m_bOpenQuendaFiles = 0;
    s.m_bOpenPrefixedSerial = 0;
    s.m_bOpenQuendaGps = 0;
    s.m_bOpenRbs = 0;
    AppSettings().m_bOpenAurixBinary = 0;
    s.m_bOpenSurfer = 0;
    s.m_bOpenSarvoProject = 0;
    s.m_bOpenSarvoFiles = 0;
    s.m_bOpenKvr = 0;
    s.m_bOpenCsv = 0;
    s.m_bOpenGssiProfiler = 0;
    s.g_bOpenInMapView = 1;
}

void SetOpenFlagsOfFilter(int filterIndex) {
    OpenContext& s = OpenState();
    switch (filterIndex) {
        case 4: s.m_bOpenQuendaProject = 1; break;
        case 5: s.m_bOpenQuendaFiles = 1; break;
        case 7: s.m_bOpenGssiProfiler = 1; break;
        case 8: s.m_bOpenSarvoProject = 1; break;
        case 9: s.m_bOpenSarvoFiles = 1; break;
        case 10: s.m_bOpenKvr = 1; break;
        case 12: AppSettings().m_bOpenAurixBinary = 1; break;
        case 13: s.m_bOpenSurfer = 1; break;
        case 14: s.m_bOpenCsv = 1; break;
        case 15: s.m_bOpenQuendaFiles = s.m_bOpenPrefixedSerial = 1; break;
        case 16: s.m_bOpenQuendaFiles = s.m_bOpenQuendaGps = 1; break;
        case 17: s.m_bOpenRbs = 1; break;
        default: break;
    }
}

void OpenChosenFiles(int filterIndex, const std::vector<std::string>& paths,
                     const std::function<void(const std::string&)>& open) {
    Settings& s = AppSettings();
    s.g_iOpenFilterIndex = filterIndex;
    const bool correction = filterIndex == kGpsCorrectionFilter;
    if (correction) {
        for (const std::string& path : paths)
            if (IsCsv(path)) {
                OpenState().m_strGpsCorrectionCsv = path;
                break;
            }
        if (OpenState().m_strGpsCorrectionCsv.empty())
            ShowMessage("You did not select csv file. GPS  data uncorrected.\nRepeat loading if you "
                        "wish correction.");
    }
    // The flags belong to this selection: whatever way it ends, the next file dropped,
    // chosen from the recent list or given by the desktop goes through the opener chain.
    struct Selection {
        Selection() { OpenState().g_bInFileOpenSelection = 1; }
        ~Selection() {
            OpenState().g_bInFileOpenSelection = 0;
            ClearOpenFlags();
            OpenState().m_bOpenQuendaProject = 0;
            OpenState().m_strGpsCorrectionCsv.clear();
        }
    } selection;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (i == 0) s.g_strOpenPath = FolderOfPath(paths[i]);
        if (correction && IsCsv(paths[i])) continue;
        // The dispatch clears a flag once it acted on it; every file gets it again.
        SetOpenFlagsOfFilter(filterIndex);
        open(paths[i]);
    }
}

}  // namespace tarvex
