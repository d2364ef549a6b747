// The map window's Gps > Smooth position.
#pragma once

namespace tarvex {

void RegisterSmoothingCommands();

}  // namespace tarvex
