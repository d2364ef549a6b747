// Linear transformation of chosen channels over the readings between two user flags:
// value := scale * value + offset * 1000 (offset in displayed units, values stored x 1000).
#pragma once

namespace tarvex {

class TReadingArray;

struct FlagTransformResult {
    bool changed = false;            // some stored value differs from before
    bool reachedSecondFlag = false;  // the walk ended at a second flagged reading
};

// Walks the readings from the first one carrying a user flag (user-flag number >= 0) up
// to and including the next one carrying a flag; without a second flag, up to and
// including the last reading. Readings before the first flag are left alone, and so is
// everything when `selected` is null or the array is empty. `selected` holds one switch
// per channel 0 .. channelCount-1 (non-zero = transform). With `keepMissingMarks` (a
// gradiometer database) the database's missing-value marks stay marks.
FlagTransformResult TransformChannelsBetweenFlags(TReadingArray* readings, int channelCount,
                                                  double scale, double offset, const int* selected,
                                                  bool keepMissingMarks = false);

}  // namespace tarvex
