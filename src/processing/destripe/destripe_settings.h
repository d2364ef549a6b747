// The destripe wizard and the application settings: copied in when the wizard opens, back
// when it finishes, and the destriping page's values reloaded each time it is shown.
#pragma once

#include "processing/destripe/destripe_setup.h"

namespace tarvex {

struct ProcessingSettings;

// Columns come 1-based from the settings; a negative "Line separation" means lines are
// told apart by the line column.
DestripeSetup DestripeSetupFromSettings(const ProcessingSettings& settings);
void StoreDestripeSetup(const DestripeSetup& setup, ProcessingSettings& settings);

// Extent, azimuth, cell size, step, iterations and maximum change.
void LoadDestripePageSettings(const ProcessingSettings& settings, DestripeSetup& setup);

}  // namespace tarvex
