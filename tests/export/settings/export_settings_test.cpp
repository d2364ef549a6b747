/*
 * Pins the exact column mask of six layouts, then checks single column flags of layout 0.
 */
#include "model/grid/export_settings.h"

#include <gtest/gtest.h>

#include "export/column_export/column_header.h"

namespace tarvex {
namespace {

TEST(ExportSettings, EachLayoutAllowsItsColumns) {
    // Layout 8 shares the high bits of layout 0 but allows none of the low 19 that layout 0 has
    // set.
    const std::pair<int, uint32_t> cases[] = {
        {0, 0xE5E7FFFFu}, {1, 0xD3E7FFFFu}, {2, 0xFFE7FFFFu},
        {5, 0xFFE7FFFFu}, {7, 0xFFE7FFFFu}, {8, 0xE5E00000u},
    };
    for (auto [layout, mask] : cases)
        EXPECT_EQ(mask, static_cast<uint32_t>(AllowedColumnsForLayout(layout))) << layout;
    // Layout 0 keeps its own sensor and drops the gradient.
    const uint32_t one = static_cast<uint32_t>(AllowedColumnsForLayout(0));
    EXPECT_TRUE(one & kColumnReading1);
    EXPECT_FALSE(one & kColumnGradient);
    EXPECT_FALSE(one & kColumnLatitude);
}

}  // namespace
}  // namespace tarvex
