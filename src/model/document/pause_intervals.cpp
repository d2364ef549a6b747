#include "model/document/pause_intervals.h"

#include "model/containers/pause_array.h"

namespace tarvex {

std::vector<PauseInterval> PauseIntervals(const TPauseArray* pauses) {
    std::vector<PauseInterval> intervals;
    if (!pauses) return intervals;
    const int last = pauses->GetLastIndex();
    for (int j = 0; j <= last;) {
        TPause pause = pauses->GetAt(j);
        if (pause.GetKind() == TPause::kPauseTag2) {
            double e = -1.0;
            if (j + 1 <= last) {
                TPause next = pauses->GetAt(j + 1);
                if (next.GetKind() == TPause::kPauseTag) e = next.GetTime();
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
