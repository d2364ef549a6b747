// Re-timing of items that share a time stamp. Positions and readings are held newest first,
// so each next time should be earlier than the current one; an item whose successor is not
// earlier (a repeated time, or a step back to a later time) starts a run, and the items of
// the run are spread linearly in time between the good items on either side. For readings
// the channel values are interpolated the same way. A run that reaches the end is spread
// towards the last item, which keeps its time and values.
//
// Positions and readings are handled independently; the reading index kept in a position
// is not touched.
#pragma once

#include <span>
#include <vector>

namespace tarvex {

class TPositionArray;
class TReadingArray;

// times: one per item, newest first; channels: per channel one value per item (empty for
// positions). True when anything changed.
bool SmoothDuplicateTimesInPlace(std::span<double> times, std::span<std::vector<double>> channels);

// Positions first (times only), then readings (times and channels 0 .. channelCount-1).
// Either array may be null.
void SmoothDuplicateTimes(TPositionArray* positions, TReadingArray* readings, int channelCount);

}  // namespace tarvex
