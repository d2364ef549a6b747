// Deletion of drop-outs: every exact 0 is flagged together with its two neighbours, whose
// values are usually disturbed by the same loss; a 0 at the first or the last reading is
// flagged alone. Values are never changed.
#pragma once

#include <span>
#include <vector>

namespace tarvex {

class TReadingArray;

// The readings of one channel to flag, ascending, each once.
std::vector<int> DropOutReadingsToFlag(std::span<const double> values);

// Every channel 0 .. channelCount-1 (flagging leaves deleted readings alone).
void RemoveDropOuts(int channelCount, TReadingArray* readings);

}  // namespace tarvex
