// The map window's survey corrections between lines: Survey Setup > "Map Offset Between
// lines" and "Individual line laybacks...", and the Line menu's "Line layback".
#pragma once

namespace tarvex {

void RegisterMapSetupCommands();

}  // namespace tarvex
