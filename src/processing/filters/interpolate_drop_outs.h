// Filling of drop-outs: an exact 0 is a reading the instrument lost. Each run of zeros is
// replaced by the straight line between the good values on either side; readings just
// before the run that jump by the jump limit or more against their predecessor are taken
// as part of the drop-out and replaced with it.
//
// A run at the start takes the first good value, a run reaching the end the last good one.
// The end of a run is the first pair of agreeing non-zero values (or a non-zero last
// reading). An all-zero channel, and a lone zero at the last reading, stay as they are.
//
// Units: stored units (displayed x 1000); the jump limit is 2,500,000.
#pragma once

#include <span>

namespace tarvex {

class TReadingArray;

inline constexpr double kDropOutJumpLimit = 2500000.0;

// One channel; true when any value changed.
bool InterpolateDropOutsInChannel(std::span<double> values);

// Every channel 0 .. channelCount-1. Returns the last reading index, -1 for a null or
// empty array.
int InterpolateDropOuts(int channelCount, TReadingArray* readings);

}  // namespace tarvex
