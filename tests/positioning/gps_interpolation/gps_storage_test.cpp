// GPS fixes from logged sentences: checksums, comma fields, time order, windows around the
// data blocks and the projection of the fixes.
#include "positioning/gps_interpolation/gps_storage.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include <gtest/gtest.h>

#include "platform/refused_lines.h"
#include "positioning/gps_interpolation/gps_fix.h"
#include "positioning/gps_interpolation/parse_date_time.h"
#include "positioning/gps_parsing/nmea_checksum.h"
#include "positioning/projection.h"
#include "settings/positioning_settings.h"
#include "support/fresh_app_state.h"
#include "support/interpolation_files.h"
#include "support/nmea_text.h"
#include "support/temp_dir.h"

namespace tarvex {
namespace {

using test::Epoch;

using File = test::ReadFile;
using test::OpenRead;

// Each test starts with the parsing patterns off, so sentences are read by their comma fields
// unless the test turns the patterns on. Log text is written to a temporary file and read through
// CGpsStorage, which must first find the time order and then load the fixes. The projection is
// released after each test so that none is left for the next.
class GpsFixes : public ::testing::Test {
protected:
    void SetUp() override { test::UseGpsPatterns(false); }
    void TearDown() override { ReleaseProjection(); }
    // Each call writes the same gps.txt, so a file opened earlier should be closed before the next
    // call; the loops do this by keeping the File inside the loop body.
    File Open(const std::string& text) { return OpenRead(dir.Write("gps.txt", text)); }

    test::FreshAppState fresh;
    test::TempDir dir;
};

TEST_F(GpsFixes, ChecksumIsTwoUpperCaseHexDigits) {
    AppPositioningSettings().m_bCheckNmeaChecksum = 1;
    // A body whose checksum is 5: its last character makes it so.
    std::string body = "GPGGA,1,";
    // An NMEA checksum is the XOR of the characters between $ and *, so the body can be steered to
    // any value by its last characters.
    unsigned sum = 0;
    for (char c : body) sum ^= static_cast<unsigned char>(c);
    // The body so far gives 0x67, so the added character is 0x67 ^ 0x05 ^ 0x40 = 0x22, a quotation
    // mark. The @ after it is 0x40, which cancels the 0x40 and leaves 0x05.
    body += static_cast<char>(sum ^ 5u ^ 0x40u);
    body += '@';
    EXPECT_EQ(PassesNmeaChecksum(("$" + body + "*05").c_str()), 1);
    // A value below 16 needs its leading zero: "5" alone is refused, and "50" is a different
    // number.
    EXPECT_EQ(PassesNmeaChecksum(("$" + body + "*5").c_str()), 0);
    EXPECT_EQ(PassesNmeaChecksum(("$" + body + "*50").c_str()), 0);
    // A sentence with no * has nothing to compare and passes even while checking is on.
    EXPECT_EQ(PassesNmeaChecksum("$GPGGA,no checksum"), 1);
    const std::string gga =
        test::Nmea("GPGGA,101112.00,5200.0000,N,01530.0000,E,1,08,0.9,100.0,M,,,,");
    EXPECT_EQ(PassesNmeaChecksum(gga.c_str()), 1);
    // With the setting off, even the one-digit form refused above passes.
    AppPositioningSettings().m_bCheckNmeaChecksum = 0;
    EXPECT_EQ(PassesNmeaChecksum(("$" + body + "*5").c_str()), 1);
}

TEST_F(GpsFixes, CommaFieldsOfGgaAndGgk) {
    AppPositioningSettings().m_bCheckNmeaChecksum = 1;
    struct Case {
        std::string line;
        int ok;
        double lon, lat, height;
        int quality, satellites;
    };
    // Positions are degrees and minutes run together: 5215.0000 is 52 + 15/60 = 52.25 and
    // 01530.0000 is 15.5, with S and W making them negative. An empty quality counts as 1 and an
    // empty satellite count as 0. An empty height gives 0, but a sentence that ends before the
    // height leaves the caller's value alone. In GGK sentences the EHT before the height is
    // skipped.
    const Case cases[] = {
        {test::Nmea("GPGGA,101112.00,5215.0000,N,01530.0000,E,2,08,0.9,123.4,M,,,,") +
             " 12/31/19 10:11:12",
         1, 15.5, 52.25, 123.4, 2, 8},
        {test::Nmea("GPGGA,101112.00,3330.0000,S,07015.0000,W,,,0.9,,M,,,,"), 1, -70.25, -33.5, 0.0,
         1, 0},
        {test::Nmea("GPGGA,101112.00,5215.0000,N,01530.0000,E"), 1, 15.5, 52.25, -7.0, 1,
         0},  // ends early
        {test::Nmea("GPGGA,101112.00,,N,01530.0000,E,1,08,0.9,1.0,M,,,,"), 0, 0, 0, 0, 0, 0},
        // coordinates that are not numbers: no fix, never one at 0 degrees
        {test::Nmea("GPGGA,101112.00,52x5.0000,N,01530.0000,E,1,08,0.9,1.0,M,,,,"), 0, 0, 0, 0, 0,
         0},
        {test::Nmea("GPGGA,101112.00,5215.0000,N,nan,E,1,08,0.9,1.0,M,,,,"), 0, 0, 0, 0, 0, 0},
        {"$GPGGA,101112.00,5215.0000,N,01530.0000,E,1,08,0.9,1.0,M,,,,*00", 0, 0, 0, 0, 0,
         0},  // checksum
        {test::Nmea("GPRMC,101112.00,A,5215.0000,N,01530.0000,E,,,311219,,"), 0, 0, 0, 0, 0, 0},
        {test::Nmea("PTNL,GGK,101112.00,123119,5215.0000,N,01530.0000,E,3,08,0.9,EHT5.5,M"), 1,
         15.5, 52.25, 5.5, 3, 8},
        {test::Nmea("GPGGK,101112.00,123119,5215.0000,S,01530.0000,W,3,08,0.9,EHT5.5,M"), 1, -15.5,
         -52.25, 5.5, 3, 8},
    };
    for (const Case& c : cases) {
        // The height starts at -7 to show whether the parser wrote it: the sentence that ends
        // early must leave it so. The -1 in quality and satellites likewise proves that their
        // defaults of 1 and 0 come from the parser.
        double lon = 0, lat = 0, height = -7.0;
        int quality = -1, satellites = -1;
        std::string fault;
        const int ok = ParseGpsFix(c.line.c_str(), lon, lat, quality, satellites, height, fault);
        EXPECT_EQ(ok, c.ok) << c.line;
        // The outputs are compared only for an accepted fix; for a refused one they carry no
        // meaning here.
        if (!ok || !c.ok) continue;
        EXPECT_NEAR(lon, c.lon, 1e-12) << c.line;
        EXPECT_NEAR(lat, c.lat, 1e-12) << c.line;
        EXPECT_EQ(quality, c.quality) << c.line;
        EXPECT_EQ(satellites, c.satellites) << c.line;
        EXPECT_DOUBLE_EQ(height, c.height) << c.line;
    }
}

TEST_F(GpsFixes, ThroughTheParsingPatterns) {
    if (!test::UseGpsPatterns(true)) GTEST_SKIP() << "no parsing patterns";
    // 36672 is the second of the day, 10 x 3600 + 11 x 60 + 12, so 10:11:12. The helper takes
    // latitude before longitude, while ParseGpsFix returns longitude first.
    const std::string line = test::GgaLine(36672, 52.25, -15.5, 123.4, 2);
    double lon = 0, lat = 0, height = 0;
    int quality = 0, satellites = -1;
    std::string fault;
    ASSERT_EQ(ParseGpsFix(line.c_str(), lon, lat, quality, satellites, height, fault), 1);
    EXPECT_NEAR(lon, -15.5, 1e-9);
    EXPECT_NEAR(lat, 52.25, 1e-9);
    EXPECT_DOUBLE_EQ(height, 123.4);
    EXPECT_EQ(quality, 2);
}

// Order is 0 when times rise, 1 when they fall and -1 when the file cannot tell.
TEST_F(GpsFixes, TimeOrderFromTheFirstTwoTimedFixes) {
    struct Case {
        std::string text;
        int ok, order;
    };
    // A good sentence without the date and time stamp behind it. It must be passed over, neither
    // deciding the order nor stopping the search.
    const std::string untimed =
        test::Nmea("GPGGA,101112.00,5200.0000,N,01530.0000,E,1,08,0.9,1.0,M,,,,") + "\n";
    const Case cases[] = {
        {"noise\n" + untimed + test::GpsLog(36670, 36672), 1, 0},
        {test::GpsLog(36672, 36670), 1, 1},
        // Fixes that share the first time (a log faster than its stamp) decide nothing: the
        // first different time does.
        {test::GgaLine(36670, 52, 15, 1) + "\n" + test::GpsLog(36670, 36672), 1, 0},
        {test::GgaLine(36670, 52, 15, 1) + "\n" + test::GpsLog(36670, 36668), 1, 1},
        // Every fix at one time: no order, refused like a file with a single fix.
        {test::GgaLine(36670, 52, 15, 1) + "\n" + test::GgaLine(36670, 52, 15, 1) + "\n" + untimed +
             test::GgaLine(36670, 52, 15, 1) + "\n",
         0, -1},
        {test::GgaLine(36670, 52, 15, 1) + "\n" + untimed, 0, -1},
        {"", 0, -1},
    };
    for (const Case& c : cases) {
        File f = Open(c.text);
        CGpsStorage s;
        EXPECT_EQ(s.DetectTimeOrder(f.get()), c.ok) << c.text;
        EXPECT_EQ(s.Order(), c.order) << c.text;
        // The search for the order reads ahead, so it must put the file position back for whoever
        // reads next.
        EXPECT_EQ(std::ftell(f.get()), 0) << "the file is where it was";
        if (!c.ok) {
            EXPECT_EQ(s.State(), CGpsStorage::kFailed);
        }
    }
}

// Every fix of the file is held, sorted by time in the file's direction; a fix stamped out of
// its place (a day ahead among fixes a second apart), a GPS sentence cut short or failing its
// checksum and a line that cannot be read whole are refused and counted.
TEST_F(GpsFixes, FixesAreHeldInTimeOrder) {
    AppPositioningSettings().m_bCheckNmeaChecksum = 1;
    // The stamp stands after the checksum, so changing its date leaves the sentence valid. Only
    // the time, 86400 seconds ahead of its place, can get this fix refused.
    std::string nextDay = test::GgaLine(36672, 52.02, 15.52, 102);
    nextDay.replace(nextDay.find("12/31/19"), 8, "01/01/20");
    std::string withNul = test::GgaLine(36672, 52.02, 15.52, 102);
    withNul.insert(7, 1, '\0');
    // Latitude 52.02 is written 5201.2000, and the changed digit makes it 5209.2000. That is still
    // a possible latitude, so only the checksum shows the damage.
    std::string badSum = test::GgaLine(36672, 52.02, 15.52, 102);
    badSum[badSum.find(",5201.") + 4] = '9';
    struct Case {
        const char* what;
        std::string text;
        std::vector<double> times;
        int refused;
    } cases[] = {
        {"oldest first",
         test::GpsLog(36670, 36674),
         {Epoch(36670), Epoch(36671), Epoch(36672), Epoch(36673), Epoch(36674)},
         0},
        {"newest first",
         test::GpsLog(36674, 36671),
         {Epoch(36674), Epoch(36673), Epoch(36672), Epoch(36671)},
         0},
        {"a fix a day ahead",
         test::GpsLog(36670, 36671) + nextDay + "\r\n" + test::GpsLog(36673, 36674),
         {Epoch(36670), Epoch(36671), Epoch(36673), Epoch(36674)},
         1},
        {"a fix a day ahead, newest first",
         test::GpsLog(36674, 36673) + nextDay + "\r\n" + test::GpsLog(36671, 36670),
         {Epoch(36674), Epoch(36673), Epoch(36671), Epoch(36670)},
         1},
        {"a cut fix",
         test::GpsLog(36670, 36671) + "$GPGGA,101112.00,5201.2000,N,0\r\n" +
             test::GpsLog(36673, 36673),
         {Epoch(36670), Epoch(36671), Epoch(36673)},
         1},
        {"a fix failing its checksum",
         test::GpsLog(36670, 36671) + badSum + "\r\n" + test::GpsLog(36673, 36673),
         {Epoch(36670), Epoch(36671), Epoch(36673)},
         1},
        {"a line with a NUL byte",
         test::GpsLog(36670, 36671) + withNul + "\r\n" + test::GpsLog(36673, 36673),
         {Epoch(36670), Epoch(36671), Epoch(36673)},
         1},
        {"lines ended by a lone CR",
         "\r" + test::GgaLine(36671, 52, 15, 1) + "\r" + test::GgaLine(36670, 52, 15, 1) + "\r",
         {Epoch(36671), Epoch(36670)},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        File f = Open(c.text);
        CGpsStorage s;
        ASSERT_EQ(s.DetectTimeOrder(f.get()), 1);
        // Two separate counters, so that the second load does not add to the count checked after
        // the first.
        RefusedLines refused, again;
        ASSERT_EQ(s.LoadFixes(f.get(), refused), 1);
        EXPECT_EQ(s.m_time, c.times);
        EXPECT_EQ(refused.Count(), c.refused);
        // A second load must replace the fixes, not append them, and must start at the top
        // although the first load has read to the end.
        ASSERT_EQ(s.LoadFixes(f.get(), again), 1) << "read again from the start";
        EXPECT_EQ(s.m_time, c.times);
    }
    File f = Open(test::GpsLog(36670, 36690));
    CGpsStorage s;
    ASSERT_EQ(s.DetectTimeOrder(f.get()), 1);
    RefusedLines refused;
    ASSERT_EQ(s.LoadFixes(f.get(), refused), 1);
    // Without a projection m_x holds the latitude and m_y the longitude, the reverse of the usual
    // x and y.
    EXPECT_DOUBLE_EQ(s.m_x[0], 52.0) << "latitude held first without projection";
    EXPECT_DOUBLE_EQ(s.m_y[0], 15.5);
    EXPECT_DOUBLE_EQ(s.m_height[0], 100.0);
}

// A fix whose quality, satellite count or height is not a number is refused with the field
// named, never held with the leading digits or 0; the fixes around it stay as they were.
TEST_F(GpsFixes, FieldsAfterThePositionThatAreNotNumbersRefuseTheFix) {
    const struct Case {
        const char* fields;  // quality, satellites, dilution, height in place of "1,08,0.9,102.0"
        const char* reason;
    } cases[] = {
        {"1x,08,0.9,102.0", "its fix quality \"1x\" is not a number"},
        {"1,8.5,0.9,102.0", "its satellite count \"8.5\" is not a number"},
        {"1,08,0.9,10 2.0", "its height \"10 2.0\" is not a number"},
        {"1,08,0.9,nan", "its height \"nan\" is not a number"},
        {"1,08,0.9,1e999", "its height \"1e999\" is not a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        std::string gga = test::GgaLine(36672, 52.02, 15.52, 102);
        // The position counts the leading $, which substr(1, ...) drops, hence body - 1 below. The
        // 14 characters replaced are the length of "1,08,0.9,102.0".
        const std::size_t body = gga.find("1,08,0.9,102.0");
        // The checksum is made anew for the changed body and the time stamp is put back behind it.
        // The bad field is then the only thing wrong with the sentence.
        gga = test::Nmea(gga.substr(1, gga.find('*') - 1).replace(body - 1, 14, c.fields)) +
              gga.substr(gga.find(' '));
        File f = Open(test::GpsLog(36670, 36671) + gga + "\r\n" + test::GpsLog(36673, 36673));
        CGpsStorage s;
        ASSERT_EQ(s.DetectTimeOrder(f.get()), 1);
        RefusedLines refused;
        ASSERT_EQ(s.LoadFixes(f.get(), refused), 1);
        EXPECT_EQ(s.m_time, (std::vector<double>{Epoch(36670), Epoch(36671), Epoch(36673)}));
        // The heights rise by one metre a second, so the gap between 101 and 103 shows that the
        // refused fix left no value behind.
        EXPECT_EQ(s.m_height, (std::vector<double>{100.0, 101.0, 103.0}));
        EXPECT_EQ(refused.Count(), 1);
        // Lines are counted from 1, and two good fixes come before the bad one.
        EXPECT_EQ(refused.FirstLine(), 3);
        EXPECT_EQ(refused.FirstReason(), c.reason);
    }
}

TEST_F(GpsFixes, ZoneFromTheFirstFix) {
    CGpsStorage s;
    TGpsProjection p;
    p.projectInput = 1;
    p.projectedOutput = 1;
    s.SetProjection(p);
    double x = 0, y = 0;
    s.ToProjected(15.5, 52.0, x, y);
    // Longitude 15.5 lies in the six-degree zone from 12 to 18, whose middle is 15.
    EXPECT_EQ(s.Projection().centralMeridian, 15);
    // UTM puts the central meridian at 500000 m, and half a degree at this latitude is about 34.3
    // km more.
    EXPECT_NEAR(x, 534300.0, 300.0) << "half a degree east of the meridian at 52 N";
    EXPECT_NEAR(y, 5762000.0, 1000.0);
    EXPECT_EQ(s.IsProjectedOutput(), 1);
    double first = 0, second = 0;
    // With projected output the coordinates pass through unchanged, hence the exact comparison.
    // With geographic output, below, they are turned back into longitude first and latitude
    // second.
    s.ToOutput(x, y, first, second);
    EXPECT_EQ(first, x);
    p.projectedOutput = 0;
    s.SetProjection(p);
    s.ToProjected(15.5, 52.0, x, y);
    s.ToOutput(x, y, first, second);
    EXPECT_NEAR(first, 15.5, 1e-8);
    EXPECT_NEAR(second, 52.0, 1e-8);

    // The zone is kept from the first fix, so the projection is set again before a fix from
    // another part of the world is tried.
    s.SetProjection(p);
    s.ToProjected(181.0, -10.0, x, y);
    // 181 - 360 = -179, which lies in the zone from -180 to -174 with its middle at -177.
    EXPECT_EQ(s.Projection().centralMeridian, -177) << "181 E is 179 W";
    // Ten degrees south is about 1100 km below the equator. With the 10000 km that UTM adds in the
    // south, the northing is near 8900 km; without it, it would be negative.
    EXPECT_GT(y, 8000000.0) << "southern hemisphere from the fix";

    // No zone can be taken from an absurd longitude: no position, and the run goes on
    // with geographic columns.
    s.SetProjection(p);
    s.ToProjected(99999.0, 52.0, x, y);
    EXPECT_EQ(x, kNoValue);
    EXPECT_EQ(y, kNoValue);
    EXPECT_EQ(s.IsProjectedOutput(), 0);
    s.ToProjected(15.5, 52.0, x, y);
    // After the failure even a good fix is not projected: latitude comes first, in the same order
    // as the fixes held without a projection.
    EXPECT_EQ(x, 52.0);
}

TEST_F(GpsFixes, ProjUtmZoneMatchesTheSeries) {
    TGpsProjection series;
    series.projectInput = 1;
    series.projectedOutput = 1;
    TGpsProjection proj = series;
    // Both sides are fixed to meridian 15, because the PROJ definition names UTM zone 33 north and
    // the series must not choose a zone of its own from the data.
    proj.zoneFromData = 0;
    proj.centralMeridian = 15;
    proj.useProj = 1;
    proj.projDefinition = "+init=epsg:32633";
    // The points lie on both sides of the meridian and at different latitudes, so an error in sign
    // or scale would show in at least one of them.
    for (auto [lon, lat] : {std::pair{15.5, 52.0}, {13.1, 47.3}, {16.9, 60.2}}) {
        CGpsStorage a, b;
        series.zoneFromData = 0;
        series.centralMeridian = 15;
        a.SetProjection(series);
        double ax = 0, ay = 0, bx = 0, by = 0;
        a.ToProjected(lon, lat, ax, ay);
        std::string error;
        ASSERT_TRUE(b.SetProjection(proj, &error)) << error;
        EXPECT_EQ(b.IsProjectedOutput(), 1);
        b.ToProjected(lon, lat, bx, by);
        // The two methods must agree to a millimetre.
        EXPECT_NEAR(ax, bx, 0.001) << lon << " " << lat;
        EXPECT_NEAR(ay, by, 0.001) << lon << " " << lat;
    }
    CGpsStorage geographic;
    // This definition is plain longitude and latitude, so the output counts as geographic although
    // projectedOutput is still 1.
    proj.projDefinition = "+init=epsg:4326";
    ASSERT_TRUE(geographic.SetProjection(proj));
    EXPECT_EQ(geographic.IsProjectedOutput(), 0);
    proj.projDefinition = "+init=epsg:999999";
    std::string error;
    // A definition PROJ does not know makes SetProjection return false and put the reason into the
    // text. The error pointer may be left out, as in the call above.
    EXPECT_FALSE(geographic.SetProjection(proj, &error));
    EXPECT_NE(error.find("PROJ definition error"), std::string::npos);
}

}  // namespace
}  // namespace tarvex
