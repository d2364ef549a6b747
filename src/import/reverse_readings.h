// Imports read oldest first; documents keep their readings newest first.
#pragma once

namespace tarvex {

class TReadingArray;

// Reverses the order of the readings in place (their values stay where they are in the pool).
void ReverseReadings(TReadingArray& readings);

}  // namespace tarvex
