/*
 * Gives out each plot family's grid-line block by reference into the application's view settings,
 * so storing a view's settings overwrites the shared block in place.
 */
#include "views/map/mesh_families.h"

#include "settings/view_settings.h"

namespace tarvex {

TMeshSettings& FamilyMeshSettings(MeshFamily family) {
    ViewSettings& s = AppViewSettings();
    switch (family) {
        case MeshFamily::Map:
            return s.g_MeshMap;
        case MeshFamily::Spectrum:
            return s.g_MeshSpectrum;
        case MeshFamily::TimeField:
            break;
    }
    return s.g_MeshTimeField;
}

void StoreFamilyMeshSettings(int plotType, const TMeshSettings& mesh) {
    // Types outside this range must not reach MeshFamilyOf, and leave every family's block
    // unchanged.
    if (plotType < kPlotMap || plotType > kPlotSpectrum) return;
    FamilyMeshSettings(MeshFamilyOf(plotType)) = mesh;
}

}  // namespace tarvex
