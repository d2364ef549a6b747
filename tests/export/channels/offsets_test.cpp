// Along- and across-track offsets of sensors, and the lines too short for them.
#include <cmath>

#include <gtest/gtest.h>

#include "export/offsets/along_track_offset.h"
#include "export/offsets/drop_short_lines.h"
#include "export/offsets/offset_position_by_heading.h"
#include "model/containers/position_array.h"
#include "model/grid/grid.h"
#include "model/grid/line_array.h"
#include "positioning/vincenty.h"
#include "settings/cs_info.h"
#include "support/time_merged_set.h"

namespace tarvex::test {
namespace {

// A straight line walked east, 10 m per position, one position per second; index 0 is
// the newest (easternmost) position.
std::unique_ptr<SurveyDoc> EastwardLine(int count, bool projected = true, double step = 10.0) {
    std::vector<TrackPoint> track;
    for (int i = 0; i < count; ++i) track.push_back({i * step, 0.0, 10.0 * i, 1});
    return MakeGpsDocument(track, projected);
}

struct Point {
    double x, y;
};

Point Planar(SurveyDoc& doc, double along, double across, int index, int nBack = 2,
             int nForward = 2) {
    Point p{};
    OffsetPositionPlanar({*doc.m_pPositionArray, doc.m_dCoordScale}, along * 100, across * 100,
                         index, nBack, nForward, &p.x, &p.y);
    return {p.x / 100, p.y / 100};
}

TEST(AlongTrackOffset, PlanarCases) {
    auto doc = EastwardLine(6);  // x = 50 (index 0) .. 0 (index 5)
    struct Case {
        const char* what;
        double along, across;
        int index;
        Point expected;
    } cases[] = {
        {"no offset is the position itself", 0, 0, 2, {30, 0}},
        {"behind the antenna, inside the line", 15, 0, 1, {25, 0}},
        {"ahead of the antenna", -5, 0, 3, {25, 0}},
        {"past the oldest position: extrapolated", 12, 0, 4, {-2, 0}},
        {"past the newest position: extrapolated", -7, 0, 0, {57, 0}},
        {"positive across lies right of travel (south when going east)", 0, 2, 2, {30, -2}},
        {"across after running off the old end stays on that side", 15, 2, 4, {-5, -2}},
    };
    for (const Case& c : cases) {
        const Point p = Planar(*doc, c.along, c.across, c.index);
        EXPECT_NEAR(c.expected.x, p.x, 1e-6) << c.what;
        EXPECT_NEAR(c.expected.y, p.y, 1e-6) << c.what;
    }
}

TEST(AlongTrackOffset, DeletedPositionsAddNoLengthAndNoFitPoint) {
    auto doc = EastwardLine(6);
    TPositionArray& p = *doc->m_pPositionArray;
    p.SetY(2, 500.0);  // a wild position 5 m off the line ...
    p.Delete(2);       // ... deleted
    const Point inside = Planar(*doc, 25, 0, 0);
    EXPECT_NEAR(25.0, inside.x, 1e-6);
    EXPECT_NEAR(0.0, inside.y, 1e-6);
}

TEST(AlongTrackOffset, BelowOnePointTheFitTakesOnePlanarAndTwoGeodetic) {
    auto doc = EastwardLine(3);
    // One point: no direction to extrapolate along, so the result stays at the line's end.
    const Point planar = Planar(*doc, 30, 0, 1, 0, 0);
    EXPECT_NEAR(0.0, planar.x, 1e-6);
    auto geo = EastwardLine(3, false, 0.0001);
    double x = 0, y = 0;
    OffsetPositionGeodetic({*geo->m_pPositionArray, geo->m_dCoordScale}, 30 * 1e7, 0, 1, 0, 0, &x,
                           &y);
    EXPECT_LT(x, 0.0);  // two points: extrapolated west of the line's start
}

TEST(AlongTrackOffset, GeodeticPositiveAcrossLiesRightOfTravel) {
    auto doc = EastwardLine(6, false, 0.0001);  // eastward along the equator
    double x = 0, y = 0;
    OffsetPositionGeodetic({*doc->m_pPositionArray, doc->m_dCoordScale}, 0, 5 * 1e7, 2, 2, 2, &x,
                           &y);
    EXPECT_NEAR(0.0003, x / 1e7, 1e-9);
    EXPECT_LT(y, 0.0);  // south of an eastward track
    const TEllipsoid& ell = EllipsoidOf(g_CsSettings);
    double az = 0, baz = 0, d = 0;
    VincentyInverse(0, 0.0003 * 0.017453292522222223, y / 1e7 * 0.017453292522222223,
                    x / 1e7 * 0.017453292522222223, az, baz, d, ell.a, 1 / ell.inverseFlattening);
    EXPECT_NEAR(5.0, d, 1e-3);

    // Past either end of the line the across offset stays on the same side of the track.
    for (const auto& [along, index] : {std::pair{70.0, 4}, std::pair{-70.0, 1}}) {
        OffsetPositionGeodetic({*doc->m_pPositionArray, doc->m_dCoordScale}, along * 1e7, 5 * 1e7,
                               index, 2, 2, &x, &y);
        EXPECT_LT(y, 0.0) << along;
        EXPECT_TRUE(along > 0 ? x < 0.0 : x > 0.0005 * 1e7) << along << " " << x;
    }
}

// Geodesics between nearly antipodal points do not converge: a sensor offset across such a
// step stays at the antenna instead of becoming NaN.
TEST(AlongTrackOffset, GeodeticStepThatFailsKeepsTheAntennaPosition) {
    // Oldest first: (0, 0) then half a degree short of its antipode, then a little further.
    auto doc = MakeGpsDocument({{0, 0, 100, 1}, {179.5, 0.5, 110, 1}, {179.6, 0.5, 120, 1}}, false);
    struct Case {
        const char* what;
        double along, across;
    } cases[] = {{"along, behind the antenna", 5, 0}, {"across", 0, 5}, {"both", 5, 5}};
    for (const Case& c : cases) {
        double x = 0, y = 0;
        OffsetPositionGeodetic({*doc->m_pPositionArray, doc->m_dCoordScale}, c.along * 1e7,
                               c.across * 1e7, 1, 2, 2, &x, &y);
        EXPECT_DOUBLE_EQ(179.5, x / 1e7) << c.what;
        EXPECT_DOUBLE_EQ(0.5, y / 1e7) << c.what;
    }
}

TEST(OffsetPositionByHeading, PlanarAndGeographic) {
    double x = 0, y = 0;
    EXPECT_EQ(0.0, OffsetPositionByHeading(1000, 2000, 0, 1, 10, 2, x, y, 100, 1));
    EXPECT_DOUBLE_EQ(1000 - 200, x);  // across to the left of a northward heading
    EXPECT_DOUBLE_EQ(2000 + 1000, y);
    const double r =
        OffsetPositionByHeading(0, 0, 1, 0, 6356912.0 * 3.141592654 / 180, 0, x, y, 1, 0);
    EXPECT_DOUBLE_EQ(6356912.0, r);  // at the equator
    EXPECT_NEAR(1.0, x, 1e-9);
}

TEST(DropShortLines, ExaminesEveryLineTheNewestToo) {
    std::vector<TrackPoint> track;
    for (int i = 0; i < 5; ++i) track.push_back({i * 1.0, 0, 10.0 * i, 1});
    for (int i = 0; i < 2; ++i) track.push_back({i * 1.0, 5, 100.0 + 10 * i, 2});
    for (int i = 0; i < 4; ++i) track.push_back({i * 1.0, 10, 200.0 + 10 * i, 3});
    for (int i = 0; i < 1; ++i) track.push_back({i * 1.0, 15, 300.0 + 10 * i, 4});  // the newest
    auto doc = MakeGpsDocument(track);
    int counted = 0;
    EXPECT_EQ(1, DropShortLines(*doc, 3, 0, &counted));
    EXPECT_EQ(2, counted);
    EXPECT_EQ(0, doc->m_pLineArray->IsDeleted(0));
    int deleted = 0;
    DropShortLines(*doc, 3, 1, &deleted);
    EXPECT_EQ(2, deleted);
    TLineArray& lines = *doc->m_pLineArray;
    int deletedLines = 0;
    for (int l = doc->m_pGrid->GetFirstLine(); l <= doc->m_pGrid->GetLastLine(); ++l)
        if (lines.IsDeleted(l)) {
            ++deletedLines;
            EXPECT_TRUE(lines.GetLineNumber(l) == 2 || lines.GetLineNumber(l) == 4)
                << lines.GetLineNumber(l);
        }
    EXPECT_EQ(2, deletedLines);
    EXPECT_EQ(kNoLineExamined, DropShortLines(*MakeGpsDocument({}), 3, 0, nullptr));
}

}  // namespace
}  // namespace tarvex::test
