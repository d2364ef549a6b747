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

// Items firstItem .. lastItem take values spread linearly between items `from` and `to`.
struct TimeSpread {
    int from;
    int to;
    int firstItem;
    int lastItem;
};

// Re-times `times` (one per item, newest first) in place and returns the spreads it made,
// in order; none when nothing changed.
std::vector<TimeSpread> SmoothDuplicateTimesInPlace(std::span<double> times);
// Spreads a channel's values (one per item) as the times were.
void ApplyTimeSpreads(std::span<double> values, std::span<const TimeSpread> spreads);

// Positions first (times only), then readings (times and channels 0 .. channelCount-1).
// Either array may be null.
void SmoothDuplicateTimes(TPositionArray* positions, TReadingArray* readings, int channelCount);

}  // namespace tarvex
