// The airborne and base-station plots without a window: plot scale, field bias, the
// carried-over base-station channel choice and the texts of the panes and the frame.
#include "views/plots/time_view_core.h"

#include <gtest/gtest.h>

#include "model/containers/reading_array.h"
#include "model/view_state/plot_state.h"
#include "profile_test_doc.h"
#include "views/plots/readings_edit_engine.h"

namespace tarvex {
namespace {

using test::MakeProfileDoc;

using test::kMetrics;

// A core laid out over the whole document, on a plot of 400 × 300 pixels.
TimeViewCore LaidOut(SurveyDoc& doc, TimePlotKind kind, BaseStationPlotState* shared = nullptr) {
    TimeViewCore core(kind);
    core.InitialUpdate(doc, kMetrics, shared);
    core.m_layout.cx = 400;
    core.m_layout.cy = 300;
    core.RecalcLayout(doc, kMetrics);
    return core;
}

// Values beyond the 32-bit world shrink by the plot scale; whatever is read back (range
// labels, the FIELD pane, range-despike limits) is a plotted value again.
TEST(TimeViewCore, AirbornePlotScaleKeepsReadBackValuesInPlottedUnits) {
    auto doc = MakeProfileDoc({{1000.0, -8e9, 4e9, 2000.0}});
    doc->m_pReadingArray->m_dFieldBias = 1.0;  // display units: +1000 stored
    TimeViewCore core = LaidOut(*doc, TimePlotKind::Airborne);
    const double largest = 8e9 - 1000.0;
    EXPECT_DOUBLE_EQ(core.m_dPlotScale, 2e9 / largest);
    EXPECT_NEAR(core.m_layout.bottom, -2000000000, 1);
    EXPECT_EQ(core.TopRangeLabel(), "4000001.000");
    EXPECT_EQ(core.BottomRangeLabel(), "-7999999.000");

    // The top edge of the plot, hovered, reads the largest plotted value.
    const PlotLayout& L = core.m_layout;
    core.Hover(L.marginX + 100, L.WorldToDeviceY(L.top), 0, 0);
    const std::string field = core.FieldText();
    ASSERT_EQ(field.rfind("FIELD: ", 0), 0u);
    // One pixel spans about 12e9 / 300 stored units: 40000 display units.
    EXPECT_NEAR(std::stod(field.substr(7)), 4000001.0, 40000.0);

    // A despike band over the whole plot: limits in plotted values, stored without the bias.
    const ReadingsEditSetup setup = AirborneEditSetup(core.m_nFirstReading, core.m_nLastReading,
                                                      nullptr, core.m_dPlotScale, 1.0);
    DespikeBand band;
    ASSERT_TRUE(DespikeBandFromRect(L, core.GetFirstIndex(), core.GetLastIndex(), L.marginX,
                                    L.marginY, L.marginX + L.cx, L.marginY + L.cy, setup, band));
    EXPECT_NEAR(band.hi, 4e9 + 1000.0, 4e9 * 1e-8);
    EXPECT_NEAR(band.lo, -8e9 + 1000.0, 8e9 * 1e-8);
    EXPECT_NEAR(StoredFromPlotted(band.hi, setup), 4e9, 4e9 * 1e-8);
}

// The base-station plot keeps its scale at 1 and clamps instead; ordinary values are
// untouched by either rule.
TEST(TimeViewCore, BaseStationClampsInsteadOfScaling) {
    auto doc = MakeProfileDoc({{1000.0, 5e9, -3e9}});
    TimeViewCore base = LaidOut(*doc, TimePlotKind::BaseStation);
    EXPECT_EQ(base.m_dPlotScale, 1.0);
    EXPECT_EQ(base.m_layout.top, 2000000000);
    EXPECT_EQ(base.m_layout.bottom, -2000000000);
    EXPECT_EQ(base.WorldOf(5e9, *doc), 2000000000);

    // With no channel plotted the range is a narrow one around zero rather than the ±2e9
    // start values.
    base.SetPlotted({0}, *doc, kMetrics);
    EXPECT_EQ(base.m_layout.top, kFlatRangeHalfHeight);
    EXPECT_EQ(base.m_layout.bottom, -kFlatRangeHalfHeight);
    EXPECT_EQ(base.TopRangeLabel(), "0.000");

    auto small = MakeProfileDoc({{48000.0, 48500.0}});
    small->m_pReadingArray->m_dFieldBias = 10.0;
    TimeViewCore airborne = LaidOut(*small, TimePlotKind::Airborne);
    EXPECT_EQ(airborne.m_dPlotScale, 1.0);
    EXPECT_EQ(airborne.m_layout.top, 58500);  // the field bias moves the curve up
    EXPECT_EQ(airborne.WorldOf(48000.0, *small), 58000);
}

// The channel choice a base-station window starts with, carried from the last one.
TEST(TimeViewCore, BaseStationChannelChoiceCarriesOver) {
    struct Case {
        const char* name;
        std::vector<int> remembered;  // the last choice, by channel
        std::vector<int> expected;    // the new 12-channel view's choice
        std::vector<int> rememberedAfter;
    };
    const std::vector<int> none(12, 0);
    auto only = [](std::initializer_list<int> on) {
        std::vector<int> v(12, 0);
        for (int c : on) v[static_cast<std::size_t>(c)] = 1;
        return v;
    };
    const Case cases[] = {
        {"start of the run", only({0}), only({0}), only({0})},
        {"channels below 8 carry over", only({1, 3}), only({1, 3}), only({1, 3})},
        {"channel 9 starts cleared", only({2, 9}), only({2}), only({2, 9})},
        {"nothing left plots channel 0 and remembers it", only({9, 11}), only({0}), only({0})},
        {"nothing remembered", none, only({0}), only({0})},
    };
    std::vector<std::vector<double>> channels(12, std::vector<double>{1000.0, 2000.0, 3000.0});
    auto doc = MakeProfileDoc(channels);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BaseStationPlotState shared;
        std::copy(c.remembered.begin(), c.remembered.end(), shared.g_aBaseStnPlotted.begin());
        TimeViewCore core = LaidOut(*doc, TimePlotKind::BaseStation, &shared);
        EXPECT_EQ(core.m_aPlotted, c.expected);
        EXPECT_EQ(std::vector<int>(shared.g_aBaseStnPlotted.begin(),
                                   shared.g_aBaseStnPlotted.begin() + 12),
                  c.rememberedAfter);
        EXPECT_EQ(shared.g_nBaseStnPlottedCount, 12);
    }

    // The channel dialog's choice is what the next window starts from.
    BaseStationPlotState shared;
    TimeViewCore first = LaidOut(*doc, TimePlotKind::BaseStation, &shared);
    first.SetPlotted(only({4, 5}), *doc, kMetrics);
    RememberBaseStationChannels(first.m_aPlotted, first.m_bAllPlotted != 0, shared);
    EXPECT_EQ(LaidOut(*doc, TimePlotKind::BaseStation, &shared).m_aPlotted, only({4, 5}));

    // The airborne window always starts with channel 0 alone.
    EXPECT_EQ(LaidOut(*doc, TimePlotKind::Airborne).m_aPlotted, only({0}));
}

// The panes count the oldest reading as number 1 and show the date without milliseconds,
// with the clock bias added; the base station counts from the array as it is now.
TEST(TimeViewCore, PanesAndLabels) {
    auto doc = MakeProfileDoc({{1000.0, 2000.0, 3000.0, 4000.0, 5000.0}});
    doc->m_pReadingArray->m_dClockBias = 600.0;  // one minute
    TimeViewCore core = LaidOut(*doc, TimePlotKind::Airborne);
    const PlotLayout& L = core.m_layout;
    core.Hover(L.WorldToDeviceX(L.left), L.marginY + 10, 0, 0);
    EXPECT_EQ(core.ReadingNumberText(*doc), "Reading Number: 1");
    EXPECT_EQ(core.DateTimeText(*doc), "03/12/26 10:21:30");
    EXPECT_EQ(core.LeftEndLabel(*doc), "10:21:30.000");
    EXPECT_EQ(core.RightEndLabel(*doc), "10:21:34.000");
    EXPECT_EQ(core.AxisLabel(*doc, L.WorldToDeviceX(L.left)), "10:21:30");
    EXPECT_EQ(core.TitleText(*doc), "Display selected readings");

    core.Hover(L.WorldToDeviceX(L.right), L.marginY + 10, 0, 0);
    EXPECT_EQ(core.ReadingNumberText(*doc), "Reading Number: 5");
    core.Hover(1, 1, 0, 0);
    EXPECT_EQ(core.ReadingNumberText(*doc), "");
    EXPECT_EQ(core.DateTimeText(*doc), "");

    doc->m_pReadingArray->m_dFieldBias = 2.5;
    EXPECT_EQ(LaidOut(*doc, TimePlotKind::BaseStation).TitleText(*doc),
              "Plotting of base station readings (Clock bias: 60.0 s and Field bias: 2.500 nT)");
}

// A window zoom narrows the stretch and fixes the range; Fit In Window gives both back.
TEST(TimeViewCore, WindowZoomAndFit) {
    std::vector<double> values;
    for (int r = 0; r < 101; ++r) values.push_back(1000.0 * r);
    auto doc = MakeProfileDoc({values});
    TimeViewCore core = LaidOut(*doc, TimePlotKind::Airborne);
    const PlotLayout& L = core.m_layout;
    // Left half of the plot: the older readings, 50..100.
    ASSERT_TRUE(core.ZoomToRect(*doc, L.marginX, L.marginY, L.marginX + L.cx / 2, L.marginY + L.cy,
                                kMetrics));
    EXPECT_EQ(core.GetFirstIndex(), 50);
    EXPECT_EQ(core.GetLastIndex(), 100);
    EXPECT_EQ(core.m_bFixedRange, 1);
    EXPECT_FALSE(core.ZoomToRect(*doc, 0, 10, 0, 20, kMetrics));                // no width
    EXPECT_FALSE(core.ZoomToRect(*doc, -50, 10, L.marginX - 5, 20, kMetrics));  // left of the plot
    core.FitInWindow(*doc, 600, 400, kMetrics);
    EXPECT_EQ(core.GetFirstIndex(), 0);
    EXPECT_EQ(core.GetLastIndex(), 100);
    EXPECT_EQ(core.m_bFixedRange, 0);
    EXPECT_EQ(core.m_layout.top, 100000);
}

}  // namespace
}  // namespace tarvex
