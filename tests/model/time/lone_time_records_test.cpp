/*
 * Checks LoneRecords, which returns one flag per time record, set for a single stray whose
 * neighbours carry on without it. The table pairs strays with look-alikes that must stay: clock
 * resets, midnight, jitter, strays side by side and the ends.
 */
#include "model/time/lone_time_records.h"

#include <vector>

#include <gtest/gtest.h>

namespace tarvex {
namespace {

TEST(LoneTimeRecords, OnlyARecordAgainstBothRunningNeighboursIsLone) {
    struct Case {
        const char* what;
        std::vector<double> times;
        std::vector<bool> lone;
    };
    // In the first case -3500 lies below both 102 and 106, and those two still rise. In the clock
    // set back case 40 lies below both 104 and 42, but 104 to 42 is itself a fall, so the series
    // has moved on and 40 stays.
    const Case cases[] = {
        {"rising, one an hour back", {100, 102, -3500, 106, 108}, {0, 0, 1, 0, 0}},
        {"rising, one a day ahead", {100, 102, 86500, 106, 108}, {0, 0, 1, 0, 0}},
        {"falling, one a minute back", {110, 108, 46, 104, 102}, {0, 0, 1, 0, 0}},
        {"falling, one ahead", {110, 108, 200, 104, 102}, {0, 0, 1, 0, 0}},
        {"two apart", {100, 102, 40, 106, 30, 110}, {0, 0, 1, 0, 1, 0}},
        {"the second record cannot be told", {100, 40, 104, 106}, {0, 0, 0, 0}},
        {"a clock set back goes on", {100, 102, 104, 40, 42, 44}, {0, 0, 0, 0, 0, 0}},
        {"a new session ahead goes on", {100, 102, 900, 902, 904}, {0, 0, 0, 0, 0}},
        {"falling past midnight", {4, 2, 0, 86398, 86396}, {0, 0, 0, 0, 0}},
        {"two strays together stay", {100, 102, 40, 41, 106}, {0, 0, 0, 0, 0}},
        {"jitter within the spacing stays", {100, 102, 104.5, 104, 106}, {0, 0, 0, 0, 0}},
        {"jitter beside equal times stays", {110, 106, 105, 106, 107}, {0, 0, 0, 0, 0}},
        {"equal times are in order", {100, 102, 102, 102, 104}, {0, 0, 0, 0, 0}},
        {"the ends are never lone", {500, 102, 104, 106, 5}, {0, 0, 0, 0, 0}},
        {"one record", {100}, {0}},
        {"none", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.lone, LoneRecords(c.times));
    }
}

}  // namespace
}  // namespace tarvex
