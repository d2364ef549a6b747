#include "model/document/pause_intervals.h"

#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "model/containers/pause_array.h"

namespace tarvex {
namespace {

std::vector<std::pair<double, double>> Pairs(const std::vector<PauseInterval>& intervals) {
    std::vector<std::pair<double, double>> pairs;
    for (const PauseInterval& i : intervals) pairs.emplace_back(i.s, i.e);
    return pairs;
}

// A pause is logged as a kind-9 marker where it starts and a kind-12 marker where it ends;
// the instrument's files list the kind 12 first. A file written oldest first lists each pair
// the other way round and must give the same intervals, newest first.
TEST(PauseIntervals, PairsComeOutTheSameWhicheverWayTheFileRuns) {
    struct Pause {
        double time;
        int kind;
    };
    // Oldest first: a start marker alone at 5, a pause 10-20, a pause 40-55.
    const std::vector<Pause> oldestFirst = {{5, TPause::kPauseTag},
                                            {10, TPause::kPauseTag},
                                            {20, TPause::kPauseTag2},
                                            {40, TPause::kPauseTag},
                                            {55, TPause::kPauseTag2}};
    const std::vector<std::pair<double, double>> expected = {{55, 40}, {20, 10}, {-1, 5}};
    for (const bool newestFirst : {true, false}) {
        SCOPED_TRACE(newestFirst ? "newest first" : "oldest first");
        TPauseArray pauses;
        for (std::size_t i = 0; i < oldestFirst.size(); ++i) {
            const Pause& p = oldestFirst[newestFirst ? oldestFirst.size() - 1 - i : i];
            pauses.Add(TPause(1, p.time, 0, 0, p.kind));
        }
        EXPECT_EQ(expected, Pairs(PauseIntervals(&pauses)));
    }
}

}  // namespace
}  // namespace tarvex
