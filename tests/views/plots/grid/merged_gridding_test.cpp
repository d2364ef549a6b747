#include "views/plots/grid/merged_gridding.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "support/scripted_messages.h"
#include "support/time_merged_set.h"
#include "support/views/plots/grid_survey.h"

namespace tarvex {
namespace {

using test::MakeDataDocument;
using test::MakeGpsDocument;
using test::ScriptedMessages;
using test::TimedValues;
using test::TrackPoint;

// A UTM track due east along y = 0: fix k at x = 10 k metres, time 1000 + 100 k tenths
// (one metre a second), k = 0 .. 10. The survey box 0..120 x -10..10 with 121 x 3 nodes
// puts the node of x metres in column x, row 1.
struct Track {
    Track() {
        std::vector<TrackPoint> points;
        for (int k = 0; k <= 10; ++k) points.push_back({10.0 * k, 0.0, 1000.0 + 100.0 * k, 1});
        gps = MakeGpsDocument(points, true);
        gps->m_bUtmMode = 1;
        test::SetSurveyBox(*gps, 0, -10, 120, 10);
        nodes.nx = 121;
        nodes.ny = 3;
    }
    std::unique_ptr<SurveyDoc> gps;
    GridNodes nodes;
};

// Readings with their times (tenths) and values (display units), oldest first.
std::unique_ptr<SurveyDoc> Readings(const std::vector<std::pair<double, double>>& timed) {
    std::vector<TimedValues> rows;
    for (auto [t, v] : timed) rows.push_back({t, {v}});
    return MakeDataDocument({"MAG"}, rows);
}

// The column of row 1 holding the reading, -1 when none does (filled nodes excluded).
int ColumnOf(const GridNodes& n, double value) {
    for (int i = 0; i < n.nx; ++i)
        if (n.Value(i, 1) == value) return i;
    return -1;
}

TEST(MergedGridding, ReadingsLieBetweenTheFixesAroundTheirTimes) {
    Track track;
    // Times of the readings 3 s early, put right by their clock bias; the fixes 2 s late,
    // put right by their two offsets.
    auto data = Readings({{500.0, 9.0}, {1020.0, 1.0}, {1490.0, 2.0}, {2020.0, 3.0}});
    data->m_pReadingArray->m_dClockBias = 30.0;
    data->m_pReadingArray->m_dFieldBias = 0.25;
    TPositionArray& fixes = *track.gps->m_pPositionArray;
    for (int p = 0; p <= fixes.GetLastIndex(); ++p) fixes.SetTime(p, fixes.GetTime(p) + 20.0);
    fixes.m_dTimeOffset = -15.0;
    fixes.m_dPositionTimeOffset = -5.0;
    fixes.m_nOffsetMode = 1;
    ASSERT_EQ(MergedGridding(track.nodes, *track.gps, *data, 0), 1);
    const GridNodes& n = track.nodes;
    EXPECT_EQ(ColumnOf(n, 1.25), 5);
    EXPECT_EQ(ColumnOf(n, 2.25), 52);
    EXPECT_EQ(ColumnOf(n, 3.25), 105);  // newer than the newest fix: along the last segment
    EXPECT_EQ(ColumnOf(n, 9.25), -1);   // older than the oldest fix
    EXPECT_EQ(n.Reading(52, 1), 1);     // readings newest first: 3.0 is reading 0
    EXPECT_EQ(n.Position(52, 1), 5);    // the fix at 50 m (fixes newest first)
    EXPECT_EQ(n.Value(0, 1), kGridBlank);
    EXPECT_DOUBLE_EQ(n.Value(6, 1), 1.25 + (2.25 - 1.25) / 47);  // filled between them
}

TEST(MergedGridding, AntennaOffsetMovesSamplesBackAlongTheHeading) {
    Track track;
    auto data = Readings({{1050.0, 1.0}, {1520.0, 2.0}, {2050.0, 3.0}});
    TPositionArray& fixes = *track.gps->m_pPositionArray;
    fixes.m_nOffsetMode = 0;
    fixes.m_dAlongOffset = 2.0;
    fixes.m_nLookBack = 1;
    fixes.m_nLookForward = 1;
    fixes.m_dHeadingThreshold = 1.0;
    fixes.m_dMinHeadingDistance = 5.0;
    ASSERT_EQ(MergedGridding(track.nodes, *track.gps, *data, 0), 1);
    EXPECT_EQ(ColumnOf(track.nodes, 1.0), 3);
    EXPECT_EQ(ColumnOf(track.nodes, 2.0), 50);
    EXPECT_EQ(ColumnOf(track.nodes, 3.0), 103);

    // Without a heading threshold no heading is taken and the fixes stay where they are.
    fixes.m_dHeadingThreshold = 0.0;
    ASSERT_EQ(MergedGridding(track.nodes, *track.gps, *data, 0), 1);
    EXPECT_EQ(ColumnOf(track.nodes, 2.0), 52);
}

TEST(MergedGridding, GeographicTrackMovesFixesByMetresTurnedIntoDegrees) {
    // Due north along 10 degrees east from the equator, 1e-4 degrees (about 11 m) a fix.
    std::vector<TrackPoint> points;
    for (int k = 0; k <= 10; ++k) points.push_back({10.0, 1e-4 * k, 1000.0 + 100.0 * k, 1});
    auto gps = MakeGpsDocument(points, false);
    test::SetSurveyBox(*gps, 9.9999, 0.0, 10.0001, 0.001);
    TPositionArray& fixes = *gps->m_pPositionArray;
    fixes.m_nOffsetMode = 0;
    fixes.m_dAlongOffset = 2.0;
    fixes.m_nLookBack = 1;
    fixes.m_nLookForward = 1;
    fixes.m_dHeadingThreshold = 1.0;
    fixes.m_dMinHeadingDistance = 5.0;  // a fix step counts as 11 m, so headings are taken
    GridNodes n;
    n.nx = 3;
    n.ny = 1001;  // rows 1e-6 degrees (about 0.11 m) apart
    auto data = Readings({{1550.0, 4.0}});
    ASSERT_EQ(MergedGridding(n, *gps, *data, 0), 1);
    int row = -1;
    for (int j = 0; j < n.ny; ++j)
        if (n.Reading(1, j) == 0 && n.Value(1, j) == 4.0) row = j;
    // 5.5e-4 degrees, moved 2 m (1.8e-5 degrees at the equator) south: the nearest row.
    EXPECT_EQ(row, 532);
}

// A plane recorded along lines 5 m apart turned 30 degrees off the X axis, a fix and a
// reading every metre, gridded on 100 x 100 nodes: every node holds the plane at its own
// coordinates within what the nearest reading can differ from it, without leaning to one
// side.
TEST(MergedGridding, PlaneComesBackAtTheNodesOfLinesOffTheAxes) {
    auto plane = [](double x, double y) { return 48000.0 + 2.0 * x + 0.5 * y; };
    const double a = 30.0 * M_PI / 180.0;
    std::vector<TrackPoint> fixes;
    std::vector<std::pair<double, double>> readings;
    double left = 0, right = 0, bottom = 0, top = 0;
    for (int line = 0; line <= 20; ++line)
        for (int k = 0; k <= 100; ++k) {
            const double x = k * std::cos(a) - 5.0 * line * std::sin(a),
                         y = k * std::sin(a) + 5.0 * line * std::cos(a);
            const double t = 1000.0 + 10.0 * static_cast<double>(fixes.size());
            fixes.push_back({x, y, t, line + 1});
            readings.push_back({t, plane(x, y)});
            left = std::min(left, x), right = std::max(right, x), bottom = std::min(bottom, y),
            top = std::max(top, y);
        }
    auto gps = MakeGpsDocument(fixes, true);
    gps->m_bUtmMode = 1;
    gps->m_pPositionArray->m_nOffsetMode = 1;
    test::SetSurveyBox(*gps, left, bottom, right, top);
    auto data = Readings(readings);
    GridNodes n;
    n.nx = 100;
    n.ny = 100;
    ASSERT_EQ(MergedGridding(n, *gps, *data, 0), 1);
    const test::ErrorSummary errors = test::NodeErrors(n, plane);
    // The nearest reading's offset in x and in y, and the stored centimetres.
    EXPECT_GT(errors.count, 2000);
    EXPECT_EQ(errors.Beyond(2.0 * n.cellX / 2 + 0.5 * n.cellY / 2 + 0.02, 0.1), "");
}

TEST(MergedGridding, NoOverlapKeepsThePreviousGrid) {
    Track track;
    ScriptedMessages messages;
    auto data = Readings({{1050.0, 1.0}, {1520.0, 2.0}});
    ASSERT_EQ(MergedGridding(track.nodes, *track.gps, *data, 0), 1);
    const GridNodes before = track.nodes;
    auto later = Readings({{5000.0, 7.0}, {6000.0, 8.0}});
    EXPECT_EQ(MergedGridding(track.nodes, *track.gps, *later, 0), 0);
    EXPECT_EQ(messages.texts(),
              std::vector<std::string>{"No overlap between positions and readings"});
    EXPECT_EQ(track.nodes.value, before.value);
    EXPECT_EQ(track.nodes.reading, before.reading);
}

TEST(MergedGridding, ReadingsOfASegmentWithoutDurationStayAtItsFix) {
    // Two fixes 10 m apart recorded at the same time: no speed to place readings with.
    auto gps = MakeGpsDocument({{0.0, 0.0, 1900.0, 1}, {10.0, 0.0, 1900.0, 1}}, true);
    gps->m_bUtmMode = 1;
    gps->m_pPositionArray->m_nOffsetMode = 1;
    test::SetSurveyBox(*gps, 0, -10, 120, 10);
    GridNodes n;
    n.nx = 121;
    n.ny = 3;
    auto data = Readings({{1900.0, 4.0}, {1950.0, 5.0}});
    ASSERT_EQ(MergedGridding(n, *gps, *data, 0), 1);
    for (double v : n.value) EXPECT_FALSE(std::isnan(v));
    EXPECT_EQ(n.Value(0, 1), 4.0);  // both at the fix; the first placed keeps the node
    EXPECT_EQ(n.Reading(0, 1), 1);
}

}  // namespace
}  // namespace tarvex
