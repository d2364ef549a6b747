#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "positioning/gps_interpolation/interpolator_values.h"

namespace tarvex {
namespace {

TEST(AuxColumns, TakesTheWholeNumbersThatNameAColumn) {
    const struct {
        std::string typed;
        std::vector<int> columns;
    } cases[] = {
        {"3,5", {2, 4}},
        {" 1\t2 ,7", {0, 1, 6}},
        {"0,4", {3}},
        {"2147483647", {2147483646}},
        // Beyond an int: once read as a column far from the one typed.
        {"99999999999,2", {1}},
        {"4294967300", {}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(AuxColumns(c.typed), c.columns) << '"' << c.typed << '"';
}

}  // namespace
}  // namespace tarvex
