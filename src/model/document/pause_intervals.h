// The survey's pauses as intervals. The instrument's files list a kind-12 marker and then a
// kind-9 marker (newest first); each such pair bounds one interval, and a marker without its
// partner leaves that side open (-1). Line assignment and the resistivity line data both read them
// this way.
#pragma once

#include <vector>

namespace tarvex {

class TPauseArray;

struct PauseInterval {
    double s;  // time of the kind-12 marker, or -1
    double e;  // time of the kind-9 marker after it, or -1
};

// Newest first, whichever way the array runs. A kind-12 marker takes the record after it along
// whatever its kind; only a kind-9 record gives the interval its end.
std::vector<PauseInterval> PauseIntervals(const TPauseArray* pauses);

}  // namespace tarvex
