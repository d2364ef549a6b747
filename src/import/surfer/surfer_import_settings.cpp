/*
 * Keeps the column settings and the default start time as function-local statics, built on the
 * first call and handed out by reference, so one caller's change is seen by the next. The rest
 * copies the advanced block to and from the import settings and picks a reading's columns.
 */
#include "import/surfer/surfer_import_settings.h"

#include "settings/import_settings.h"

namespace tarvex {

TSurferImportSettings& SurferImportSettings() {
    static TSurferImportSettings settings;
    return settings;
}

double& SurferDefaultStart() {
    static double start = -1.0;
    return start;
}

SurferAdvancedValues SurferAdvancedValuesOf(const ImportSettings& imports) {
    // Filled by position, so the order must follow SurferAdvancedValues: three neighbours are
    // doubles, and swapping them would still compile.
    return {imports.m_strSurferComments, imports.m_nSurferHeaderLines, imports.m_dSurferScaleX,
            imports.m_dSurferScaleY,     imports.m_dSurferScaleData,   imports.m_nSurferSeparator};
}

ColumnFileReading UserColumnFileReading() { return {AppImportSettings(), false, std::nullopt}; }

const TSurferImportSettings& ColumnsOf(const ColumnFileReading& reading) {
    return reading.columns ? *reading.columns : SurferImportSettings();
}

void StoreSurferAdvancedValues(const SurferAdvancedValues& values, ImportSettings& imports) {
    imports.m_strSurferComments = values.comments;
    imports.m_nSurferHeaderLines = values.headerLines;
    imports.m_dSurferScaleX = values.scaleX;
    imports.m_dSurferScaleY = values.scaleY;
    imports.m_dSurferScaleData = values.scaleData;
    imports.m_nSurferSeparator = values.separator;
}

}  // namespace tarvex
