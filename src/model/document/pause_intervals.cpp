/*
 * Pairs pause markers into intervals, walking from the newest record whichever way the array is
 * stored. A null or empty array gives no intervals.
 */
#include "model/document/pause_intervals.h"

#include "model/containers/pause_array.h"

namespace tarvex {

std::vector<PauseInterval> PauseIntervals(const TPauseArray* pauses) {
    std::vector<PauseInterval> intervals;
    if (!pauses) return intervals;
    const int count = pauses->GetLastIndex() + 1;
    // A file written oldest first holds each pair the other way round: walk it from its end.
    const bool oldestFirst =
        count > 1 && pauses->GetAt(0).GetTime() < pauses->GetAt(count - 1).GetTime();
    auto at = [&](int j) { return pauses->GetAt(oldestFirst ? count - 1 - j : j); };
    const int last = count - 1;
    for (int j = 0; j <= last;) {
        TPause pause = at(j);
        if (pause.GetKind() == TPause::kPauseTag2) {
            double e = -1.0;
            if (j + 1 <= last) {
                TPause next = at(j + 1);
                if (next.GetKind() == TPause::kPauseTag) e = next.GetTime();
                // Both records are consumed even if the second is no partner: kPauseTag2 at 50 and
                // again at 40 gives just {50, -1}.
                j += 2;
            } else {
                j += 1;
            }
            intervals.push_back({pause.GetTime(), e});
        } else {
            intervals.push_back({-1.0, pause.GetTime()});
            j += 1;
        }
    }
    return intervals;
}

}  // namespace tarvex
