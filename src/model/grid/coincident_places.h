// The runs of positions at one place (a station's readings, a mark written twice) that the
// coincidence marks compare, grouped by their exact X and Y: the positions that share a point
// are found by one lookup each, never by a walk over the whole survey per position.
#pragma once

#include <vector>

namespace tarvex {

// One run of a line's undeleted positions at the same place, as the line walk meets it:
// first and last index, the line it belongs to, and its point.
struct PlaceRun {
    int first;
    int last;
    int line;
    double x;
    double y;
};

class CoincidentPlaces {
public:
    // runs in walk order: lines ascending, each line's runs by index.
    explicit CoincidentPlaces(const std::vector<PlaceRun>& runs);

    // Calls match(index) with the first index of the first run of each line, in line order,
    // that lies exactly on runs[r]'s point and starts outside runs[r] itself. Equal means
    // equal as doubles: -0 meets 0, and a NaN coordinate meets nothing.
    template <class Match>
    void ForEachMatch(int r, Match&& match) const {
        const int bucket = m_bucketOf[static_cast<std::size_t>(r)];
        if (bucket < 0) return;
        const PlaceRun& own = m_runs[static_cast<std::size_t>(r)];
        const int linesEnd = m_bucketLines[static_cast<std::size_t>(bucket) + 1];
        for (int l = m_bucketLines[static_cast<std::size_t>(bucket)]; l < linesEnd; ++l) {
            const int end = m_lineMembers[static_cast<std::size_t>(l) + 1];
            for (int m = m_lineMembers[static_cast<std::size_t>(l)]; m < end; ++m) {
                const int index = m_members[static_cast<std::size_t>(m)];
                if (index < own.first || index > own.last) {
                    match(index);
                    break;  // one match per line
                }
            }
        }
    }

private:
    std::vector<PlaceRun> m_runs;
    std::vector<int> m_bucketOf;  // each run's point, -1 for one that meets nothing (NaN)
    // The first indices of the runs, a point's runs together in walk order; m_lineMembers
    // cuts them into one stretch per line and point, m_bucketLines those stretches per point
    // (each list closes with its end).
    std::vector<int> m_members;
    std::vector<int> m_lineMembers;
    std::vector<int> m_bucketLines;
};

}  // namespace tarvex
