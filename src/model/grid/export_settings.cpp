#include "model/grid/export_settings.h"

#include "settings/export_defaults.h"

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

namespace {

// Each program-wide setting beside the survey's field it starts.
template <class Visit>
void PairFields(ExportDefaults& s, TExportSettings& e, Visit visit) {
    visit(s.g_dExportBias, e.m_dBiasField);
    visit(s.g_dExportSensorSeparation, e.m_dSensorSeparation);
    visit(s.g_iExportSensorLayout, e.m_nSensorType);
    visit(s.g_iExportFileFormat, e.m_nFileFormat);
    visit(s.g_iExportOrderDirection, e.m_nForwardDirection);
    visit(s.g_nExportColumnMask, e.m_nColumnMask);
    visit(s.g_nExportAllowedMask, e.m_nAllowedMask);
}

}  // namespace

TExportSettings ExportSettingsFromProgram() {
    TExportSettings e;
    PairFields(AppExportDefaults(), e, [](auto& program, auto& survey) { survey = program; });
    return e;
}

void StoreProgramExportSettings(const TExportSettings& settings) {
    TExportSettings e = settings;
    PairFields(AppExportDefaults(), e, [](auto& program, auto& survey) { program = survey; });
}

}  // namespace tarvex
