#include "positioning/cs_lifecycle.h"

#include "positioning/cs_catalog.h"
#include "positioning/projection.h"

namespace tarvex {

void InitCoordinateSystems(const std::filesystem::path& projFolder) {
    // Conversions may run before anything lists the catalogue: the search path is set now.
    SetCsSearchFolders(projFolder);
    ArmCsCatalog(projFolder);
}

void ExitCoordinateSystems() { ReleaseProjection(); }

}  // namespace tarvex
