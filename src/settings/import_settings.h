// Stored settings of one owner, held with the others' in Settings (settings.h). Its owners
// include this header alone and reach the program's values through AppImportSettings().
// The general readers: Surfer column files and prefixed files.
#pragma once

#include <string>

namespace tarvex {

struct ImportSettings {
    // [SURFER IMPORT ADVANCED SETTINGS]
    int m_nSurferTimeFormat = 0;
    int m_bSurferAdvanced = 0;
    std::string m_strSurferComments;
    int m_nSurferHeaderLines = 0;
    double m_dSurferScaleX = 1.0;
    double m_dSurferScaleY = 1.0;
    double m_dSurferScaleData = 1.0;
    int m_nSurferSeparator = 0;  // 0 blank, 1 comma

    // [PREFIXED FILE READING]
    int m_nPrefixPolicy = 0;
    std::string m_strPrefixString;
};

// The program's own ImportSettings (a member of AppSettings()).
ImportSettings& AppImportSettings();

}  // namespace tarvex
