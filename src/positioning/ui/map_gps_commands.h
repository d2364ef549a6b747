// The map window's Gps menu: "GPS offset" and "Time Bias Setup".
#pragma once

namespace tarvex {

void RegisterMapGpsCommands();

}  // namespace tarvex
