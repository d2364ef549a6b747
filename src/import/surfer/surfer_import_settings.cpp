#include "import/surfer/surfer_import_settings.h"

namespace tarvex {

TSurferImportSettings& SurferImportSettings() {
    static TSurferImportSettings settings;
    return settings;
}

double& SurferDefaultStart() {
    static double start = -1.0;
    return start;
}

}  // namespace tarvex
