/*
 * Compares complete header lines, blanks and CR LF included, so a shift of one character in a
 * column fails a test. Each test takes settings from Request, passes them to ColumnHeaderLine, and
 * often changes one field of the same request before asking again, so later checks build on
 * earlier changes.
 */
#include "export/column_export/column_header.h"

#include <gtest/gtest.h>

namespace tarvex {
namespace {

ColumnHeaderRequest Request(int layout, uint32_t columns) {
    ColumnHeaderRequest r;
    r.settings.m_nSensorType = layout;
    r.settings.m_nColumnMask = static_cast<int32_t>(columns);
    // Allows every bit except 19 and 20; the cast is there because the setting is a signed 32-bit
    // field.
    r.settings.m_nAllowedMask = static_cast<int32_t>(0xFFE7FFFFu);
    return r;
}

constexpr uint32_t kGolden = kColumnX | kColumnY | kColumnReading1 | kColumnReading2 |
                             kColumnGradient | kColumnTime | kColumnDate | kColumnLine |
                             kColumnMark;

TEST(ColumnHeader, SurferAndGeosoftNamesLineUpWithTheRows) {
    EXPECT_EQ(
        "           X           Y    LEFT_RDG   RIGHT_RDG    HRZ_GRAD        TIME      DATE  "
        "       LINE        MARK\r\n",
        ColumnHeaderLine(Request(2, kGolden)));
    // The prefix takes the place of the first blank instead of adding a character, so X still ends
    // at the twelfth.
    ColumnHeaderRequest geosoft = Request(2, kColumnX | kColumnY);
    geosoft.prefix = '/';
    EXPECT_EQ("/          X           Y\r\n", ColumnHeaderLine(geosoft));
}

TEST(ColumnHeader, LayoutDecidesTheNamesAndGpsAddsHeight) {
    const uint32_t layoutColumns =
        kColumnReading1 | kColumnReading2 | kColumnGradient | kColumnDiurnal1 | kColumnDiurnal2;
    EXPECT_EQ("   READING_1   READING_2   DIURNAL_1   DIURNAL_2\r\n",
              ColumnHeaderLine(Request(0, layoutColumns)));
    EXPECT_EQ("   FRONT_RDG    REAR_RDG   LONG_GRAD   FRONT_DNL    REAR_DNL\r\n",
              ColumnHeaderLine(Request(7, layoutColumns)));
    // Both readings and both diurnals are requested, yet this layout names one of each and no
    // gradient.
    EXPECT_EQ("     READING     DIURNAL\r\n", ColumnHeaderLine(Request(8, layoutColumns)));
    EXPECT_EQ("", ColumnHeaderLine(Request(9, layoutColumns)));
    ColumnHeaderRequest gps = Request(4, kColumnX | kColumnY | kColumnReading1);
    gps.geographic = true;
    // The height comes after the coordinates in a field of 17 characters, against 12 for its
    // neighbours.
    EXPECT_EQ("           X           Y       GPS_HEIGHT     TOP_RDG\r\n", ColumnHeaderLine(gps));
    // The rows of a GPS survey always carry the height, so the header names it even without Y.
    gps.settings.m_nColumnMask = static_cast<int32_t>(kColumnX | kColumnReading1);
    EXPECT_EQ("           X       GPS_HEIGHT     TOP_RDG\r\n", ColumnHeaderLine(gps));
}

TEST(ColumnHeader, NoEffectiveColumnMeansNoLine) {
    ColumnHeaderRequest r = Request(2, kGolden);
    r.settings.m_nAllowedMask = 0;
    // Raw mode adds a title only beside an effective column; neither it nor the prefix below
    // produces a line alone.
    r.rawMode = 1;
    EXPECT_EQ("", ColumnHeaderLine(r));
    r.prefix = '/';
    EXPECT_EQ("", ColumnHeaderLine(r));
}

TEST(ColumnHeader, RawPartFollowsTheColumns) {
    ColumnHeaderRequest r = Request(2, kColumnX);
    r.rawMode = 1;
    EXPECT_EQ("           X RAW_SERIAL_DATA\r\n", ColumnHeaderLine(r));
    r.rawMode = 2;
    // Mode 2 replaces the fixed raw title with the channel names, each padded on the left to 12
    // characters.
    r.channelNames = {"Sensor 1", "Sensor 2"};
    EXPECT_EQ("           X    Sensor 1    Sensor 2\r\n", ColumnHeaderLine(r));
}

}  // namespace
}  // namespace tarvex
