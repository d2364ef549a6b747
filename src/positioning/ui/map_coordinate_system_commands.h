// The map window's Gps menu: the coordinate system the survey's positions are held in
// ("UTM or other coordinate system setup"), and the offsets of the short UTM exports.
#pragma once

namespace tarvex {

void RegisterMapCoordinateSystemCommands();

}  // namespace tarvex
