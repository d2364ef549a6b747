#include "views/map/map_scene.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "model/containers/array_memory.h"
#include "platform/worker_pool.h"
#include "support/views/map/table_source.h"

namespace tarvex {
namespace {

using test::TableSource;
using test::ThreeLines;

// World 0..1000 on a 1001-pixel plot with no margins: one unit is one pixel.
MapTransform OnePixelPerUnit() {
    MapTransform t;
    t.view = {0, 1000, 1000, 0};
    ComputeSpans(t.view, false, t.spanX, t.spanY);
    t.cx = t.cy = 1001;
    return t;
}

MapScene Build(const TableSource& src, MapSceneOptions opt = {},
               const MapTransform& t = OnePixelPerUnit(), bool thinRepeats = true) {
    MapScene scene;
    scene.thinRepeats = thinRepeats;
    MapSceneBuilder(src, t, opt, scene).BuildTracks();
    return scene;
}

std::vector<MapPrimitive> OfKind(const MapScene& s, MapPrimitive::Kind k) {
    std::vector<MapPrimitive> out;
    std::copy_if(s.items.begin(), s.items.end(), std::back_inserter(out),
                 [k](const MapPrimitive& m) { return m.kind == k; });
    return out;
}

TEST(MapScene, EndsBeforeInteriorsAndNoInteriorOnTheEnds) {
    TableSource src = ThreeLines();
    // An interior copy of line 0's start: no small symbol there.
    src.positions[1] = src.positions[0];
    src.positions[1].SetReadingCount(1);
    const MapScene s = Build(src);
    const auto symbols = OfKind(s, MapPrimitive::Kind::Symbol);
    ASSERT_GE(symbols.size(), 6u);
    for (int i = 0; i < 6; ++i) EXPECT_NE(symbols[i].symbol, MapSymbolKind::Interior);
    int interior = 0;
    for (const auto& m : symbols)
        if (m.symbol == MapSymbolKind::Interior) {
            ++interior;
            EXPECT_EQ(m.half, 6);
            EXPECT_FALSE(m.a.x == 100 && m.a.y == 901);  // line 0's start
        }
    // Line 0 has two interior positions drawn (2nd and 3rd), one of them the copy of F:
    // only the 3rd, plus 2 per other line.
    EXPECT_EQ(interior, 1 + 2 + 2);
    EXPECT_EQ(symbols[0].symbol, MapSymbolKind::LineStart);
    EXPECT_EQ(symbols[0].half, 12);
}

// A line whose records run oldest first (a station file read in that order) is drawn as the
// same walk stored newest first: the start and end symbols at the same ends and every chevron
// pointing the same way, whatever the record order. A line of positions without times keeps
// the record order.
TEST(MapScene, ALineStoredOldestFirstIsDrawnByItsTimes) {
    // What a scene draws, each primitive's two points in a fixed order, sorted.
    using Drawn = std::tuple<int, int, int, int, int, int>;
    const auto drawn = [](const MapScene& s) {
        std::vector<Drawn> out;
        for (const MapPrimitive& m : s.items) {
            DevicePoint a = m.a, b = m.b;
            if (m.kind == MapPrimitive::Kind::Line && std::tie(b.x, b.y) < std::tie(a.x, a.y))
                std::swap(a, b);
            out.emplace_back(static_cast<int>(m.kind), static_cast<int>(m.symbol), a.x, a.y, b.x,
                             b.y);
        }
        std::sort(out.begin(), out.end());
        return out;
    };
    // Five positions walked east along y = 100, 10 s apart; stored newest or oldest first.
    const auto walk = [](bool oldestFirst, bool timed) {
        TableSource src;
        for (int k = 0; k < 5; ++k) {
            const int step = oldestFirst ? k : 4 - k;  // 0 is the oldest
            src.Add(0, step, 100.0 + 150.0 * step, 100.0, k, 1);
            src.positions.back().SetTime(timed ? 10.0 * step : 0.0);
        }
        src.lines.push_back({0, 4});
        src.flags.assign(5, -1);
        return Build(src);
    };
    const MapScene newestFirst = walk(false, true);
    const auto symbols = OfKind(newestFirst, MapPrimitive::Kind::Symbol);
    ASSERT_GE(symbols.size(), 2u);
    EXPECT_EQ(symbols[0].symbol, MapSymbolKind::LineStart);
    EXPECT_EQ(symbols[0].a.x, 700);  // the newest position
    EXPECT_EQ(drawn(walk(true, true)), drawn(newestFirst));
    EXPECT_NE(drawn(walk(true, false)), drawn(newestFirst));
}

TEST(MapScene, ARunAtOnePlaceIsDrawnOnceUnlessItHasNoReadings) {
    TableSource src;
    src.Add(0, 0, 100, 100, 0, 1);
    src.Add(0, 1, 300, 100, 1, 1);
    src.Add(0, 1, 300, 100, 2, 1);  // same place, with a reading: skipped
    src.Add(0, 1, 300, 100, 2, 0);  // same place, no reading: drawn again
    src.Add(0, 2, 500, 100, 3, 1);
    src.lines = {{0, 4}};
    src.flags.assign(4, -1);
    auto interiors = [](const MapScene& s) {
        const auto symbols = OfKind(s, MapPrimitive::Kind::Symbol);
        return std::count_if(symbols.begin(), symbols.end(), [](const MapPrimitive& m) {
            return m.symbol == MapSymbolKind::Interior;
        });
    };
    EXPECT_EQ(interiors(Build(src, {}, OnePixelPerUnit(), false)), 2);
    // The second drawing at that place paints the very same pixels: only it is kept.
    EXPECT_EQ(interiors(Build(src)), 1);
}

TEST(MapScene, ARepeatedPrimitiveKeepsOnlyItsLaterCopy) {
    MapPrimitive a, b;
    a.a = {1, 2};
    b.a = {3, 4};
    MapScene s;
    s.Add(a);
    s.Add(b);
    s.Add(a);
    ASSERT_EQ(s.items.size(), 2u);
    EXPECT_EQ(s.items[0], b);
    EXPECT_EQ(s.items[1], a);
}

// Thinning by hand: an identical primitive among the last MapScene::kRecent gives way to
// the new copy. The scene's own thinning must leave the same list for any sequence, whether
// few primitives repeat (most have no copy within reach) or many do, and in a copy of a
// scene taken half way.
TEST(MapScene, ThinningMatchesDroppingTheCopyWithinReach) {
    const auto byHand = [](std::vector<MapPrimitive>& items, const MapPrimitive& m) {
        const std::size_t n = items.size(),
                          from = n > MapScene::kRecent ? n - MapScene::kRecent : 0;
        for (std::size_t i = n; i-- > from;)
            if (items[i] == m) {
                items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
        items.push_back(m);
    };
    for (const int kinds : {2, 20, 40, 400, 100000}) {
        SCOPED_TRACE(kinds);
        std::mt19937 random(static_cast<unsigned>(kinds));
        MapScene scene, copy;
        std::vector<MapPrimitive> expected, expectedCopy;
        for (int k = 0; k < 6000; ++k) {
            const int v = static_cast<int>(random() % static_cast<unsigned>(kinds));
            MapPrimitive m;
            m.kind = v % 2 ? MapPrimitive::Kind::Symbol : MapPrimitive::Kind::Line;
            m.half = v % 3;
            m.a = {v / 6, v % 7};
            m.b = {v % 5, -v};
            scene.Add(m);
            byHand(expected, m);
            if (k == 3000) {
                copy = scene;
                expectedCopy = expected;
            }
            if (k > 3000) {
                copy.Add(m);
                byHand(expectedCopy, m);
            }
        }
        EXPECT_TRUE(scene.items == expected);
        EXPECT_TRUE(copy.items == expectedCopy);
        EXPECT_EQ(scene.offered, 6000u);
    }
}

// Lines of hundreds of positions crowded onto a few dozen pixels, with selected, coincident,
// deleted and reading-less positions among them. `perLine` positions a line, `rare` times
// fewer of the odd ones (and of the flagged readings) than by default.
TableSource CrowdedSurvey(std::mt19937& random, int perLine = 400, int rare = 1) {
    TableSource src;
    int reading = 0;
    const double crowd = perLine / 10.0;
    for (int l = 0; l < 4; ++l) {
        const int first = static_cast<int>(src.positions.size());
        for (int k = 0; k < perLine; ++k) {
            const int n = rare > 1 ? 1 + (k / 300) % 2 : static_cast<int>(random() % 4);
            const int wander = (k / rare) % 50 / 9;
            const int i = src.Add(l, k, 100 + k * (l + 1) / crowd, 200 + l * 90 + wander,
                                  n > 0 ? reading + n - 1 : -1, n);
            reading += n;
            auto& p = src.positions[i];
            if (random() % (6 * rare) == 0) p.SetFlagBit(TPosition::kSelected, true);
            if (random() % (7 * rare) == 0) p.SetFlagBit(TPosition::kCoincident, true);
            if (random() % (40 * rare) == 0) p.SetFlagBit(TPosition::kDeleted, true);
        }
        src.lines.push_back({first, static_cast<int>(src.positions.size()) - 1});
    }
    // Flagged readings here and there, some numbers twice.
    src.flags.assign(reading, -1);
    for (int r = 0; r < reading; r += 1 + static_cast<int>(random() % (60 * rare)))
        src.flags[r] = static_cast<int>(random() % 20);
    return src;
}

// The same survey read where it is stored, as a document's positions are: a big one is then
// converted to pixels all at once, and runs of repeats are stepped over.
struct InPlaceSource : TableSource {
    explicit InPlaceSource(TableSource src) : TableSource(std::move(src)) {}
    const TPosition* PositionsInPlace(int first, int) const override {
        return positions.data() + first;
    }
};

// build(false) draws every call; build(true) thins while it walks, leaving out what it
// knows would repeat. Both must end with the list of thinning every call afterwards.
template <class Build>
void ExpectTheListOfThinningEveryCall(const Build& build) {
    const MapScene everyCall = build(false);
    MapScene thinnedAfterwards;
    for (const MapPrimitive& m : everyCall.items) thinnedAfterwards.Add(m);
    const MapScene walked = build(true);
    EXPECT_LT(walked.items.size(), everyCall.items.size() / 2);
    EXPECT_TRUE(walked.items == thinnedAfterwards.items);
    EXPECT_FALSE(walked.flags.empty());
    EXPECT_TRUE(walked.flags == everyCall.flags);
}

TEST(MapScene, GroupsLeftOutWhileWalkingGiveTheListOfThinningEveryCall) {
    std::mt19937 random(1213);
    for (int trial = 0; trial < 16; ++trial) {
        const TableSource src = CrowdedSurvey(random);
        MapSceneOptions opt;
        opt.spreadReadings = trial & 1;
        opt.printing = trial & 2;
        opt.unselectedLook = trial & 4;
        const bool strokes = trial & 8;
        // Something else drawing between segments now and then, as the stacked profiles do.
        const auto build = [&](bool thin) {
            MapScene scene;
            scene.thinRepeats = thin;
            const MapTransform t = OnePixelPerUnit();
            MapSceneBuilder builder(src, t, opt, scene);
            if (strokes)
                builder.SetSegmentHook([&scene](const TPosition& a, const TPosition& b, int, int) {
                    if (b.GetMark() % 5 != 0) return 0;
                    MapPrimitive m;
                    m.kind = MapPrimitive::Kind::ProfileLine;
                    m.a = {static_cast<int>(a.GetX()), 50};
                    m.b = {static_cast<int>(b.GetX()), 60 + b.GetMark() % 3};
                    scene.Add(m);
                    return 1;
                });
            builder.BuildTracks();
            return scene;
        };
        SCOPED_TRACE(trial);
        ExpectTheListOfThinningEveryCall(build);
    }
}

// Big enough to be converted at once, with runs of hundreds of positions on one pixel: the
// list stepped over is the list of thinning every call.
TEST(MapScene, RunsSteppedOverGiveTheListOfThinningEveryCall) {
    std::mt19937 random(2026);
    for (int trial = 0; trial < 8; ++trial) {
        const InPlaceSource src(CrowdedSurvey(random, 20000, trial & 4 ? 1 : 50));
        MapSceneOptions opt;
        opt.spreadReadings = trial & 1;
        opt.printing = trial & 2;
        const auto build = [&](bool thin) {
            MapScene scene;
            scene.thinRepeats = thin;
            MapSceneBuilder(src, OnePixelPerUnit(), opt, scene).BuildTracks();
            return scene;
        };
        SCOPED_TRACE(trial);
        ExpectTheListOfThinningEveryCall(build);
    }
}

// The same survey naming its positions' state, as a document's does: a pass may keep their
// points for the next one. Each edit of a position counts a change.
struct StampedSource : InPlaceSource {
    using InPlaceSource::InPlaceSource;
    std::uint64_t changes = 1;
    PositionsStamp StampOfPositions() const override { return {this, changes}; }
};

// Passes that keep the points between them draw what a pass reading every record draws,
// at other zooms and after each kind of edit: positions (counted changes), flagged
// readings and lines (seen by themselves).
TEST(MapScene, KeptPointsGiveThePassOfReadingEveryRecordAfterEachEdit) {
    std::mt19937 random(77);
    StampedSource src(CrowdedSurvey(random, 20000, 50));
    MapTransform zoomed;
    zoomed.view = {90, 480, 150, 190};
    ComputeSpans(zoomed.view, false, zoomed.spanX, zoomed.spanY);
    zoomed.cx = 600;
    zoomed.cy = 500;
    zoomed.mx = zoomed.my = 30;
    MapTransform squeezed = OnePixelPerUnit();
    squeezed.cx = squeezed.cy = 97;
    const MapTransform views[] = {OnePixelPerUnit(), zoomed, squeezed};
    const auto position = [&](int line, int k) -> TPosition& {
        return src.positions[static_cast<std::size_t>(src.lines[line].first + k)];
    };
    struct Edit {
        const char* what;
        std::function<void()> apply;
    } edits[] = {
        {"none", [] {}},
        // The last positions on one pixel: what is drawn there last changes.
        {"select a run",
         [&] {
             for (int k = 7850; k < 8000; ++k)
                 position(1, k).SetFlagBit(TPosition::kSelected, true);
             ++src.changes;
         }},
        {"move a position",
         [&] {
             position(2, 9100).SetX(position(2, 9100).GetX() + 3);
             ++src.changes;
         }},
        {"delete positions",
         [&] {
             for (int k = 12000; k < 12050; k += 7)
                 position(0, k).SetFlagBit(TPosition::kDeleted, true);
             ++src.changes;
         }},
        {"coincident and fewer readings",
         [&] {
             position(3, 500).SetFlagBit(TPosition::kCoincident, true);
             position(3, 501).SetReadingCount(0);
             ++src.changes;
         }},
        {"flag a reading",
         [&] { src.flags[static_cast<std::size_t>(position(1, 3000).GetReadingIndex())] = 7; }},
        {"split a line",
         [&] {
             const auto [first, last] = src.lines[2];
             src.lines[2] = {first, first + 5000};
             src.lines.insert(src.lines.begin() + 3, {first + 5001, last});
         }},
    };
    KeptTrackPoints kept;
    const MapSceneOptions opt;
    for (const Edit& edit : edits) {
        edit.apply();
        for (const MapTransform& t : views) {
            MapScene everyRecord, fromKept;
            MapSceneBuilder(src, t, opt, everyRecord).BuildTracks();
            MapSceneBuilder builder(src, t, opt, fromKept);
            builder.KeepTrackPointsIn(&kept);
            builder.BuildTracks();
            SCOPED_TRACE(edit.what);
            ASSERT_TRUE(kept.valid);
            EXPECT_TRUE(fromKept.items == everyRecord.items);
            EXPECT_TRUE(fromKept.flags == everyRecord.flags);
        }
    }
}

// With no room for what a pass keeps or works out over every position, it draws its
// positions batch by batch and keeps nothing, and draws what a pass reading every record
// draws; the next pass with room keeps the points again. The scene has its room beforehand,
// and the buffers before the one refused have theirs, so the refusal falls where named.
TEST(MapScene, NoRoomToKeepThePointsDrawsTheSameBatchByBatch) {
    std::mt19937 random(5);
    StampedSource src(CrowdedSurvey(random, 20000, 50));
    const MapSceneOptions opt;
    MapScene everyRecord;
    MapSceneBuilder(src, OnePixelPerUnit(), opt, everyRecord).BuildTracks();
    ASSERT_GT(everyRecord.items.size(), 1000u);
    const auto pass = [&](KeptTrackPoints& kept, int refusals) {
        MapScene scene;
        scene.items.reserve(everyRecord.items.size());
        const MapTransform t = OnePixelPerUnit();
        MapSceneBuilder builder(src, t, opt, scene);
        builder.KeepTrackPointsIn(&kept);
        FailNextArrayAllocations(refusals);
        builder.BuildTracks();
        FailNextArrayAllocations(0);
        return scene;
    };
    const std::size_t positions = src.positions.size();
    const struct {
        const char* refused;
        std::size_t pointsRoom, bitsRoom;
    } cases[] = {
        {"the points", 0, 0},
        {"their look bits", positions, 0},
        {"the bits of the runs to step over", positions, positions / 64 + 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refused);
        KeptTrackPoints kept;
        kept.points.reserve(c.pointsRoom);
        kept.sameLook.reserve(c.bitsRoom);
        const MapScene refused = pass(kept, 1);
        EXPECT_FALSE(kept.valid);
        EXPECT_TRUE(kept.points.empty());
        EXPECT_TRUE(refused.items == everyRecord.items);
        EXPECT_TRUE(refused.flags == everyRecord.flags);
        const MapScene roomy = pass(kept, 0);
        EXPECT_TRUE(kept.valid);
        EXPECT_TRUE(roomy.items == everyRecord.items);
    }
}

// Joining scenes built from empty leaves the list of thinning all their primitives in one
// scene, in order, and queues each flag number where it was first met: parts of every length
// (shorter than the thinning's reach too), after a scene of any length, few or many kinds.
TEST(MapScene, JoinedPartsGiveTheListOfThinningEveryPrimitiveInOrder) {
    for (const int kinds : {2, 5, 30, 400}) {
        std::mt19937 random(static_cast<unsigned>(kinds) * 31);
        for (int trial = 0; trial < 40; ++trial) {
            SCOPED_TRACE(testing::Message() << kinds << " kinds, trial " << trial);
            MapScene whole, joined;
            const int parts = 1 + static_cast<int>(random() % 5);
            for (int p = 0; p < parts; ++p) {
                MapScene part;
                const int length = static_cast<int>(random() % (trial % 2 ? 60 : 3000));
                for (int k = 0; k < length; ++k) {
                    const int v = static_cast<int>(random() % static_cast<unsigned>(kinds));
                    MapPrimitive m;
                    m.kind = v % 2 ? MapPrimitive::Kind::Dot : MapPrimitive::Kind::Line;
                    m.a = {v / 3, v % 3};
                    whole.Add(m);
                    (p == 0 ? joined : part).Add(m);
                    if (random() % 40 == 0) {
                        const QueuedFlag f{v, k, v % 4};
                        if (std::none_of(whole.flags.begin(), whole.flags.end(),
                                         [&](const QueuedFlag& q) { return q.number == f.number; }))
                            whole.flags.push_back(f);
                        auto& flags = (p == 0 ? joined : part).flags;
                        if (std::none_of(flags.begin(), flags.end(),
                                         [&](const QueuedFlag& q) { return q.number == f.number; }))
                            flags.push_back(f);
                    }
                }
                if (p > 0) joined.Join(std::move(part));
            }
            ASSERT_TRUE(joined.items == whole.items);
            EXPECT_TRUE(joined.flags == whole.flags);
            EXPECT_EQ(joined.offered, whole.offered);
            // Thinning goes on after a join as it would have.
            for (int v = 0; v < 30; ++v) {
                MapPrimitive m;
                m.a = {v % 4, v % 3};
                whole.Add(m);
                joined.Add(m);
            }
            EXPECT_TRUE(joined.items == whole.items);
        }
    }
}

// Lines of `perLine` positions, each starting where the one before ended and running back
// and forth over the same few pixels, so that the first segments of a line repeat the last
// ones of the line before; some lines sit on one spot throughout. Selected, coincident and
// reading-less positions now and then, and flagged readings whose numbers come back in later
// lines.
InPlaceSource ChainedLines(std::mt19937& random, int lines, int perLine) {
    TableSource src;
    int reading = 0;
    double x = 300, y = 300;
    for (int l = 0; l < lines; ++l) {
        const int first = static_cast<int>(src.positions.size());
        const bool onOneSpot = l % 7 == 3;
        for (int k = 0; k < perLine; ++k) {
            if (k > 0 && !onOneSpot) {
                x += (k / 40) % 2 ? -0.37 : 0.41;
                y += l % 2 ? 0.05 : -0.05;
            }
            const int n = random() % 9 == 0 ? 0 : 1 + static_cast<int>(random() % 2);
            const int i = src.Add(l, k, x, y, n > 0 ? reading + n - 1 : -1, n);
            reading += n;
            auto& p = src.positions[static_cast<std::size_t>(i)];
            if (random() % 25 == 0) p.SetFlagBit(TPosition::kSelected, true);
            if (random() % 30 == 0) p.SetFlagBit(TPosition::kCoincident, true);
        }
        src.lines.push_back({first, static_cast<int>(src.positions.size()) - 1});
    }
    src.flags.assign(static_cast<std::size_t>(reading), -1);
    for (int r = 0; r < reading; r += 1 + static_cast<int>(random() % 500))
        src.flags[static_cast<std::size_t>(r)] = static_cast<int>(random() % 6);
    return InPlaceSource(std::move(src));
}

// The walk split into parts on the workers builds the scene of the walk on one thread, item
// by item and flag by flag: at every zoom, look and split, with and without kept points,
// on surveys whose parts meet where one line repeats the last, and where the lines all sit
// on one pixel together.
TEST(MapScene, AWalkInPartsBuildsTheSceneOfTheWalkOnOneThread) {
    std::mt19937 random(404);
    // Stamped, so that a pass may keep their points.
    struct Survey {
        const char* what;
        StampedSource src;
    } surveys[] = {
        {"chained lines", StampedSource(ChainedLines(random, 24, 900))},
        {"many short lines", StampedSource(ChainedLines(random, 400, 60))},
        {"crowded lines", StampedSource(CrowdedSurvey(random, 6000, 1))},
    };
    MapTransform squeezed = OnePixelPerUnit();
    squeezed.cx = squeezed.cy = 9;
    MapTransform close;
    close.view = {280, 330, 330, 280};
    ComputeSpans(close.view, false, close.spanX, close.spanY);
    close.cx = close.cy = 400;
    const MapTransform views[] = {OnePixelPerUnit(), squeezed, close};
    for (Survey& survey : surveys) {
        const int lines = static_cast<int>(survey.src.lines.size());
        for (int look = 0; look < 4; ++look) {
            MapSceneOptions opt;
            opt.spreadReadings = look & 1;
            opt.unselectedLook = look & 2;
            for (const MapTransform& t : views) {
                const auto build = [&](int parts, KeptTrackPoints* kept, int& walked) {
                    MapScene scene;
                    MapSceneBuilder builder(survey.src, t, opt, scene);
                    builder.KeepTrackPointsIn(kept);
                    builder.SplitWalkInto(parts);
                    builder.BuildTracks();
                    walked = builder.PartsWalked();
                    return scene;
                };
                int walked = 0;
                const MapScene oneThread = build(1, nullptr, walked);
                EXPECT_EQ(walked, 1);
                for (const int parts : {2, 3, 7, lines}) {
                    SCOPED_TRACE(testing::Message() << survey.what << ", look " << look << ", "
                                                    << parts << " parts, " << t.cx << " pixels");
                    const MapScene split = build(parts, nullptr, walked);
                    EXPECT_GT(walked, 1);
                    EXPECT_LE(walked, parts);
                    ASSERT_EQ(split.items.size(), oneThread.items.size());
                    for (std::size_t i = 0; i < split.items.size(); ++i)
                        ASSERT_EQ(split.items[i], oneThread.items[i]) << "item " << i;
                    EXPECT_TRUE(split.flags == oneThread.flags);
                }
                KeptTrackPoints kept;
                MapScene fromKept = build(5, &kept, walked);
                EXPECT_GT(walked, 1);
                EXPECT_TRUE(fromKept.items == oneThread.items);
                fromKept = build(5, &kept, walked);  // the points kept now
                EXPECT_TRUE(kept.valid);
                EXPECT_TRUE(fromKept.items == oneThread.items);
                EXPECT_TRUE(fromKept.flags == oneThread.flags);
            }
        }
    }
}

// A mapped survey has a few positions a line and thousands of readings spread between them:
// by its readings it is big, and its walk is split as a big survey's is, into the scene of
// the walk on one thread.
TEST(MapScene, AFewPositionsWithManyReadingsSpreadBetweenThemAreWalkedInParts) {
    if (WorkerCount() < 2) GTEST_SKIP() << "one processor: nothing to split over";
    TableSource table;
    int reading = 0;
    for (int l = 0; l < 10; ++l) {
        const int first = static_cast<int>(table.positions.size());
        for (int k = 0; k < 12; ++k) {
            // The readings of the segment that ends here, far enough apart to be dots.
            const int n = 700 + 3 * k;
            table.Add(l, k, 100 + 2300 * k, 100 + 70 * l, reading + n - 1, n);
            reading += n;
        }
        table.lines.push_back({first, static_cast<int>(table.positions.size()) - 1});
    }
    table.flags.assign(static_cast<std::size_t>(reading), -1);
    for (int r = 0; r < reading; r += 997) table.flags[static_cast<std::size_t>(r)] = r % 5;
    StampedSource src(InPlaceSource(std::move(table)));
    MapSceneOptions opt;
    opt.spreadReadings = true;
    const MapTransform t = OnePixelPerUnit();
    const auto build = [&](int parts, int& walked) {
        MapScene scene;
        KeptTrackPoints kept;
        MapSceneBuilder builder(src, t, opt, scene);
        builder.KeepTrackPointsIn(&kept);
        if (parts > 0) builder.SplitWalkInto(parts);
        builder.BuildTracks();
        walked = builder.PartsWalked();
        return scene;
    };
    int walked = 0;
    const MapScene oneThread = build(1, walked);
    const MapScene chosen = build(0, walked);  // as many parts as the pass picks
    EXPECT_GT(walked, 1);
    EXPECT_TRUE(chosen.items == oneThread.items);
    EXPECT_TRUE(chosen.flags == oneThread.flags);
    EXPECT_GT(oneThread.items.size(), 10000u);
}

// Paper, a foreign document and a segment hook keep the walk on one thread, asked or not.
TEST(MapScene, PaperForeignDocumentsAndHooksWalkOnOneThread) {
    std::mt19937 random(8);
    const InPlaceSource src = ChainedLines(random, 20, 300);
    for (int kind = 0; kind < 3; ++kind) {
        MapSceneOptions opt;
        opt.printing = kind == 0;
        opt.foreignDocument = kind == 1;
        MapScene scene;
        const MapTransform t = OnePixelPerUnit();
        MapSceneBuilder builder(src, t, opt, scene);
        if (kind == 2)
            builder.SetSegmentHook([](const TPosition&, const TPosition&, int, int) { return 0; });
        builder.SplitWalkInto(4);
        builder.BuildTracks();
        EXPECT_EQ(builder.PartsWalked(), 1) << kind;
        EXPECT_FALSE(scene.items.empty());
    }
}

// A scene cleared after a pass, as the window reuses its scene for the next, builds what a
// new scene builds: the same items, flags and count of offers.
TEST(MapScene, AClearedSceneBuildsWhatANewOneBuilds) {
    std::mt19937 random(9);
    const InPlaceSource src(CrowdedSurvey(random, 2000));
    MapTransform squeezed = OnePixelPerUnit();
    squeezed.cx = squeezed.cy = 97;
    MapScene reused;
    MapSceneBuilder(src, OnePixelPerUnit(), MapSceneOptions{}, reused).BuildTracks();
    reused.thinRepeats = false;
    for (const bool spread : {false, true}) {
        MapSceneOptions opt;
        opt.spreadReadings = spread;
        MapScene fresh;
        MapSceneBuilder(src, squeezed, opt, fresh).BuildTracks();
        reused.Clear();
        MapSceneBuilder(src, squeezed, opt, reused).BuildTracks();
        SCOPED_TRACE(spread);
        EXPECT_TRUE(reused.thinRepeats);
        EXPECT_TRUE(reused.items == fresh.items);
        EXPECT_TRUE(reused.flags == fresh.flags);
        EXPECT_EQ(reused.offered, fresh.offered);
    }
}

TEST(MapScene, SpreadReadingsAreDotsOrALine) {
    struct Case {
        double length;
        int readings;
        int dots, lines;
    } cases[] = {{300, 10, 10, 1}, {20, 10, 0, 2}, {900, 40000, 0, 2}};
    for (const auto& c : cases) {
        TableSource src;
        src.Add(0, 0, 100, 500, 0, 0);
        src.Add(0, 1, 100 + c.length, 500, c.readings - 1, c.readings);
        src.lines = {{0, 1}};
        src.flags.assign(c.readings, -1);
        MapSceneOptions opt;
        opt.spreadReadings = true;
        opt.chevron = 0;
        const MapScene s = Build(src, opt);
        SCOPED_TRACE(c.length);
        EXPECT_EQ(OfKind(s, MapPrimitive::Kind::Dot).size(), static_cast<size_t>(c.dots));
        // No segment line is a primitive of its own without spread readings; with them the
        // merged readings are the line.
        EXPECT_EQ(OfKind(s, MapPrimitive::Kind::Line).size() == 1u, c.dots == 0);
    }
}

TEST(ChevronOffsets, AllEightCases) {
    struct Case {
        int dx, dy;
        DevicePoint a1, a2;
    } cases[] = {
        {0, 10, {-4, -8}, {4, -8}},  {0, -10, {-4, 8}, {4, 8}},     {-10, 1, {8, 4}, {8, -4}},
        {-10, -8, {11, 2}, {2, 11}}, {-10, 8, {2, -11}, {11, -2}},  {10, 1, {-8, 4}, {-8, -4}},
        {10, -8, {-11, 1}, {-4, 9}}, {10, 8, {-11, -2}, {-2, -11}},
    };
    for (const auto& c : cases) {
        DevicePoint a1, a2;
        ChevronOffsets(c.dx, c.dy, 7, a1, a2);
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        EXPECT_EQ(a1.x, c.a1.x);
        EXPECT_EQ(a1.y, c.a1.y);
        EXPECT_EQ(a2.x, c.a2.x);
        EXPECT_EQ(a2.y, c.a2.y);
    }
}

TEST(MapScene, AFlagMetTwiceIsQueuedOnceAtTheFirstPlace) {
    TableSource src;
    src.Add(0, 0, 100, 100, 0, 1);
    src.Add(0, 1, 300, 100, 2, 2);
    src.Add(0, 2, 500, 100, 4, 2);
    src.lines = {{0, 2}};
    src.flags = {-1, 7, -1, 7, 3};
    const MapScene s = Build(src);
    ASSERT_EQ(s.flags.size(), 1u);  // readings 0..1 and 2..3; reading 4 ends the last segment
    EXPECT_EQ(s.flags[0].number, 7);
    EXPECT_EQ(s.flags[0].x, 100);
}

TEST(MapScene, TimeBasedFlagsQueueOnlyFlaggedReadingsByTheirNumber) {
    TableSource src;
    src.Add(0, 0, 100, 100, -1, 0);
    src.positions.back().SetTime(200);
    src.Add(0, 1, 300, 100, -1, 0);
    src.positions.back().SetTime(100);
    src.lines = {{0, 1}};
    src.flags = {-1, 4, -1, 9};
    src.times = {250, 150, 140, 50};
    MapSceneOptions opt;
    opt.foreignDocument = opt.hasFlags = true;
    const MapScene s = Build(src, opt);
    ASSERT_EQ(s.flags.size(), 1u);
    EXPECT_EQ(s.flags[0].number, 4);
    EXPECT_EQ(s.flags[0].x, 200);  // halfway in time, halfway along
}

TEST(MapScene, PrinterDrawsSelectedInteriorsPlainButKeepsSelectedEnds) {
    TableSource src = ThreeLines();
    for (auto& p : src.positions) p.SetFlagBit(TPosition::kSelected, true);
    MapSceneOptions opt;
    opt.printing = true;
    for (const auto& m : OfKind(Build(src, opt), MapPrimitive::Kind::Symbol))
        EXPECT_EQ(m.selected, m.symbol != MapSymbolKind::Interior);
}

TEST(MapScene, DeepZoomKeepsEveryPrimitiveInsideTheGuard) {
    const TableSource src = ThreeLines();
    MapTransform t = OnePixelPerUnit();
    // A window zoom onto one unit square of the survey at 30000 pixels.
    t.view = {299, 101, 300, 100};
    ComputeSpans(t.view, false, t.spanX, t.spanY);
    t.cx = t.cy = 30000;
    const MapScene s = Build(src, {}, t);
    EXPECT_FALSE(s.items.empty());
    for (const auto& m : s.items) {
        EXPECT_LE(std::abs(m.a.x), 32767);
        EXPECT_LE(std::abs(m.a.y), 32767);
        if (m.kind == MapPrimitive::Kind::Line) {
            EXPECT_LE(std::abs(m.b.x), 32767);
            EXPECT_LE(std::abs(m.b.y), 32767);
        }
    }
}

TEST(MapScene, ASegmentBetweenFarOffEndsAtADeepZoomIsClippedNotOverflowed) {
    // At a deep zoom both ends of a long segment saturate at opposite int limits; its chevron,
    // symbols and time-placed flag must be worked out without integer overflow.
    TableSource src;
    src.Add(0, 0, -2e6, -2e6, -1, 0);
    src.positions.back().SetTime(200);
    src.Add(0, 1, 2e6, 2e6, -1, 1);
    src.positions.back().SetTime(100);
    src.lines = {{0, 1}};
    src.flags = {5};
    src.times = {150};
    MapTransform t = OnePixelPerUnit();
    t.view = {0, 1, 1, 0};
    ComputeSpans(t.view, false, t.spanX, t.spanY);
    t.cx = t.cy = 30000;
    MapSceneOptions opt;
    opt.foreignDocument = opt.hasFlags = true;
    const MapScene s = Build(src, opt, t);
    ASSERT_EQ(s.flags.size(), 1u);
    EXPECT_EQ(s.flags[0].number, 5);
    for (const auto& m : s.items) {
        EXPECT_LE(std::abs(m.a.x), 32767);
        EXPECT_LE(std::abs(m.a.y), 32767);
    }
}

TEST(MapScene, FieldNoteMarkersSitAboveRightWithClampedColours) {
    const TableSource src;
    const MapTransform t = OnePixelPerUnit();
    MapScene s;
    MapSceneOptions opt;
    MapSceneBuilder b(src, t, opt, s);
    for (int colour : {3, 12, -5}) b.AddFieldNote(200.4, 300, colour);
    b.AddFieldNote(1e12, 300, 0);  // far outside: culled
    ASSERT_EQ(s.items.size(), 3u);
    EXPECT_EQ(s.items[0].colour, 3);
    EXPECT_EQ(s.items[1].colour, 8);
    EXPECT_EQ(s.items[2].colour, 0);
    EXPECT_EQ(s.items[0].a.x, 200);
    EXPECT_EQ(s.items[0].a.y, 701);
    EXPECT_EQ(s.items[0].half, 6);
}

}  // namespace
}  // namespace tarvex
