// Time Bias Setup of the airborne window and Diurnal Parameters of the base-station window:
// what the dialogs start from and what their OK sets on the readings, the GPS positions of
// a time-merged set and the settings.
#include "views/plots/readings_time_bias.h"

#include <gtest/gtest.h>

#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "settings/positioning_settings.h"
#include "settings/settings.h"
#include "support/scoped_tz.h"
#include "support/time_merged_set.h"

namespace tarvex {
namespace {

using test::ScopedTz;

constexpr std::time_t kJanuary2024 = 1704110400;  // 2024-01-01 12:00 UTC
constexpr std::time_t kJuly2024 = 1720008000;     // 2024-07-03 12:00 UTC

LocalTimeZone ZoneAt(std::time_t when) {
    LocalTimeZoneSource source;
    source.now = [when] { return when; };
    return CurrentLocalTimeZone(source);
}

class ReadingsTimeBias : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSettings();
        TimeBiasRun() = TimeBiasRunState();
        doc = test::MakeBaseDocument({{100.0, {48000.0}}, {110.0, {48001.0}}});
        gps = test::MakeGpsDocument({{0, 0, 100.0, 1}, {1, 1, 110.0, 1}});
    }
    void TearDown() override {
        ResetSettings();
        TimeBiasRun() = TimeBiasRunState();
    }
    double ClockBias() const { return doc->m_pReadingArray->m_dClockBias; }

    std::unique_ptr<SurveyDoc> doc, gps;
};

// Clock bias (tenths) from a typed bias in each unit and from the zone rows; the field bias
// stays as it was.
TEST_F(ReadingsTimeBias, ChoiceBecomesTheReadingsClockBias) {
    ScopedTz tz("ABC-3");  // three hours east of UTC, no daylight time
    const LocalTimeZone local = ZoneAt(kJuly2024);
    doc->m_pReadingArray->m_dFieldBias = 7.0;
    struct Case {
        const char* name;
        TimeBiasChoice choice;
        double tenths;
    } cases[] = {
        {"seconds", {30, kBiasSeconds, 0, 0}, 300},
        {"minutes", {1, kBiasMinutes, 0, 0}, 600},
        {"hours", {-2, kBiasHours, 0, 0}, -72000},
        {"days", {0.5, kBiasDays, 0, 0}, 432000},
        {"row 0: this computer's zone", {99, kBiasSeconds, 1, 0}, 108000},
        {"a fixed zone row (UTC-12:00)", {99, kBiasSeconds, 1, 1}, -432000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ApplyReadingsTimeBias(c.choice, false, *doc, nullptr, AppPositioningSettings(), local);
        EXPECT_DOUBLE_EQ(ClockBias(), c.tenths);
        EXPECT_EQ(doc->m_pReadingArray->m_dFieldBias, 7.0);
        // The dialog opens again on what was set, in the unit chosen.
        const TimeBiasDialogStart start =
            ReadingsTimeBiasStart(*doc, AppPositioningSettings(), local);
        EXPECT_EQ(start.unit, c.choice.unit);
        EXPECT_EQ(start.zone, c.choice.zone);
        EXPECT_EQ(start.utc, c.choice.utc);
        EXPECT_DOUBLE_EQ(start.bias, c.tenths / 10.0 / SecondsPerBiasUnit(c.choice.unit));
    }
    const Settings& s = AppSettings();
    EXPECT_EQ(s.positioning.m_bReadingsUseTimeZone, 1);
    EXPECT_EQ(s.positioning.m_dReadingsLastTimeBias, 0.5) << "a zone leaves the last typed bias";
    EXPECT_EQ(s.positioning.g_iReadingsTimeZone, 1);
}

// Row 0 follows the computer's zone at the moment, daylight saving included.
TEST_F(ReadingsTimeBias, RowZeroUsesTheOffsetInForceNow) {
    const TimeBiasChoice zoneRow0{0, kBiasSeconds, 1, 0};
    {
        ScopedTz tz("Europe/Berlin");
        ApplyReadingsTimeBias(zoneRow0, false, *doc, nullptr, AppPositioningSettings(),
                              ZoneAt(kJuly2024));
        EXPECT_DOUBLE_EQ(ClockBias(), 72000);
        ApplyReadingsTimeBias(zoneRow0, false, *doc, nullptr, AppPositioningSettings(),
                              ZoneAt(kJanuary2024));
        EXPECT_DOUBLE_EQ(ClockBias(), 36000);
    }
    // Without zone information the offset is 0.
    ApplyReadingsTimeBias(zoneRow0, false, *doc, nullptr, AppPositioningSettings(),
                          LocalTimeZone{});
    EXPECT_DOUBLE_EQ(ClockBias(), 0);
}

// "Apply time offset to matching position data": the GPS document's positions take the same
// offset and the position group the same unit, zone and UTC state.
TEST_F(ReadingsTimeBias, ApplyToPositionsShiftsTheGpsDocument) {
    const LocalTimeZone local = ZoneAt(kJuly2024);
    ApplyReadingsTimeBias({1, kBiasMinutes, 0, 0}, true, *doc, gps.get(), AppPositioningSettings(),
                          local);
    EXPECT_DOUBLE_EQ(ClockBias(), 600);
    EXPECT_DOUBLE_EQ(gps->m_pPositionArray->m_dPositionTimeOffset, 600);
    const Settings& s = AppSettings();
    EXPECT_EQ(s.positioning.g_iPositionsClockBiasUnit, kBiasMinutes);
    EXPECT_EQ(s.positioning.m_dPositionsLastTimeBias, 1.0);
    EXPECT_EQ(s.positioning.m_bShiftGpsWithReadings, 1);

    // Unticked: only the readings move; no GPS document: the same.
    ApplyReadingsTimeBias({2, kBiasMinutes, 0, 0}, false, *doc, gps.get(), AppPositioningSettings(),
                          local);
    EXPECT_DOUBLE_EQ(gps->m_pPositionArray->m_dPositionTimeOffset, 600);
    EXPECT_EQ(AppPositioningSettings().m_bShiftGpsWithReadings, 0);
    ApplyReadingsTimeBias({3, kBiasMinutes, 0, 0}, true, *doc, nullptr, AppPositioningSettings(),
                          local);
    EXPECT_DOUBLE_EQ(ClockBias(), 1800);
}

// The UTC box lives for the run: clear at the start, then as the last OK left it; the
// last-used text names the zone or the typed bias in its unit.
TEST_F(ReadingsTimeBias, DialogStartsFromTheLastChoice) {
    const LocalTimeZone local = ZoneAt(kJuly2024);
    Settings& s = AppSettings();
    s.positioning.m_bReadingsUseTimeZone = 1;  // from the settings file: not the box of this run
    s.positioning.g_iReadingsTimeZone = 1;
    TimeBiasDialogStart start = ReadingsTimeBiasStart(*doc, s.positioning, local);
    EXPECT_EQ(start.utc, 0);
    EXPECT_EQ(start.lastUsed, "(UTC-12:00) International Date Line West");
    EXPECT_EQ(start.applyToPositions, 1);

    ApplyReadingsTimeBias({90, kBiasSeconds, 0, 0}, false, *doc, nullptr, s.positioning, local);
    start = ReadingsTimeBiasStart(*doc, s.positioning, local);
    EXPECT_EQ(start.lastUsed, "90 sec");
    EXPECT_EQ(start.bias, 90.0);
    ApplyReadingsTimeBias({2, kBiasHours, 0, 0}, false, *doc, nullptr, s.positioning, local);
    EXPECT_EQ(ReadingsTimeBiasStart(*doc, s.positioning, local).lastUsed, "2 hours");
    ApplyReadingsTimeBias({0, kBiasHours, 1, 3}, false, *doc, nullptr, s.positioning, local);
    EXPECT_EQ(ReadingsTimeBiasStart(*doc, s.positioning, local).utc, 1);
}

// Diurnal Parameters: the field bias and the clock bias together, with the base-station keys.
TEST_F(ReadingsTimeBias, DiurnalParametersSetBothBiases) {
    const LocalTimeZone local = ZoneAt(kJuly2024);
    Settings& s = AppSettings();
    ApplyDiurnalParameters({3, kBiasMinutes, 0, 0}, 10.0, *doc, s.processing, local);
    EXPECT_EQ(doc->m_pReadingArray->m_dFieldBias, 10.0);
    EXPECT_DOUBLE_EQ(ClockBias(), 1800);
    EXPECT_EQ(s.processing.m_dBaseLastTimeBias, 3.0);
    EXPECT_EQ(s.processing.g_iBaseClockBiasUnit, kBiasMinutes);
    EXPECT_EQ(s.processing.m_bBaseLastZoneChecked, 0);
    TimeBiasDialogStart start = DiurnalParametersStart(*doc, s.processing, local);
    EXPECT_EQ(start.bias, 3.0);
    EXPECT_EQ(start.lastUsed, "3 min");

    ApplyDiurnalParameters({0, kBiasMinutes, 1, 1}, -115000.0, *doc, s.processing, local);
    EXPECT_DOUBLE_EQ(ClockBias(), -432000);
    EXPECT_EQ(s.processing.m_bBaseLastZoneChecked, 1);
    EXPECT_EQ(s.processing.m_dBaseLastTimeBias, 3.0);
    start = DiurnalParametersStart(*doc, s.processing, local);
    EXPECT_EQ(start.utc, 1);
    EXPECT_EQ(start.lastUsed, "(UTC-12:00) International Date Line West");
    // The readings' own time offset group is not touched.
    EXPECT_EQ(s.positioning.m_dReadingsLastTimeBias, 0.0);
}

}  // namespace
}  // namespace tarvex
