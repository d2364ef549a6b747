// Range despiking: flags every value of the chosen channels, within a stretch of readings,
// that lies strictly outside [lower, upper], after the user has confirmed the count.
// Values already flagged are neither counted nor touched.
#pragma once

#include <span>

namespace tarvex {

class TReadingArray;

// lower and upper in stored units; selected holds one switch per channel (non-zero takes
// part; channels beyond it do not). first and last are clamped to the array. The user is
// asked once, and a second time (No as default) above 1000 values; anything but Yes changes
// nothing. Returns the number of values flagged.
int SelectOutOfRangeReadings(int channelCount, TReadingArray* readings, double lower, double upper,
                             std::span<const int> selected, int first, int last);

}  // namespace tarvex
