#include <algorithm>
#include <cmath>
#include <random>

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

// The marking as it was first written: every run of positions at one place, once its coarse
// cell shows an earlier run near, is compared with every run of every line. Slow, but plain:
// the marking that looks the matches up must mark exactly the same positions.
std::vector<int> MarkedByFullComparison(Survey& s) {
    TPositionArray& positions = s.positions;
    TLineArray& lines = s.lines;
    const int firstLine = s.grid.GetFirstLine(), lastLine = s.grid.GetLastLine();
    for (int i = 0; i <= positions.GetLastIndex(); ++i) positions.SetCoincident(i, 0);
    const TIntRect box = s.grid.GetBounds();
    unsigned char cells[201][15] = {};
    const auto cellOf = [&](const TPosition& p, unsigned char& bit) -> unsigned char& {
        const double spanX = std::fabs(static_cast<double>(box.right) - box.left);
        const double spanY = std::fabs(static_cast<double>(box.bottom) - box.top);
        const double cx =
            spanX == 0.0 || std::isnan(p.m_dX) ? 0.0 : std::fabs(p.m_dX - box.left) * 119.0 / spanX;
        const double cy = spanY == 0.0 || std::isnan(p.m_dY)
                              ? 0.0
                              : std::fabs(p.m_dY - box.bottom) * 200.0 / spanY;
        const long column = static_cast<long>(std::min(cx, 1.0e6));
        const int row = static_cast<int>(std::clamp(std::trunc(std::min(cy, 1.0e6)), 0.0, 200.0));
        bit = static_cast<unsigned char>(1u << (7 - column % 8));
        return cells[row][std::clamp(column / 8, 0L, 14L)];
    };
    for (int line = firstLine; line <= lastLine; ++line) {
        if (lines.IsDeleted(line)) continue;
        for (int j = lines.GetFirstIndex(line); j <= lines.GetLastIndex(line); ++j) {
            const TPosition pj = positions.GetAt(j);
            if (pj.IsDeleted()) continue;
            int e = j;
            lines.FindSamePlaceEnd(line, j, e);
            if (!positions.GetAt(j).IsCoincident()) {
                unsigned char bit = 0;
                unsigned char& cell = cellOf(pj, bit);
                for (int k = firstLine; cell != 0 && k <= lastLine; ++k) {
                    if (lines.IsDeleted(k)) continue;
                    for (int l = lines.GetFirstIndex(k); l <= lines.GetLastIndex(k); ++l) {
                        const TPosition pl = positions.GetAt(l);
                        if (pl.IsDeleted()) continue;
                        if (pl.m_dX == pj.m_dX && pl.m_dY == pj.m_dY && (l < j || l > e)) {
                            positions.SetCoincident(l, 1);
                            positions.SetCoincident(j, 1);
                            break;
                        }
                        lines.FindSamePlaceEnd(k, l, l);
                    }
                }
                cell |= bit;
            }
            j = e;
        }
    }
    return CoincidentIndexes(s);
}

TEST(MarkCoincidentPositions, MarksWhatComparingEveryRunWithEveryOtherMarks) {
    // Surveys drawn from a few points, so that places recur within and across lines, with
    // runs at one place, deleted positions and lines, -0 beside 0, and NaN.
    struct Shape {
        const char* name;
        int positions;
        int points;         // distinct places drawn from
        int lineEvery;      // a new line number on average every so many positions
        int repeatPercent;  // a position repeating the previous one's place and mark
        int deletedPercent;
        bool oddValues;  // -0 and NaN among the coordinates
    };
    const Shape shapes[] = {
        {"few points, many lines", 300, 12, 15, 10, 0, false},
        {"station runs", 400, 60, 40, 50, 0, false},
        {"one point everywhere", 200, 1, 20, 20, 0, false},
        {"deleted positions", 300, 25, 30, 20, 15, false},
        {"negative zero and NaN", 250, 8, 25, 15, 5, true},
        {"up to the limit", 1000, 200, 50, 30, 0, false},
    };
    for (const Shape& shape : shapes) {
        for (unsigned seed = 1; seed <= 5; ++seed) {
            std::mt19937 random(seed);
            const auto percent = [&](int p) { return static_cast<int>(random() % 100) < p; };
            std::vector<std::pair<double, double>> points;
            for (int i = 0; i < shape.points; ++i)
                points.emplace_back(static_cast<double>(random() % 50) * 10.0,
                                    static_cast<double>(random() % 50) * 10.0);
            if (shape.oddValues) {
                points.emplace_back(0.0, 0.0);
                points.emplace_back(-0.0, 0.0);
                points.emplace_back(0.0, -0.0);
                points.emplace_back(NAN, 10.0);
            }
            Survey s;
            Row row{1, 0, 0.0, 0.0};
            for (int i = 0; i < shape.positions; ++i) {
                if (i == 0 || !percent(shape.repeatPercent)) {
                    const auto& point = points[random() % points.size()];
                    row.x = point.first;
                    row.y = point.second;
                    ++row.mark;
                    if (random() % static_cast<unsigned>(shape.lineEvery) == 0) ++row.line;
                }
                s.Add(row);
            }
            s.grid.BuildLines();
            for (int i = 0; i <= s.positions.GetLastIndex(); ++i)
                if (percent(shape.deletedPercent)) s.DeletePosition(i);
            if (shape.deletedPercent > 0 && s.lines.GetLastIndex() > 2) s.lines.DeleteLine(1);
            s.grid.UpdateBounds();
            const std::vector<int> marked = CoincidentIndexes(s);
            EXPECT_EQ(marked, MarkedByFullComparison(s)) << shape.name << ", seed " << seed;
        }
    }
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
