// The datum of GPS positions as the projection library sees it.
#pragma once

#include <string>

namespace tarvex {

// 1 when GPS positions are on WGS84 (the datum settings are then not used).
int GetUseWgs84();

// Geographic PROJ definition of the GPS datum: "+proj=latlong +datum=WGS84", or the
// user's ellipsoid with its shifts (and rotations and scale when any is not zero) to WGS84.
std::string BuildProjLatLongDefinition();

}  // namespace tarvex
