/*
 * Checks the rule that turns an extent and a cell width into a node count, using one table of
 * cases. The count starts from extent / width + 1, and a refused count comes back as 0 with a
 * message.
 */
#include "views/plots/grid/set_grids_rule.h"

#include <gtest/gtest.h>

namespace tarvex {
namespace {

TEST(GridCountFor, CountsAndRefusals) {
    struct Case {
        double extent;
        float width;
        // Accepted counts run from 2 to 300: 299 / 1 + 1 is exactly 300, while 299.5 leaves a
        // fraction that goes past it.
        int count;
        const char* message;
    } cases[] = {
        {100.0, 10.0f, 11, ""},   // exact fit
        {100.0, 9.999f, 11, ""},  // 11.001: fraction below 0.01
        {100.0, 9.99f, 12, ""},   // 11.01: fraction of 0.01 or more adds a node
        {100.0, 3.0f, 35, ""},    // 34.33
        {0.5, 1.0f, 2, ""},       // 1.5 becomes 2.5
        {299.0, 1.0f, 300, ""},
        {0.0, 1.0f, 0, "Number of grids cannot be less than 2"},
        {299.5, 1.0f, 0, "Number of grids cannot be greater than 300"},
        {1000.0, 1e-38f, 0, "Number of grids cannot be greater than 300"},  // beyond float: inf
    };
    for (const Case& c : cases) {
        const GridCountForWidth r = GridCountFor(c.extent, c.width);
        EXPECT_EQ(r.count, c.count) << c.extent << " / " << c.width;
        EXPECT_EQ(r.message, c.message) << c.extent << " / " << c.width;
    }
}

}  // namespace
}  // namespace tarvex
