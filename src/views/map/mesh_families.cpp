#include "views/map/mesh_families.h"

#include "settings/settings.h"

namespace tarvex {

TMeshSettings& FamilyMeshSettings(MeshFamily family) {
    Settings& s = AppSettings();
    switch (family) {
        case MeshFamily::Map: return s.views.g_MeshMap;
        case MeshFamily::Spectrum: return s.views.g_MeshSpectrum;
        case MeshFamily::TimeField: break;
    }
    return s.views.g_MeshTimeField;
}

void StoreFamilyMeshSettings(int plotType, const TMeshSettings& mesh) {
    if (plotType < kPlotMap || plotType > kPlotSpectrum) return;
    FamilyMeshSettings(MeshFamilyOf(plotType)) = mesh;
}

}  // namespace tarvex
