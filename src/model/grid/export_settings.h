// The magnetometer export settings of one survey: how the two sensors were mounted, the
// gradient's bias and separation, the walking direction, the file format and the columns.
// Every survey's grid holds one block, started from the program-wide [EXPORT] settings.
#pragma once

#include <cstdint>

namespace tarvex {

struct TExportSettings {
    double m_dBiasField = 0.0;         // added to the sensor difference of gradient columns
    double m_dSensorSeparation = 1.0;  // metres between the two sensors
    int32_t m_nSensorType = 0;         // sensor layout, 0-8
    int32_t m_nFileFormat = 0;         // 0 Surfer, 1 Geosoft
    int32_t m_nForwardDirection = 1;   // the "FORWARD" walking direction, 0-7
    int32_t m_nColumnMask = static_cast<int32_t>(0xFFE7FFFFu);   // columns the user chose
    int32_t m_nAllowedMask = static_cast<int32_t>(0xFFE7FFFFu);  // columns the layout allows
};

// The columns a sensor layout allows (0-8); layouts outside that range allow all.
int32_t AllowedColumnsForLayout(int layout);

// The block a new survey starts with: the program-wide export settings of this moment.
TExportSettings ExportSettingsFromProgram();
// Makes a survey's settings the program-wide ones (kept in the ini file at exit).
void StoreProgramExportSettings(const TExportSettings& settings);

}  // namespace tarvex
