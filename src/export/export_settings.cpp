#include "export/export_settings.h"

#include "app/settings.h"

namespace tarvex {

int32_t AllowedColumnsForLayout(int layout) {
    // One-sensor layouts have no gradient, and each only its own sensor's diurnal column;
    // layout 8 (two sensors on two lines) writes X, Y, one reading and one diurnal column.
    uint32_t mask = 0xFFE7FFFFu;
    if (layout == 0) mask = 0xE5E7FFFFu;
    if (layout == 1) mask = 0xD3E7FFFFu;
    if (layout == 8) mask = 0xE5E00000u;
    return static_cast<int32_t>(mask);
}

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

void StoreProgramExportSettings(const TExportSettings& e) {
    ExportDefaults& s = AppSettings().exportDefaults;
    s.g_dExportBias = e.m_dBiasField;
    s.g_dExportSensorSeparation = e.m_dSensorSeparation;
    s.g_iExportSensorLayout = e.m_nSensorType;
    s.g_iExportFileFormat = e.m_nFileFormat;
    s.g_iExportOrderDirection = e.m_nForwardDirection;
    s.g_nExportColumnMask = e.m_nColumnMask;
    s.g_nExportAllowedMask = e.m_nAllowedMask;
}

}  // namespace tarvex
