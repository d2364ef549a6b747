// "Map Offset Between lines": the lines of a map walked in alternate directions are drawn
// apart by the half distance between neighbouring lines, odd-numbered lines one way and
// even-numbered lines the other.
#pragma once

namespace tarvex {

class TGrid;

// True when moving the lines by `offset` stored units (odd lines −offset, even +offset in
// Y) would take a coordinate out of the range the edits accept.
bool MapOffsetWouldOverflow(TGrid& grid, double offset);

// Every position from each line's first to its last index: Y := trunc(Y) − offset for odd
// line numbers (negative ones too), trunc(Y) + offset for even ones. The bounds are not
// recomputed here.
void ApplyMapOffset(TGrid& grid, double offset);

}  // namespace tarvex
