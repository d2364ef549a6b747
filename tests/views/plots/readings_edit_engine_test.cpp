// The readings-edit engine the three plot windows share: how a stretch is cut into series,
// spline smoothing with its preview, Accept and undo, and range despike from a rectangle.
#include "views/plots/readings_edit_engine.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include "export/user_flags.h"
#include "model/containers/position_array.h"
#include "model/grid/line_array.h"
#include "platform/message_box.h"
#include "profile_test_doc.h"
#include "settings/processing_settings.h"
#include "support/scripted_messages.h"
#include "support/time_merged_set.h"
#include "views/plots/plot_layout.h"

namespace tarvex {
namespace {

struct LineSpan {
    int firstReading, lastReading;  // reading indexes of the line's first and last position
    double lastTime = 0.0;          // time of the line's last position
    bool deleted = false;
};

// Positions and lines over a document: each line has two positions carrying the given
// reading indexes (and time), the grid's line range over all of them.
void GiveLines(SurveyDoc& doc, const std::vector<LineSpan>& lines) {
    doc.m_pPositionArray = std::make_unique<TPositionArray>();
    doc.m_pLineArray = std::make_unique<TLineArray>(doc.m_pPositionArray.get());
    for (const LineSpan& l : lines) {
        const int first = doc.m_pPositionArray->GetLastIndex() + 1;
        TPosition a, b;
        a.SetReadingIndex(l.firstReading);
        b.SetReadingIndex(l.lastReading);
        a.SetTime(l.lastTime - 100.0);
        b.SetTime(l.lastTime);
        doc.m_pPositionArray->Add(a);
        doc.m_pPositionArray->Add(b);
        TLine line;
        line.SetFirst(first);
        line.SetLast(first + 1);
        if (l.deleted) line.SetFlags(TLine::kDeleted);
        doc.m_pLineArray->Add(line);
    }
    doc.m_pGrid = std::make_unique<TGrid>(doc.m_pLineArray.get());
    doc.m_pGrid->SetLineRange(0, static_cast<int>(lines.size()) - 1);
}

using Segments = std::vector<ReadingSegment>;

TEST(ReadingsEditSegments, ProfileSeriesFollowTheWholeLinesOfTheStretch) {
    struct Case {
        const char* what;
        std::vector<LineSpan> lines;
        int r1, r2, shownFirst, shownLast;
        Segments expected;
    };
    const std::vector<LineSpan> four = {{0, 19}, {20, 49}, {50, 79}, {80, 99}};
    const Case cases[] = {
        {"every line inside", four, 0, 99, 0, 99, {{0, 19}, {20, 49}, {50, 79}, {80, 99}}},
        {"first line partly outside joins the next series",
         four,
         10,
         99,
         10,
         99,
         {{10, 49}, {50, 79}, {80, 99}}},
        {"last line partly outside: the last series runs to the end",
         four,
         0,
         90,
         0,
         90,
         {{0, 19}, {20, 49}, {50, 90}}},
        {"a window zoom moves only the outer ends", four, 0, 99, 30, 60, {{20, 49}, {50, 79}}},
        {"no whole line: nothing", four, 25, 45, 25, 45, {}},
        {"negative reading indexes count as 0",
         {{-5, 19}, {20, 39}},
         -5,
         39,
         0,
         39,
         {{0, 19}, {20, 39}}},
        // Gradiometer databases: positions and readings share indexes, neighbouring lines
        // share their boundary reading, and the last line reaches past the readings.
        {"shared boundaries and a line past the readings",
         {{0, 33}, {33, 66}, {66, 120}},
         0,
         120,
         0,
         120,
         {{0, 32}, {33, 65}, {66, 99}}},
        {"lines out of reading order are cut, never overlap",
         {{0, 40}, {30, 60}, {20, 99}},
         0,
         99,
         0,
         99,
         {{0, 29}, {30, 99}}},
    };
    for (const Case& c : cases) {
        auto doc = test::MakeRampDoc(100, 1);
        GiveLines(*doc, c.lines);
        const ReadingsEditSetup setup = ProfileEditSetup(c.r1, c.r2, c.shownFirst, c.shownLast);
        EXPECT_EQ(SmoothingSegments(*doc, setup), c.expected) << c.what;
    }
}

TEST(ReadingsEditSegments, AirborneSeriesFollowTheGpsLinesByTime) {
    // 30 readings newest first, 1 s apart: reading r at time 300 - 10 r.
    auto doc = test::MakeRampDoc(30, 1);
    for (int r = 0; r < 30; ++r) doc->m_pReadingArray->SetTime(r, 300.0 - 10.0 * r);
    SurveyDoc gps;
    GiveLines(gps, {{0, 0, 200.0}, {0, 0, 100.0}, {0, 0, 50.0, true}, {0, 0, 40.0}});

    struct Case {
        const char* what;
        int first, last;
        Segments expected;
    };
    const Case cases[] = {
        // Readings older than the last line's end (times 30, 20, 10) are in no series; the
        // deleted line makes none.
        {"whole array", 0, 29, {{0, 10}, {11, 20}, {21, 26}}},
        {"never past the last reading", 0, 24, {{0, 10}, {11, 20}, {21, 24}}},
        {"from a later first reading", 5, 29, {{5, 10}, {11, 20}, {21, 26}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SmoothingSegments(*doc, AirborneEditSetup(c.first, c.last, &gps, 1.0, 0.0)),
                  c.expected)
            << c.what;

    // Without a GPS document, and in a base station: the stretch is one series.
    EXPECT_EQ(SmoothingSegments(*doc, AirborneEditSetup(3, 40, nullptr, 1.0, 0.0)),
              (Segments{{3, 29}}));
    EXPECT_EQ(SmoothingSegments(*doc, BaseStationEditSetup(0, 29, 5.0)), (Segments{{0, 29}}));
}

// ---- smoothing

constexpr int kReadings = 200;
constexpr int kDegree = 1;  // weight 0.1: passes the sine (50 readings a period), not the noise
constexpr double kAmplitude = 10000.0;  // stored units

double Sine(int r) { return kAmplitude * std::sin(2.0 * std::numbers::pi * r / 50.0); }
// Deterministic noise of about ±300 stored units.
double Noise(int r) { return 300.0 * std::sin(r * 12.9898) * std::cos(r * 78.233); }

// Channel 0 and 1: the noisy sine; channel 2: the same but only five usable values.
std::unique_ptr<SurveyDoc> MakeNoisySineDoc() {
    std::vector<std::vector<double>> values(3);
    for (int r = 0; r < kReadings; ++r)
        for (auto& channel : values) channel.push_back(Sine(r) + Noise(r));
    auto doc = test::MakeProfileDoc(values);
    test::AddReadingUndo(*doc);
    for (int r = 5; r < kReadings; ++r) doc->m_pReadingArray->FlagValue(r, 2);
    doc->m_pReadingArray->FlagValue(7, 0);
    GiveLines(*doc, {{0, kReadings - 1}});
    return doc;
}

// Against the sine at every reading but the flagged one (7), which gets no curve value.
double RmsAgainstSine(const std::vector<double>& curve, double unit = 1.0) {
    double sum = 0.0;
    for (int r = 0; r < kReadings; ++r) {
        if (r == 7) continue;
        const double d = curve[static_cast<std::size_t>(r)] * unit - Sine(r);
        sum += d * d;
    }
    return std::sqrt(sum / (kReadings - 1));
}

struct SmoothingFixture : ::testing::Test {
    void SetUp() override {
        savedDegree = AppProcessingSettings().m_nBaseSmoothingDegree;
        AppProcessingSettings().m_nBaseSmoothingDegree = kDegree;  // what the dialog stores
        doc = MakeNoisySineDoc();
        setup = ProfileEditSetup(0, kReadings - 1, 0, kReadings - 1);
        ASSERT_TRUE(EnsureSmoothingSelection(State(), plotted, 3, setup));
    }
    void TearDown() override { AppProcessingSettings().m_nBaseSmoothingDegree = savedDegree; }
    SmoothingState State() { return {select, preview}; }
    SmoothingOutcome Run(SplineSmoothingAction action, bool difference = false) {
        return RunSmoothing(*doc, setup, State(), action, kDegree, difference);
    }
    double Value(int r, int c) const { return doc->m_pReadingArray->GetValue(r, c); }

    int savedDegree = 0;
    std::unique_ptr<SurveyDoc> doc;
    ReadingsEditSetup setup;
    std::vector<int> plotted{1, 0, 1};
    std::vector<int> select;
    std::vector<std::vector<double>> preview;
};

TEST_F(SmoothingFixture, PreviewFollowsTheSineOnlyForSelectedChannelsWithEnoughValues) {
    EXPECT_EQ(select, (std::vector<int>{1, 0, 1}));
    EXPECT_EQ(Run(SplineSmoothingAction::Preview), SmoothingOutcome::Previewed);
    ASSERT_EQ(preview.size(), 3u);
    ASSERT_EQ(preview[0].size(), static_cast<std::size_t>(kReadings));
    EXPECT_LT(RmsAgainstSine(preview[0]), 60.0);  // well under the noise (rms about 150)
    EXPECT_EQ(preview[0][7], 0.0) << "a flagged value gets no curve value";
    for (double v : preview[1]) EXPECT_EQ(v, 0.0);  // not selected
    for (double v : preview[2]) EXPECT_EQ(v, 0.0);  // five usable values: left alone
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(doc->m_bUndoAvailable, 0);

    EXPECT_EQ(Run(SplineSmoothingAction::Remove), SmoothingOutcome::Removed);
    EXPECT_TRUE(preview.empty());
}

TEST_F(SmoothingFixture, AcceptReplacesValuesByTheCurveAndUndoBringsThePreviewBack) {
    Run(SplineSmoothingAction::Preview);
    const std::vector<double> curve = preview[0];
    std::vector<double> before(kReadings);
    for (int r = 0; r < kReadings; ++r) before[static_cast<std::size_t>(r)] = Value(r, 0);

    EXPECT_EQ(Run(SplineSmoothingAction::Accept), SmoothingOutcome::Accepted);
    EXPECT_TRUE(preview.empty());
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(doc->m_strUndoText, "&Undo Spline smooth");
    EXPECT_EQ(doc->m_bSplineSmoothed, 1);
    for (int r = 0; r < kReadings; ++r) {
        if (r == 7) continue;
        EXPECT_DOUBLE_EQ(Value(r, 0), curve[static_cast<std::size_t>(r)]) << r;
        EXPECT_EQ(Value(r, 1), Sine(r) + Noise(r)) << "unselected channel untouched";
    }
    EXPECT_EQ(Value(7, 0), before[7]) << "flagged value untouched";
    for (int r = 0; r < 5; ++r)
        EXPECT_EQ(Value(r, 2), Sine(r) + Noise(r)) << "five usable values untouched";

    ASSERT_EQ(doc->Undo(), 1);
    RecomputePreviewAfterUndo(*doc, setup, State());
    for (int r = 0; r < kReadings; ++r)
        EXPECT_EQ(Value(r, 0), before[static_cast<std::size_t>(r)]) << r;
    ASSERT_EQ(preview.size(), 3u);
    ASSERT_EQ(preview[0].size(), static_cast<std::size_t>(kReadings));
    for (int r = 0; r < kReadings; ++r)
        EXPECT_DOUBLE_EQ(preview[0][static_cast<std::size_t>(r)],
                         curve[static_cast<std::size_t>(r)]);
}

TEST_F(SmoothingFixture, AcceptDifferenceLeavesAFlatResidual) {
    EXPECT_EQ(Run(SplineSmoothingAction::Accept, true), SmoothingOutcome::Accepted);
    double sum = 0.0, sumSquares = 0.0;
    int n = 0;
    for (int r = 0; r < kReadings; ++r) {
        if (r == 7) continue;
        sum += Value(r, 0);
        sumSquares += Value(r, 0) * Value(r, 0);
        ++n;
    }
    EXPECT_LT(std::fabs(sum / n), 50.0);
    EXPECT_LT(std::sqrt(sumSquares / n), 250.0) << "the sine is gone, the noise is left";
    EXPECT_GT(std::sqrt(sumSquares / n), 50.0);
    EXPECT_EQ(Value(7, 0), Sine(7) + Noise(7));
}

TEST_F(SmoothingFixture, RemoveAfterUndoStillGetsThePreviewBack) {
    Run(SplineSmoothingAction::Accept);
    Run(SplineSmoothingAction::Remove);
    ASSERT_EQ(doc->Undo(), 1);
    RecomputePreviewAfterUndo(*doc, setup, State());
    EXPECT_FALSE(preview.empty());

    // No selection yet: undo leaves the window without a preview.
    std::vector<int> none;
    std::vector<std::vector<double>> nothing;
    RecomputePreviewAfterUndo(*doc, setup, {none, nothing});
    EXPECT_TRUE(nothing.empty());
}

TEST(ReadingsEditSmoothing, BaseStationPreviewIsInDisplayUnitsAlongTime) {
    // Readings newest first, one second apart: x (tenths from the first reading) grows.
    auto doc = MakeNoisySineDoc();
    for (int r = 0; r < kReadings; ++r) doc->m_pReadingArray->SetTime(r, 100000.0 - 10.0 * r);
    std::vector<int> select, plotted{1};
    std::vector<std::vector<double>> preview;
    const ReadingsEditSetup setup = BaseStationEditSetup(0, kReadings - 1, 0.0);
    ASSERT_TRUE(EnsureSmoothingSelection({select, preview}, plotted, 3, setup));
    // The dialog lists channel 0 only; the others keep their ticks.
    SplineSmoothingChoice choice = SmoothingChoiceFor({select, preview}, 0, setup);
    EXPECT_EQ(choice.channels, (std::vector<int>{1}));

    // x runs in tenths of a second, 10 apart: degree 4 smooths as degree 1 does over indexes.
    EXPECT_EQ(
        RunSmoothing(*doc, setup, {select, preview}, SplineSmoothingAction::Preview, 4, false),
        SmoothingOutcome::Previewed);
    EXPECT_LT(RmsAgainstSine(preview[0], 1000.0), 60.0);
    EXPECT_LT(std::fabs(preview[0][100]), kAmplitude / 1000.0 * 1.1) << "display units";

    RunSmoothing(*doc, setup, {select, preview}, SplineSmoothingAction::Accept, 4, false);
    EXPECT_LT(std::fabs(doc->m_pReadingArray->GetValue(100, 0) - Sine(100)), 100.0)
        << "applied in stored units";
}

TEST(ReadingsEditSmoothing, SeriesPastTheBuffersNeverWriteOutsideThem) {
    // A database whose lines share boundaries and reach past the window's stretch: the
    // buffers cover readings 0..59, the series start at the zoomed first reading 10.
    auto doc = MakeNoisySineDoc();
    GiveLines(*doc, {{0, 30}, {30, 60}, {60, 199}});
    std::vector<int> select, plotted{1, 1, 0};
    std::vector<std::vector<double>> preview;
    const ReadingsEditSetup setup = ProfileEditSetup(0, 59, 10, 59);
    ASSERT_TRUE(EnsureSmoothingSelection({select, preview}, plotted, 3, setup));
    EXPECT_EQ(SmoothingSegments(*doc, setup), (Segments{{10, 59}}));
    RunSmoothing(*doc, setup, {select, preview}, SplineSmoothingAction::Preview, kDegree, false);
    ASSERT_EQ(preview[1].size(), 60u);
    RunSmoothing(*doc, setup, {select, preview}, SplineSmoothingAction::Accept, kDegree, false);
    for (int r = 0; r < kReadings; ++r) {
        if (r >= 10 && r <= 59) continue;
        EXPECT_EQ(doc->m_pReadingArray->GetValue(r, 1), Sine(r) + Noise(r)) << r;
    }
    EXPECT_NE(doc->m_pReadingArray->GetValue(30, 1), Sine(30) + Noise(30));
}

// ---- range despike

// A plot of readings 0..99, 400 x 300 pixels inside margins of 50 and 30, whose world values
// run from -1,000,000 to 2,000,000 (plot scale 0.5: plotted -2,000,000 .. 4,000,000).
PlotLayout DespikeLayout() {
    PlotLayout L;
    L.cx = 400;
    L.cy = 300;
    L.marginX = 50;
    L.marginY = 30;
    L.SetEnds(0, 99);
    L.SetValues(2000000, -1000000);
    return L;
}

TEST(ReadingsEditDespike, RectangleGivesReadingsAndLimitsInPlottedAndStoredValues) {
    const PlotLayout L = DespikeLayout();
    const ReadingsEditSetup setup = AirborneEditSetup(0, 99, nullptr, 0.5, 2.0);
    DespikeBand band;
    // x from 150 to 250 device: xa = 100, xb = 200 of cx 400; y 30 (top) and 330 (bottom).
    ASSERT_TRUE(DespikeBandFromRect(L, 0, 99, 250, 330, 150, 30, setup, band));
    EXPECT_EQ(band.first, static_cast<int>(99.0 * 200 / 400));
    EXPECT_EQ(band.last, static_cast<int>(99.0 * 300 / 400));
    EXPECT_NEAR(band.hi, L.WorldValueAt(30, 0) / 0.5, 1e-9);
    EXPECT_NEAR(band.lo, L.WorldValueAt(330, 0) / 0.5, 1e-9);
    EXPECT_NEAR(band.hi, 4000000.0, 20000.0);
    EXPECT_NEAR(band.lo, -2000000.0, 20000.0);
    EXPECT_DOUBLE_EQ(StoredFromPlotted(band.hi, setup), band.hi - 2000.0);
    EXPECT_EQ(DespikeQuestion({0, 1, -1234.5, 98765.4}),
              "Selected range despike limits are -1.23 98.77\nWould you like to proceed with range "
              "despike?");

    // Reaching past the plot: xa limited to 0, xb to cx.
    ASSERT_TRUE(DespikeBandFromRect(L, 10, 90, 0, 40, 600, 200, setup, band));
    EXPECT_EQ(band.first, 10);
    EXPECT_EQ(band.last, 90);
    // Nothing: zero width, zero height, wholly left of the plot.
    EXPECT_FALSE(DespikeBandFromRect(L, 0, 99, 100, 40, 100, 200, setup, band));
    EXPECT_FALSE(DespikeBandFromRect(L, 0, 99, 100, 40, 200, 40, setup, band));
    EXPECT_FALSE(DespikeBandFromRect(L, 0, 99, 10, 40, 40, 200, setup, band));
}

TEST(ReadingsEditDespike, AnswersDecideWhatChanges) {
    struct Case {
        const char* what;
        std::vector<MsgAnswer> answers;
        bool modified, flagged;
    };
    const Case cases[] = {
        {"No changes nothing", {MsgAnswer::No}, false, false},
        {"Yes, count declined: undo copy and modified, nothing flagged",
         {MsgAnswer::Yes, MsgAnswer::No},
         true,
         false},
        {"Yes, Yes: the spike is flagged", {MsgAnswer::Yes, MsgAnswer::Yes}, true, true},
    };
    for (const Case& c : cases) {
        // A flat channel of 5.0 display units with one spike of 50 at reading 20; field bias 2.
        auto doc = test::MakeProfileDoc(
            {std::vector<double>(40, 5000.0), std::vector<double>(40, 5000.0)});
        test::AddReadingUndo(*doc);
        doc->m_pReadingArray->SetValue(20, 0, 50000.0);
        doc->m_pReadingArray->SetValue(21, 1, 50000.0);
        test::ScriptedMessages messages;
        for (MsgAnswer a : c.answers) messages.Answer(a);
        const ReadingsEditSetup setup = AirborneEditSetup(0, 39, nullptr, 0.5, 2.0);
        // Plotted limits 0 .. 20 display units are stored -2 .. 18.
        const DespikeBand band{10, 30, 0.0, 20000.0};
        const std::vector<int> plotted{1, 0};
        EXPECT_EQ(RangeDespike(*doc, band, setup, plotted), c.answers[0] == MsgAnswer::Yes)
            << c.what;
        ASSERT_FALSE(messages.requests().empty());
        EXPECT_EQ(messages.requests()[0].text, DespikeQuestion(band));
        EXPECT_EQ(messages.requests()[0].icon, MsgIcon::Question);
        EXPECT_EQ(doc->IsModified(), c.modified) << c.what;
        EXPECT_EQ(doc->m_bUndoAvailable, c.modified ? 1 : 0) << c.what;
        if (c.modified) {
            EXPECT_EQ(doc->m_strUndoText, "&Undo Range Despike");
        }
        EXPECT_EQ(doc->m_pReadingArray->GetValueFlag(20, 0), c.flagged ? 1 : 0) << c.what;
        EXPECT_EQ(doc->m_pReadingArray->GetValueFlag(21, 1), 0) << "channel not plotted";
        EXPECT_EQ(doc->m_pReadingArray->GetValueFlag(19, 0), 0);
        EXPECT_EQ(doc->m_bSplineSmoothed, 0) << "a time view's despike is no plot-tool undo";
    }
}

TEST(ReadingsEditDespike, ProfileDespikeCountsAsAPlotToolUndo) {
    auto doc = test::MakeProfileDoc({std::vector<double>(10, 5000.0)});
    test::AddReadingUndo(*doc);
    test::ScriptedMessages messages;
    messages.Answer(MsgAnswer::Yes);
    messages.Answer(MsgAnswer::No);
    EXPECT_TRUE(
        RangeDespike(*doc, {0, 9, 0.0, 1.0}, ProfileEditSetup(0, 9, 0, 9), std::vector<int>{1}));
    EXPECT_EQ(doc->m_bSplineSmoothed, 1);
}

// ---- flag numbers of a time-merged set

TEST(ReadingsEditFlags, SetMembersDrawTheGpsDocumentsNumberOfTheirFlags) {
    const auto data = [](std::vector<double> times) {
        std::vector<test::TimedValues> readings;
        for (double t : times) readings.push_back({t, {t / 10}});
        return test::MakeDataDocument({"A"}, readings);
    };
    auto gps = test::MakeGpsDocument({{0, 0, 0, 1}, {10, 0, 100, 1}});
    auto a = data({10, 20, 30});  // newest first: index 0 is time 30
    auto b = data({15, 25});
    b->m_pReadingArray->m_dClockBias = 2.0;
    SetFlag(*a, 2, 0);  // the set's flag 0
    SetFlag(*b, 0, 0);  // 1
    SetFlag(*a, 0, 0);  // 2
    ASSERT_EQ(a->m_aFlagReadings, (std::vector<int>{2, 0}));
    EXPECT_EQ(MergedSetFlagNumber(*a, 0), 0);
    EXPECT_EQ(MergedSetFlagNumber(*a, 1), 2);
    EXPECT_EQ(MergedSetFlagNumber(*b, 0), 1) << "times compared on one clock";
    EXPECT_EQ(MergedSetFlagNumber(*a, 5), 5) << "no such flag: kept";

    // No copy with that time: the number is kept.
    a->m_pReadingArray->SetTime(0, 31.0);
    EXPECT_EQ(MergedSetFlagNumber(*a, 1), 1);
    // Outside a set, and without the set's GPS document, numbers stay as they are.
    a->m_bNoSavePrompt = 0;
    EXPECT_EQ(MergedSetFlagNumber(*a, 0), 0);
    a->m_bNoSavePrompt = 1;
    gps.reset();
    EXPECT_EQ(MergedSetFlagNumber(*b, 0), 0);
}

}  // namespace
}  // namespace tarvex
