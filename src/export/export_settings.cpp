#include "export/export_settings.h"

#include "app/settings.h"

namespace tarvex {

TExportSettings ExportSettingsFromProgram() {
    const ExportDefaults& s = AppSettings().exportDefaults;
    TExportSettings e;
    e.m_dBiasField = s.g_dExportBias;
    e.m_dSensorSeparation = s.g_dExportSensorSeparation;
    e.m_nSensorType = s.g_iExportSensorLayout;
    e.m_nFileFormat = s.g_iExportFileFormat;
    e.m_nForwardDirection = s.g_iExportOrderDirection;
    e.m_nColumnMask = s.g_nExportColumnMask;
    e.m_nAllowedMask = s.g_nExportAllowedMask;
    return e;
}

}  // namespace tarvex
