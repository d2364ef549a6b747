// The reading nearest in time for a flag set from the GPS document of a merged set.
#include "views/map/flag_placement.h"

#include <vector>

#include <gtest/gtest.h>

namespace tarvex {
namespace {

TEST(FlagPlacement, NearestReadingByTime) {
    // Newest first, as readings are held.
    const std::vector<double> times = {100, 80, 60, 40, 20};
    auto timeOf = [&](int i) { return times[static_cast<std::size_t>(i)]; };
    struct Case {
        double t;
        int reading;
    } cases[] = {
        {150, 0},                    // later than every reading: the latest, reading 0
        {5, 4},                      // earlier than every reading: the last
        {100, 0}, {20, 4}, {60, 2},  // exactly on a reading
        {73, 1},  {67, 2},           // between: the nearer
        {70, 2},                     // halfway: the later index
    };
    for (const Case& c : cases) EXPECT_EQ(NearestReadingByTime(4, c.t, timeOf), c.reading) << c.t;
    EXPECT_EQ(NearestReadingByTime(-1, 50, timeOf), -1);
}

}  // namespace
}  // namespace tarvex
