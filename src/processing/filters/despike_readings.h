// Despiking: replaces short spikes in each channel by the straight line between the
// readings on either side of them.
//
// A candidate spike is the run of readings p .. p+j (j+1 readings, up to W) between the
// anchors A = p-1 and B = p+j+1. It is a spike when the rise into it and the fall out of it
// have opposite signs, both exceed the threshold T, the run's first and last readings each
// stand more than T from their own anchor, and both edges are steeper per step than the
// data just outside the anchors (or turn the other way). Longer candidates are
// tried first; at most one spike is removed per position, then the scan moves on by one
// reading, so a replaced run anchors the next positions.
//
// Units: values and T in stored units (displayed x 1000). W counts readings, 1 .. 1000
// (larger values are capped; below 1 nothing is despiked). Values are changed in place;
// nothing is ever flagged.
#pragma once

#include <cstdint>
#include <span>

namespace tarvex {

class TReadingArray;

inline constexpr int kMaxSpikeReadingsLimit = 1000;

// One channel. `flagged` marks deleted values: a window that holds one is left alone.
// True when any value changed.
bool DespikeChannel(std::span<double> values, std::span<const std::uint8_t> flagged,
                    int maxSpikeReadings, double threshold);

// Every channel 0 .. channelCount-1 of the readings; nothing for a null or empty array or
// fewer than five readings.
void DespikeReadings(int channelCount, TReadingArray* readings, int maxSpikeReadings,
                     double threshold);

}  // namespace tarvex
