// Stored settings of one owner, held with the others' in Settings (settings.h). Its owners
// include this header alone and reach the program's values through AppExportDefaults().
// [EXPORT]: the magnetometer export settings a new survey's grid starts with.
#pragma once

#include <cstdint>

namespace tarvex {

struct ExportDefaults {
    double g_dExportBias = 0.0;              // nT added to the sensor difference
    double g_dExportSensorSeparation = 1.0;  // metres
    int g_iExportSensorLayout = 0;           // 0-8
    int g_iExportFileFormat = 0;             // a stored export format number
    int g_iExportOrderDirection = 1;         // 0-7
    // Columns chosen, and allowed by the sensor layout (not stored in the ini file): every
    // bit but 19 and 20, which no row writer has a field for.
    int32_t g_nExportColumnMask = static_cast<int32_t>(0xFFE7FFFFu);
    int32_t g_nExportAllowedMask = static_cast<int32_t>(0xFFE7FFFFu);
};

// The program's own ExportDefaults (a member of AppSettings()).
ExportDefaults& AppExportDefaults();

}  // namespace tarvex
