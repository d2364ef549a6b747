// Stored settings of one owner, held with the others' in Settings (settings.h). Its owners
// include this header alone and reach the program's values through AppShellSettings().
// The shell: File > Open, the debug switches, the update check, the recent files.
#pragma once

#include <string>
#include <vector>

#include "settings/atomic_double.h"

namespace tarvex {

struct ShellSettings {
    // [File]
    int g_iOpenFilterIndex = 1;  // the stored number of the File > Open line last chosen
    std::string g_strOpenPath;   // last file chosen in File > Open and the utilities

    // [DEBUG]
    int g_bDebugConsole = 0;
    int m_bUseSermoveTool = 0;
    // "430_TIME_CORRECTION" is instruments.m_d430TimeCorrection

    // [Update check data]
    int m_nVersionCheckType = 0;  // 0 betas and releases, 1 releases, 2 betas, 3 never
    std::string m_strFtpSite;     // empty (unless the build sets TARVEX_FTP_SITE): no network
    std::string m_strBetaInfoFile = "tarvex-beta.txt";
    std::string m_strReleasedInfoFile = "tarvex-released.txt";
    AtomicDouble m_dBetaDateOnFtp = 0.0;  // seconds since 1980; written by the update thread
    AtomicDouble m_dReleasedDateOnFtp = 0.0;

    // [Recent File List]: newest first, at most 10
    std::vector<std::string> m_aRecentFiles;
};

// The program's own ShellSettings (a member of AppSettings()).
ShellSettings& AppShellSettings();

}  // namespace tarvex
