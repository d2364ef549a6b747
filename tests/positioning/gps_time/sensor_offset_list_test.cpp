// The sensor-offset list lines: what the list shows and what is stored from it.
#include "positioning/sensor_offset_list.h"

#include <gtest/gtest.h>

namespace tarvex {
namespace {

// Only the first word of a name is shown, so "Left probe" becomes "Left". Short names are padded
// to a common column; a longer one is not cut but pushes the numbers right.
TEST(SensorOffsetList, LinesShowTheFirstWordAndThreeDecimals) {
    struct Case {
        const char* name;
        double x, y, z;
        const char* line;
    } cases[] = {
        {"Left probe", 0.5, 1.25, 0, "Left                   0.500  1.250  0.000"},
        {"Tail", -1.23456, -20, 2.0004, "Tail                   -1.235  -20.000  2.000"},
        {"A_very_long_sensor_name", 1, 2, 3, "A_very_long_sensor_name   1.000  2.000  3.000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SensorOffsetLine(c.name, c.x, c.y, c.z), c.line) << c.name;
}

TEST(SensorOffsetList, StoredEntriesComeFromTheLines) {
    const std::vector<std::string> lines = {SensorOffsetLine("Left probe", 0.5, 1.25, 0),
                                            SensorOffsetLine("Right", -0.12345, -2, 1.5),
                                            "broken line"};
    // The unreadable third line gives no entry, and the last two arguments go into both stored
    // entries.
    const auto shifts = SensorOffsetsFromLines(lines, 12.5, 2);
    ASSERT_EQ(shifts.size(), 2u);
    EXPECT_STREQ(shifts[0].m_szName, "Left");
    EXPECT_EQ(shifts[0].m_dRight, 0.5);
    // The stored value has the opposite sign of the y in the line: 1.25 becomes -1.25.
    EXPECT_EQ(shifts[0].m_dBack, -1.25);
    EXPECT_EQ(shifts[0].m_dHeight, 0.0);
    EXPECT_EQ(shifts[1].m_dRight, -0.123);  // four decimals typed, three kept
    EXPECT_EQ(shifts[1].m_dBack, 2.0);
    for (const TAdditionalShift& s : shifts) {
        EXPECT_EQ(s.m_dDragDistance, 12.5);
        EXPECT_EQ(s.m_nDragMode, 2);
        // An entry's position serves as its line number, which holds only because the skipped line
        // comes last. Formatting the entry must turn the sign back.
        EXPECT_EQ(SensorOffsetLine(s), lines[static_cast<std::size_t>(&s - shifts.data())]);
    }
}

}  // namespace
}  // namespace tarvex
