// Where "Set flag" in the GPS document of a time-merged set puts the flag in each other
// document: on the reading nearest in time to the hovered position. Readings are held
// newest first, so their times fall as the index grows.
#pragma once

#include <functional>

namespace tarvex {

// The reading (0..last) nearest to t; -1 when there is none. A time at or after the first
// reading's goes on reading 0, one at or before the last reading's on the last; between,
// the nearer of the two readings that bracket t, the later-indexed one on a tie.
int NearestReadingByTime(int last, double t, const std::function<double(int)>& timeOf);

}  // namespace tarvex
