// Time zones and time bias: the zone table, this computer's zone (row 0) under a given TZ
// and date, and how a choice becomes an offset and a "last used" text.
#include "positioning/gps_time/time_zones.h"

#include <string>

#include <gtest/gtest.h>

#include "support/scoped_tz.h"

namespace tarvex {
namespace {

using test::ScopedTz;

// Gives the index of the first row with exactly this name, or -1 when no row has it, so a caller
// must check the result before using it as an index.
int RowOf(const std::vector<TTimeZoneEntry>& table, const std::string& name) {
    for (std::size_t i = 0; i < table.size(); ++i)
        if (table[i].m_strName == name) return static_cast<int>(i);
    return -1;
}

// Replaces only the clock; the conversion to local time stays the source's own and follows the TZ
// in force. A ScopedTz therefore has to be alive before this is called.
LocalTimeZone ZoneAt(std::time_t when) {
    LocalTimeZoneSource source;
    source.now = [when] { return when; };
    return CurrentLocalTimeZone(source);
}

constexpr std::time_t kJanuary2024 = 1704110400;  // 2024-01-01 12:00 UTC
constexpr std::time_t kJuly2024 = 1720008000;     // 2024-07-03 12:00 UTC

TEST(TimeZones, TheFixedRowsCarryTheOffsetOfTheirName) {
    const auto table = BuildTimeZoneTable(LocalTimeZone{});
    // An assertion that stops the test, because rows 1 and 75 are indexed right below and a
    // shorter table would be read past its end.
    ASSERT_EQ(table.size(), 76u);
    EXPECT_EQ(table[0].m_strName, "Use  your current time zone (PC time)");
    EXPECT_EQ(table[1].m_strName, "(UTC-12:00) International Date Line West");
    EXPECT_EQ(table[75].m_strName, "(UTC+13:00) Nuku'alofa");
    struct Case {
        const char* name;
        double hours;
    } cases[] = {{"(UTC-03:30) Newfoundland and Labrador", -3.5},
                 {"(UTC+05:45) Kathmandu", 5.75},
                 {"(UTC) Casablanca, Monrovia", 0.0},
                 {"(UTC+13:00) Nuku'alofa", 13.0}};
    for (const Case& c : cases) {
        const int row = RowOf(table, c.name);
        // Above 0 rather than at least 0: -1 means the name is missing, and row 0 takes its offset
        // from the computer's zone instead of from its name. The check also makes the cast to an
        // unsigned index valid.
        ASSERT_GT(row, 0) << c.name;
        EXPECT_EQ(table[static_cast<std::size_t>(row)].m_dHours, c.hours) << c.name;
        // The choice is bias, unit, utc flag, row. With the flag set the row decides, so
        // Newfoundland gives -3.5 * 3600 = -12600 seconds.
        EXPECT_EQ(TimeOffsetSeconds({0, 0, 1, row}, LocalTimeZone{}), c.hours * 3600) << c.name;
    }
}

// Berlin appears with two dates because the offset belongs to the moment, not to the zone alone:
// the same TZ gives 3600 seconds in January and 7200 in July.
TEST(TimeZones, RowZeroIsThisComputersZoneNow) {
    struct Case {
        const char* tz;
        std::time_t when;
        const char* label;
        double seconds;
    } cases[] = {
        {"Asia/Kathmandu", kJuly2024, "Your current PC time zone: +0545, 5.75 h", 20700},
        {"Europe/Berlin", kJanuary2024, "Your current PC time zone: CET, 1 h", 3600},
        {"Europe/Berlin", kJuly2024, "Your current PC time zone: CEST, 2 h",
         7200},  // daylight time
        {"America/St_Johns", kJanuary2024, "Your current PC time zone: NST, -3.5 h", -12600},
    };
    for (const Case& c : cases) {
        ScopedTz tz(c.tz);
        const LocalTimeZone zone = ZoneAt(c.when);
        EXPECT_EQ(BuildTimeZoneTable(zone)[0].m_strName, c.label) << c.tz;
        // The bias of 5 hours is a decoy. If it were used, each case would give or be shifted by
        // 18000 seconds; row 0 must yield the zone's offset alone, for Kathmandu 5.75 * 3600 =
        // 20700.
        EXPECT_EQ(TimeOffsetSeconds({5, kBiasHours, 1, 0}, zone), c.seconds) << c.tz;
    }
    // When the local time cannot be had, the offset falls back to 0, and again not to the 5 hour
    // bias.
    LocalTimeZoneSource failing;
    failing.toLocalTime = [](std::time_t, std::tm&) { return false; };
    EXPECT_EQ(TimeOffsetSeconds({5, kBiasHours, 1, 0}, CurrentLocalTimeZone(failing)), 0.0);
    LocalTimeZoneSource nameless;
    nameless.toLocalTime = [](std::time_t, std::tm& tm) {
        // A cleared tm carries no zone name although the conversion reports success, which leads
        // to the UNKNOWN label.
        tm = {};
        return true;
    };
    EXPECT_EQ(LocalZoneRowName(CurrentLocalTimeZone(nameless)),
              "Your current time zone (PC time) / UNKNOWN");
}

TEST(TimeZones, ABiasInItsUnitAndTheLastUsedText) {
    struct Case {
        TimeBiasChoice choice;
        double seconds;
        const char* lastUsed;
    } cases[] = {
        {{2, kBiasHours, 0, 0}, 7200, "2 hours"},
        {{-1.5, kBiasMinutes, 0, 0}, -90, "-1.5 min"},
        {{30, kBiasSeconds, 0, 0}, 30, "30 sec"},
        {{0.5, kBiasDays, 0, 0}, 43200, "0.5 days"},
        {{2, kBiasHours, 1, 50}, 20700, "(UTC+05:45) Kathmandu"},
    };
    const auto table = BuildTimeZoneTable(LocalTimeZone{});
    for (const Case& c : cases) {
        EXPECT_EQ(TimeOffsetSeconds(c.choice, LocalTimeZone{}), c.seconds) << c.lastUsed;
        EXPECT_EQ(LastUsedText(c.choice, table), c.lastUsed);
        // Stored as tenths and shown again in the same unit.
        if (!c.choice.utc) {
            // For -1.5 minutes the offset is -90 seconds, stored as -900 tenths, and must come
            // back as exactly -1.5. A choice by zone is skipped, since its bias plays no part in
            // the offset.
            EXPECT_EQ(BiasInUnit(c.seconds * 10, c.choice.unit), c.choice.bias);
        }
    }
}

}  // namespace
}  // namespace tarvex
