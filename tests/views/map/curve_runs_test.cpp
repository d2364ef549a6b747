/*
 * Checks that CurveRuns turns a curve given as MoveTo and LineTo calls into no more strokes than
 * it has steps while covering the same pixels. Draw makes both stroke lists from one curve, and
 * Covered turns each list into a pixel set for comparison. Random walks test the general rule; two
 * small curves fix the strokes expected for a column and for a point that stays put.
 */
#include "views/map/curve_runs.h"

#include <cstdlib>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace tarvex {
namespace {

using Stroke = std::pair<DevicePoint, DevicePoint>;

// Pixels a round-capped stroke two pixels wide covers: those whose centre lies within one
// pixel of the segment. Enough to tell whether two sets of strokes draw the same picture.
std::set<std::pair<int, int>> Covered(const std::vector<Stroke>& strokes) {
    std::set<std::pair<int, int>> pixels;
    for (const auto& [a, b] : strokes) {
        const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
        // A pixel can be covered from one unit away, so the search box reaches one beyond the
        // segment on each side.
        for (int x = std::min(a.x, b.x) - 1; x <= std::max(a.x, b.x) + 1; ++x) {
            for (int y = std::min(a.y, b.y) - 1; y <= std::max(a.y, b.y) + 1; ++y) {
                // The pixel centre is projected onto the segment as a fraction of its length. A
                // stroke whose ends coincide has no length to divide by and uses its start.
                double t = len2 == 0 ? 0 : ((x - a.x) * dx + (y - a.y) * dy) / len2;
                // Limiting the fraction to 0..1 measures from the nearer end when the projection
                // falls outside, which gives the round caps.
                t = t < 0 ? 0 : (t > 1 ? 1 : t);
                const double ex = a.x + t * dx - x, ey = a.y + t * dy - y;
                if (ex * ex + ey * ey <= 1.0) pixels.insert({x, y});
            }
        }
    }
    return pixels;
}

struct Curve {
    std::vector<std::vector<DevicePoint>> parts;  // each begins with a MoveTo
};

// The naive list gets one stroke per step, while the same points go through a single CurveRuns
// shared by all parts, so a join between parts is tested too.
void Draw(const Curve& c, std::vector<Stroke>& naive, std::vector<Stroke>& thinned) {
    CurveRuns runs;
    const CurveRuns::Stroke collect = [&thinned](DevicePoint a, DevicePoint b) {
        thinned.push_back({a, b});
    };
    for (const auto& part : c.parts) {
        runs.MoveTo(part.front(), collect);
        for (std::size_t i = 1; i < part.size(); ++i) {
            naive.push_back({part[i - 1], part[i]});
            runs.LineTo(part[i], collect);
        }
    }
    // Hands over the run that is still pending after the last point.
    runs.Flush(collect);
}

TEST(CurveRuns, ThinnedCurvesCoverTheSamePixels) {
    // A fixed seed repeats the same walks on each run, so a failing trial number can be
    // reproduced.
    std::mt19937 random(20261212);
    for (int trial = 0; trial < 200; ++trial) {
        // Walks that often stay on a column or a row, as a dense survey's curve does.
        Curve c;
        const int parts = 1 + trial % 3;
        for (int p = 0; p < parts; ++p) {
            std::vector<DevicePoint> part{
                {static_cast<int>(random() % 40), static_cast<int>(random() % 40)}};
            for (int i = 0; i < 60; ++i) {
                DevicePoint next = part.back();
                // Two of the four choices keep the column or the row, one moves a single pixel
                // right, and the last jumps anywhere.
                switch (random() % 4) {
                    case 0:
                        next.y = static_cast<int>(random() % 40);
                        break;
                    case 1:
                        next.x = static_cast<int>(random() % 40);
                        break;
                    case 2:
                        next.x += 1;
                        break;
                    default:
                        next = {static_cast<int>(random() % 40), static_cast<int>(random() % 40)};
                }
                part.push_back(next);
            }
            c.parts.push_back(part);
        }
        std::vector<Stroke> naive, thinned;
        Draw(c, naive, thinned);
        ASSERT_EQ(Covered(thinned), Covered(naive)) << "trial " << trial;
        EXPECT_LE(thinned.size(), naive.size());
    }
}

TEST(CurveRuns, AColumnOfReadingsBecomesOneStroke) {
    Curve c;
    c.parts.push_back({{10, 50}});
    // As 37 and 25 share no factor, the 200 steps reach every y from 40 to 64, in jumbled order
    // and many times over.
    for (int i = 0; i < 200; ++i) c.parts[0].push_back({10, 40 + (i * 37) % 25});
    // Leaving the column ends the run: one stroke for its full extent from 40 to 64, then one to
    // the new point.
    c.parts[0].push_back({11, 45});
    std::vector<Stroke> naive, thinned;
    Draw(c, naive, thinned);
    ASSERT_EQ(thinned.size(), 2u);
    EXPECT_EQ(thinned[0].first, (DevicePoint{10, 40}));
    EXPECT_EQ(thinned[0].second, (DevicePoint{10, 64}));
    EXPECT_EQ(thinned[1].second, (DevicePoint{11, 45}));
}

TEST(CurveRuns, AStepThatStaysOnItsPixelDrawsNothing) {
    Curve c;
    // The naive list has two strokes of zero length here; the thinned one must have none.
    c.parts.push_back({{5, 5}, {5, 5}, {5, 5}});
    std::vector<Stroke> naive, thinned;
    Draw(c, naive, thinned);
    EXPECT_TRUE(thinned.empty());
}

}  // namespace
}  // namespace tarvex
