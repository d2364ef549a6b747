// The map window's coordinate commands: Survey Setup > Local system transformation,
// Replace positions from file and Coordinates network, and Gps > Create path from flags.
#pragma once

#include <string>

namespace tarvex {

// What these commands remember from one use to the next within a run (never saved).
struct CoordinateCommandMemory {
    std::string g_strLastPointsFile;
    int g_bNewCoordsLatLon = 0;
    int g_nReplaceMatchBy = 0;
    double g_dPathInterval = 0.0;
};
CoordinateCommandMemory& CoordinateCommandsMemory();

void RegisterCoordinateCommands();

}  // namespace tarvex
