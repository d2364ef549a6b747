/*
 * Applies a linear change to the selected channels in one forward pass over the readings, starting
 * at the first flagged one and stopping after the next flagged one or at the end. The result
 * reports separately whether a value changed and whether a second flag was met.
 */
#include "processing/transforms/transform_channels_between_flags.h"

#include "model/containers/reading_array.h"
#include "model/numeric/kvr_missing_mark.h"

namespace tarvex {

FlagTransformResult TransformChannelsBetweenFlags(TReadingArray* readings, int channelCount,
                                                  double scale, double offset, const int* selected,
                                                  bool keepMissingMarks) {
    FlagTransformResult result;
    if (!readings || !selected) return result;
    const int last = readings->GetLastIndex();
    bool inside = false;
    for (int r = 0; r <= last; ++r) {
        const bool flagged = readings->GetUserFlag(r) >= 0;
        if (!inside && !flagged) continue;
        // Worked out before inside is set, so the flag that opens the stretch cannot also close
        // it.
        const bool closing = inside && flagged;
        inside = true;
        for (int c = 0; c < channelCount; ++c) {
            if (!selected[c]) continue;
            const double before = readings->GetValue(r, c);
            if (keepMissingMarks && IsKvrMissingMark(before)) continue;
            // Scale 2 and offset 0.5 turn 100 into 700.
            const double after = scale * before + offset * 1000.0;
            if (after != before) {
                readings->SetValue(r, c, after);
                result.changed = true;
            }
        }
        if (closing) {
            result.reachedSecondFlag = true;
            break;
        }
    }
    return result;
}

}  // namespace tarvex
