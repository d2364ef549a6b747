#include "import/surfer/surfer_import_settings.h"

#include "settings/settings.h"

namespace tarvex {

TSurferImportSettings& SurferImportSettings() {
    static TSurferImportSettings settings;
    return settings;
}

double& SurferDefaultStart() {
    static double start = -1.0;
    return start;
}

SurferAdvancedValues SurferAdvancedValuesOf(const Settings& app) {
    return {app.imports.m_strSurferComments, app.imports.m_nSurferHeaderLines,
            app.imports.m_dSurferScaleX,     app.imports.m_dSurferScaleY,
            app.imports.m_dSurferScaleData,  app.imports.m_nSurferSeparator};
}

void StoreSurferAdvancedValues(const SurferAdvancedValues& values, Settings& app) {
    app.imports.m_strSurferComments = values.comments;
    app.imports.m_nSurferHeaderLines = values.headerLines;
    app.imports.m_dSurferScaleX = values.scaleX;
    app.imports.m_dSurferScaleY = values.scaleY;
    app.imports.m_dSurferScaleData = values.scaleData;
    app.imports.m_nSurferSeparator = values.separator;
}

}  // namespace tarvex
