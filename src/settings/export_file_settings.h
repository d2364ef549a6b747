// Stored settings of one owner, held with the others' in Settings (settings.h). Its owners
// include this header alone and reach the program's values through AppExportFileSettings().
// The writers: inversion file headers and deleted readings.
#pragma once

#include <string>

namespace tarvex {

struct ExportFileSettings {
    // [Interpex Header]: resistivity inversion exports
    std::string g_strInterpexClient = "Company name";
    std::string g_strInterpexCounty = "Your county";
    std::string g_strInterpexProject = "Your project";
    std::string g_strInterpexLocation = "Your location";
    std::string g_strInterpexEquipment = "Resivane";
    std::string g_strRes2dinvHeader = "Block model";
    std::string g_strInterpexOutputFile = "Resivane.Interpex.dat";
    std::string g_strRes2dinvOutputFile = "Resivane.Res2dinv.dat";
    std::string g_strRes3dinvOutputFile = "Resivane.Res3dinv.dat";  // its own, not the 2-D name
    double g_dInterpexAzimuth = 0.0;
    int g_iInterpexAverageMethod = 0;
    int g_iResivaneExportType = 0;
    int g_iRes2dinvAverageMethod = 0;

    // [DELETED READINGS EXPORT]
    std::string m_strDeletedMarker;
    std::string m_strDeletedFormat = " \"%9s\"";
    int m_bDeletedUseDefault = 1;
};

// The program's own ExportFileSettings (a member of AppSettings()).
ExportFileSettings& AppExportFileSettings();

}  // namespace tarvex
