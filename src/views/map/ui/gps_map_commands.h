// Gps > "Draw new map using GPS data" in its two forms, on every map window.
#pragma once

namespace tarvex {

void RegisterGpsMapCommands();

}  // namespace tarvex
