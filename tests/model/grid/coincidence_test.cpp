#include <cmath>

#include <gtest/gtest.h>

#include "survey_fixture.h"

namespace tarvex::test {
namespace {

std::vector<int> CoincidentIndexes(const Survey& s) {
    std::vector<int> out;
    for (int i = 0; i <= s.positions.GetLastIndex(); ++i)
        if (!s.At(i).IsDeleted() && s.At(i).IsCoincident()) out.push_back(i);
    return out;
}

TEST(MarkCoincidentPositions, TwoLinesCrossingAtOnePointMarkOnePositionOfEach) {
    // Line 1 runs along X through (200, 200); line 2 runs along Y through the same point.
    Survey s{{1, 1, 0, 200},   {1, 2, 100, 200}, {1, 3, 200, 200}, {1, 4, 300, 200}, {2, 1, 200, 0},
             {2, 2, 200, 100}, {2, 3, 200, 200}, {2, 4, 200, 300}, {2, 5, 200, 400}};
    s.grid.BuildLines();
    EXPECT_EQ(CoincidentIndexes(s), (std::vector<int>{2, 6}));
}

TEST(MarkCoincidentPositions, ASameplaceGroupIsNotCoincidentWithItself) {
    Survey s{{1, 1, 0, 0}, {1, 2, 50, 0}, {1, 2, 50, 0}, {1, 3, 100, 0}};
    s.grid.BuildLines();
    EXPECT_TRUE(CoincidentIndexes(s).empty());
}

TEST(MarkCoincidentPositions, ALineCrossingItselfIsMarked) {
    Survey s{{1, 1, 0, 0}, {1, 2, 100, 0}, {1, 3, 100, 100}, {1, 4, 0, 0}, {1, 5, -50, -50}};
    s.grid.BuildLines();
    EXPECT_EQ(CoincidentIndexes(s), (std::vector<int>{0, 3}));
}

TEST(MarkCoincidentPositions, RecomputedUpTo1000UndeletedPositionsAndSkippedAbove) {
    for (int extra : {0, 1}) {
        Survey s;
        // 1000 (or 1001) positions on two lines; positions 0 and 600 share a point.
        for (int i = 0; i < 600; ++i) s.Add({1, i, i * 10.0, 0.0});
        for (int i = 0; i < 400 + extra; ++i)
            s.Add({2, i, i == 0 ? 0.0 : 7.0 + i, 500.0 * (i != 0)});
        // A stale flag on a position that is no longer coincident.
        s.positions.SetCoincident(5, 1);
        s.grid.BuildLines();
        if (extra == 0) {
            EXPECT_EQ(CoincidentIndexes(s), (std::vector<int>{0, 600}));
        } else {
            EXPECT_EQ(CoincidentIndexes(s), (std::vector<int>{5})) << "flags keep old values";
        }
    }
}

TEST(MarkCoincidentPositions, ANanCoordinateFromACorruptFileIsHarmless) {
    // A corrupt binary survey can hold NaN coordinates; they used to reach an int conversion.
    Survey s{{1, 1, 0, 0}, {1, 2, NAN, 0}, {1, 3, 100, NAN}, {2, 1, 100, 0}, {2, 2, 0, 0}};
    s.grid.BuildLines();
    EXPECT_EQ(CoincidentIndexes(s), (std::vector<int>{0, 4}));
}

TEST(MarkCoincidentPositions, DeletedPositionsNeitherMatchNorCount) {
    Survey s{{1, 1, 0, 0}, {1, 2, 100, 0}, {2, 1, 100, 0}, {2, 2, 100, 100}};
    s.grid.BuildLines();
    EXPECT_EQ(CoincidentIndexes(s), (std::vector<int>{1, 2}));
    s.DeletePosition(2);
    s.grid.UpdateBounds();
    EXPECT_TRUE(CoincidentIndexes(s).empty());
}

}  // namespace
}  // namespace tarvex::test
