// The positions the user selected on the map, as the selected bit of each position: part of
// the document and of its geometry undo, so the exports and tools clear it as well as the map.
#pragma once

namespace tarvex {

class TGrid;

// Clears the bit of every selected position; draws nothing and leaves the document's
// selection flag alone.
void ClearPositionSelection(TGrid& grid);

}  // namespace tarvex
