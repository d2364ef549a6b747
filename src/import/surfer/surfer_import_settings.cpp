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
    return {app.m_strSurferComments, app.m_nSurferHeaderLines, app.m_dSurferScaleX,
            app.m_dSurferScaleY,     app.m_dSurferScaleData,   app.m_nSurferSeparator};
}

void StoreSurferAdvancedValues(const SurferAdvancedValues& values, Settings& app) {
    app.m_strSurferComments = values.comments;
    app.m_nSurferHeaderLines = values.headerLines;
    app.m_dSurferScaleX = values.scaleX;
    app.m_dSurferScaleY = values.scaleY;
    app.m_dSurferScaleData = values.scaleData;
    app.m_nSurferSeparator = values.separator;
}

}  // namespace tarvex
