// The program-wide grid-line settings of each plot family: a new view starts from its
// family's block, and the grid-lines dialog stores its result back as the family's default.
#pragma once

#include "settings/mesh_settings.h"
#include "views/map/plot_grid_steps.h"

namespace tarvex {

TMeshSettings& FamilyMeshSettings(MeshFamily family);

// Copies a view's settings into its plot type's family; type -1 (no plot) has none.
void StoreFamilyMeshSettings(int plotType, const TMeshSettings& mesh);

}  // namespace tarvex
