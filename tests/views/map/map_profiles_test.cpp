// The map's stacked profiles: channel choice, value range, sideways displacement of the
// curves and their extent, the profile gain, and channel counts beyond the old fixed tables.
#include "views/map/map_profiles.h"

#include <cmath>
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "model/view_state/plot_sensor_colours.h"
#include "support/views/map/table_source.h"

namespace tarvex {
namespace {

// Serves readings from a plain table, so a test can mark a reading deleted or a single channel
// value flagged without touching the stored numbers.
struct TableValues : IProfileValues {
    std::vector<std::vector<double>> values;  // [reading][channel], stored units
    std::set<std::pair<int, int>> flagged;
    std::set<int> deleted;
    int LastReadingIndex() const override { return static_cast<int>(values.size()) - 1; }
    bool ReadingDeleted(int r) const override { return deleted.count(r) != 0; }
    // A reading outside the table, or a channel past the end of its row, counts as flagged. The
    // range tests on r must stay first, since the later operands index values[r].
    bool ValueFlagged(int r, int c) const override {
        return r < 0 || r >= static_cast<int>(values.size()) ||
               c >= static_cast<int>(values[r].size()) || flagged.count({r, c}) != 0;
    }
    // Indexes without a range check, so ask ValueFlagged first.
    double Value(int r, int c) const override { return values[r][c]; }
};

// Lines of positions with one reading each; readings numbered in position order.
struct Fixture {
    test::TableSource geometry;
    TableValues values;
    ProfileDocument doc;

    Fixture() {
        doc.mapProfiles = true;
        doc.channelCount = 1;
    }
    // Points and readings run in parallel, so readings needs at least as many entries as points.
    // Each point adds one row to the value table, and that row's index becomes the position's
    // reading index. The line is stored as an inclusive range of position indexes, which assumes
    // at least one point.
    void Line(int number, std::vector<std::pair<double, double>> points,
              std::vector<double> readings) {
        const int first = static_cast<int>(geometry.positions.size());
        for (std::size_t i = 0; i < points.size(); ++i) {
            const int r = static_cast<int>(values.values.size());
            values.values.push_back({readings[i]});
            geometry.Add(number, static_cast<int>(i) + 1, points[i].first, points[i].second, r, 1);
        }
        geometry.lines.emplace_back(first, static_cast<int>(geometry.positions.size()) - 1);
    }
    // The transform may stay null for the value range and the extent, which are worked out in
    // survey units; the drawing test passes one.
    ProfileContext Context(const MapTransform* t = nullptr) const {
        return {geometry, values, doc, t};
    }
};

TEST(MapProfiles, StartsOffEvenWithASavedChoice) {
    // This choice is global and outlives a test, so it is assigned here before the selection is
    // set up from it.
    GlobalMapProfileSelection() = {{1, 1, 1}, 3};
    ProfileDocument doc;
    doc.mapProfiles = true;
    doc.channelCount = 3;
    TMapProfiles p;
    p.InitSensorSelection(doc);
    // Restoring the choice ticks the channels but plots none of them: the plotted count is
    // separate from the selection.
    EXPECT_EQ(p.PlottedCount(), 0);
    EXPECT_TRUE(p.IsSelected(0));
    EXPECT_TRUE(p.AllSensors());
}

TEST(MapProfiles, SelectionSetUpByDocumentKind) {
    GlobalMapProfileSelection() = {std::vector<int>(20, 1), 20};
    ProfileDocument doc;
    doc.mapProfiles = true;
    doc.channelCount = 12;
    TMapProfiles normal;
    normal.InitSensorSelection(doc);
    EXPECT_TRUE(normal.IsSelected(7));
    EXPECT_FALSE(normal.IsSelected(8));  // the saved choice stops at channel 8

    // With nothing saved, a document of this kind gets its first eight channels ticked, 0 to 7,
    // out of its 12.
    doc.noSavePrompt = true;
    GlobalMapProfileSelection() = {{}, 0};
    TMapProfiles foreign;
    foreign.InitSensorSelection(doc);
    EXPECT_TRUE(foreign.IsSelected(0));
    EXPECT_TRUE(foreign.IsSelected(7));
    EXPECT_FALSE(foreign.IsSelected(8));

    doc.noSavePrompt = false;
    doc.kvrDatabase = true;
    TMapProfiles kvr;
    kvr.InitSensorSelection(doc);
    EXPECT_TRUE(kvr.IsSelected(0));  // nothing saved: channel 0 alone, written back
    EXPECT_FALSE(kvr.IsSelected(1));
    EXPECT_EQ(GlobalMapProfileSelection().count, 16);
    EXPECT_EQ(GlobalMapProfileSelection().selection.at(0), 1);
}

TEST(MapProfiles, ZoomStopsAtItsLimits) {
    ProfileDocument doc;
    doc.mapProfiles = true;
    TMapProfiles p;
    // The upper limit is itself a valid scale. At the limit ZoomIn returns false and leaves the
    // scale alone; from 65536 one step doubles it to exactly 131072.
    p.SetScale(131072);
    EXPECT_FALSE(p.ZoomIn(doc));
    EXPECT_EQ(p.Scale(), 131072);
    p.SetScale(65536);
    EXPECT_TRUE(p.ZoomIn(doc));
    EXPECT_EQ(p.Scale(), 131072);
    p.SetScale(0.000005);
    EXPECT_FALSE(p.ZoomOut(doc));
    // Scale 1 is well inside both limits, so the refusal here comes from the document having no
    // profiles.
    doc.mapProfiles = false;
    p.SetScale(1);
    EXPECT_FALSE(p.ZoomIn(doc));
}

TEST(MapProfiles, KvrNoValueMarkDoesNotStretchTheRange) {
    Fixture f;
    f.doc.kvrDatabase = true;
    // Stored values are divided by 1000 for the range: 1000 and 3000 give 1 and 3. Taken
    // literally, 1e26 would flatten the other values to nothing.
    f.Line(1, {{0, 0}, {1000, 0}, {2000, 0}}, {1000, 1e26, 3000});
    TMapProfiles p;
    p.PlotAllSensors(f.doc);
    p.ComputeValueRange(f.Context());
    EXPECT_DOUBLE_EQ(p.m_dOverallMax, 3.0);
    EXPECT_DOUBLE_EQ(p.m_dOverallMin, 0.0);  // the mark counts as 0
}

TEST(MapProfiles, KvrNoValueMarkIsDrawnAsInTheRange) {
    Fixture f;
    f.doc.kvrDatabase = true;
    f.doc.gridBounds = {0, 0, 2000, 0};
    f.Line(1, {{0, 0}, {1000, 0}, {2000, 0}}, {1000, 1e26, 3000});
    TMapProfiles p;
    p.PlotAllSensors(f.doc);
    p.ComputeValueRange(f.Context());
    ASSERT_EQ(p.ComputeExtent(f.Context()), 1);
    // Values 1, 0 (the mark), 3 over a range of 0 .. 3 swing at most |S|/2 + 1.
    EXPECT_LE(p.m_dMaxY - p.m_dMinY, 1001.0);
    // The line runs along X, so the curve is displaced in Y alone and its X extent stays that of
    // the track.
    EXPECT_DOUBLE_EQ(p.m_dMinX, 0.0);
    EXPECT_DOUBLE_EQ(p.m_dMaxX, 2000.0);
}

TEST(MapProfiles, RangeSkipsDeletedReadingsAndFlaggedValues) {
    Fixture f;
    f.Line(1, {{0, 0}, {1000, 0}, {2000, 0}}, {1000, 9000, -5000});
    // Dropping 9 (deleted) and -5 (flagged) leaves the value 1 alone, so it is both maximum and
    // minimum.
    f.values.deleted.insert(1);
    f.values.flagged.insert({2, 0});
    TMapProfiles p;
    p.PlotAllSensors(f.doc);
    p.ComputeValueRange(f.Context());
    EXPECT_DOUBLE_EQ(p.m_dOverallMax, 1.0);
    EXPECT_DOUBLE_EQ(p.m_dOverallMin, 1.0);
}

// One line along X, width 2000: the curve of readings 1, 2, 3 swings |S|/2 + 1 = 1001.
TEST(MapProfiles, FullRangeDisplacesByHalfTheGridSidePlusOne) {
    Fixture f;
    f.doc.gridBounds = {0, 0, 2000, 0};
    f.Line(1, {{0, 0}, {1000, 0}, {2000, 0}}, {1000, 2000, 3000});
    TMapProfiles p;
    p.PlotAllSensors(f.doc);
    p.ComputeValueRange(f.Context());
    ASSERT_EQ(p.ComputeExtent(f.Context()), 1);
    EXPECT_DOUBLE_EQ(p.m_dMaxY - p.m_dMinY, 1001.0);
    // The extra call at the line's last position draws its reading (the extreme one).
    f.doc.spreadReadings = true;
    TMapProfiles spread;
    spread.PlotAllSensors(f.doc);
    spread.ComputeValueRange(f.Context());
    spread.ComputeExtent(f.Context());
    EXPECT_LT(spread.m_dMaxY - spread.m_dMinY, 1001.0);
}

TEST(MapProfiles, ChannelWithoutRangeLiesOnTheTrack) {
    Fixture f;
    f.doc.gridBounds = {0, 0, 2000, 0};
    // Maximum and minimum are both 5, so scaling by their difference would divide by zero; the
    // curve must stay at Y 0 instead.
    f.Line(1, {{0, 0}, {1000, 0}, {2000, 0}}, {5000, 5000, 5000});
    TMapProfiles p;
    p.PlotAllSensors(f.doc);
    p.ComputeValueRange(f.Context());
    p.ComputeExtent(f.Context());
    EXPECT_DOUBLE_EQ(p.m_dMaxY, 0.0);
    EXPECT_DOUBLE_EQ(p.m_dMinY, 0.0);
}

TEST(MapProfiles, AntiparallelLinesDisplaceToTheSameSide) {
    Fixture f;
    f.doc.gridBounds = {0, 10000, 2000, 0};
    f.Line(1, {{0, 0}, {1000, 0}, {2000, 0}}, {1000, 2000, 3000});
    f.Line(2, {{2000, 10000}, {1000, 10000}, {0, 10000}}, {1000, 2000, 3000});
    TMapProfiles p;
    p.PlotAllSensors(f.doc);
    p.ComputeValueRange(f.Context());
    p.ComputeExtent(f.Context());

    MapTransform t;
    // Left, top, right, bottom, with room around the grid for the displaced curves. The spans
    // depend on the view, so they are computed after it is set.
    t.view = {-6000, 16000, 8000, -6000};
    ComputeSpans(t.view, false, t.spanX, t.spanY);
    MapScene scene;
    MapSceneOptions opt;
    MapSceneBuilder builder(f.geometry, t, opt, scene);
    const ProfileContext c = f.Context(&t);
    // The builder calls this for the segments while it walks the tracks, so the curves land in the
    // same scene as the tracks. The value range has to be known by then, and FinishDrawing follows
    // once the walk is over.
    builder.SetSegmentHook([&](const TPosition& a, const TPosition& b, int start, int last) {
        return p.DrawSegment(c, a, b, start, last, &scene);
    });
    builder.BuildTracks();
    p.FinishDrawing(scene);
    const int track1 = t.ToDeviceY(std::int32_t{0}), track2 = t.ToDeviceY(std::int32_t{10000});
    int below1 = 0, below2 = 0, above = 0, lines = 0;
    for (const MapPrimitive& m : scene.items) {
        if (m.kind != MapPrimitive::Kind::ProfileLine) continue;
        ++lines;
        EXPECT_EQ(m.colour, p.Colour(0));
        for (const DevicePoint& d : {m.a, m.b}) {
            // Each end of a stroke is credited to the nearer track. Device Y grows downwards, so a
            // larger Y is below; an end exactly on its track counts for neither side.
            const int track = std::abs(d.y - track1) < std::abs(d.y - track2) ? track1 : track2;
            if (d.y > track) (track == track1 ? below1 : below2)++;
            if (d.y < track) ++above;
        }
    }
    EXPECT_GT(lines, 0);
    EXPECT_GT(below1, 0);
    EXPECT_GT(below2, 0);
    EXPECT_EQ(above, 0);
}

TEST(MapProfiles, ChannelCountsBeyondTheOldTablesAreCovered) {
    Fixture f;
    const int channels = 2000;
    f.doc.channelCount = channels;
    f.doc.gridBounds = {0, 0, 2000, 0};
    f.Line(1, {{0, 0}, {1000, 0}, {2000, 0}}, {1000, 2000, 3000});
    // Copies channel 0's value into the added channels, so the last channel also reads 1000, 2000,
    // 3000.
    for (auto& reading : f.values.values) reading.resize(channels, reading[0]);
    TMapProfiles p;
    p.InitSensorSelection(f.doc);
    ASSERT_TRUE(p.PlotAllSensors(f.doc));
    EXPECT_EQ(p.PlottedCount(), channels);
    EXPECT_TRUE(p.IsSelected(channels - 1));
    p.ComputeValueRange(f.Context());
    EXPECT_EQ(p.m_aMax.size(), static_cast<std::size_t>(channels));
    // The maximum per channel is kept in stored units, unlike the overall one, which is divided by
    // 1000.
    EXPECT_DOUBLE_EQ(p.m_aMax[channels - 1], 3000.0);
    EXPECT_EQ(p.ComputeExtent(f.Context()), 1);
    EXPECT_TRUE(p.PlotNoSensors(f.doc));
    EXPECT_EQ(p.PlottedCount(), 0);
}

TEST(MapProfiles, SetupPreticksChannelZeroAndTakesTheChoice) {
    ProfileDocument doc;
    doc.mapProfiles = true;
    doc.channelCount = 3;
    doc.channelNames = {"Mag", "Grad", "Extra"};
    doc.extraChannel = true;
    TMapProfiles p;
    p.InitSensorSelection(doc);
    std::vector<SensorEntry> shown;
    // The callback stands in for the dialog: it edits the ticks in place, and returning true
    // accepts them. The copy is taken before the edit, so it shows the ticks as they were offered.
    ASSERT_TRUE(p.SetupSensors(doc, [&](std::vector<SensorEntry>& entries) {
        shown = entries;
        entries[1].ticked = true;
        return true;
    }));
    ASSERT_EQ(shown.size(), 2u);  // the extra channel is left out
    // Nothing was plotted yet, so this tick was set by the setup itself. With the one added in the
    // callback, two channels end up plotted.
    EXPECT_TRUE(shown[0].ticked);
    EXPECT_EQ(shown[1].name, "Grad");
    EXPECT_EQ(p.PlottedCount(), 2);
    EXPECT_TRUE(p.AllSensors());
    // A callback returning false cancels, and SetupSensors passes that on.
    EXPECT_FALSE(p.SetupSensors(doc, [](std::vector<SensorEntry>&) { return false; }));
}

TEST(MapProfiles, ChosenSensorColoursReplaceTheDefaults) {
    g_aSensorColours[1] = 0x123456;
    TMapProfiles p;
    EXPECT_EQ(p.Colour(0), 0x0000FF);  // red as 0x00BBGGRR
    EXPECT_EQ(p.Colour(1), 0x123456);
    // Channel 17 takes the same colour as channel 1, so a chosen colour also applies where the
    // table repeats.
    EXPECT_EQ(p.Colour(17), 0x123456);
    // The colour table is global, so the entry is put back to keep the choice out of later tests.
    g_aSensorColours[1] = kSensorColourNotSet;
}

}  // namespace
}  // namespace tarvex
