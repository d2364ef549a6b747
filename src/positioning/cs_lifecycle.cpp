#include "positioning/cs_lifecycle.h"

#include "positioning/cs_catalog.h"
#include "positioning/projection.h"

namespace tarvex {

void InitCoordinateSystems(const std::filesystem::path& projFolder) {
    LoadCsCatalog(CsCatalog(), projFolder);
}

void ExitCoordinateSystems() { ReleaseProjection(); }

}  // namespace tarvex
