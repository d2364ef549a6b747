// Survey routes: the base route from its points or its start, the parallel routes, the GPX
// file they become, the figures of the upload page and the search for a receiver drive.
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <regex>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/removable_drives.h"
#include "positioning/gps_routes/gpx_routes.h"
#include "positioning/gps_routes/survey_plan.h"
#include "positioning/gps_routes/upload_figures.h"
#include "positioning/vincenty.h"
#include "settings/cs_info.h"
#include "support/scripted_messages.h"
#include "support/temp_dir.h"

namespace tarvex {
namespace {

// Checks how a survey plan turns into routes, a GPX file and the figures shown to the user. A plan
// starts as coordinate texts. SetBaseByTwoPoints or SetBaseByStartPoint turns them into a base
// line in radians and metres, BuildRoutes lays the parallel routes beside it, and GpxText or
// SaveGpx writes them out, so these calls are made in that order. Distances are measured back with
// Vincenty's inverse formula rather than compared with stored coordinates. The last test needs no
// plan: it looks for a receiver folder among made-up mounts.
constexpr double kDeg = std::numbers::pi / 180.0;

// Two points 1000 m apart due north of 52 N 15 E, both sides, 2 routes 100 m apart each.
GpsSurveyPlan NorthPlan() {
    // The ellipsoid comes from shared settings, so they are reset first. Otherwise the 1000 m base
    // would depend on what an earlier test left there.
    ResetCsSettings();
    GpsSurveyPlan plan;
    plan.startLon = "15";
    plan.startLat = "52";
    plan.endLon = "15";
    plan.endLat = "52.008987355";
    plan.side = kSideBoth;
    plan.gridPrefix = "G";
    EXPECT_EQ(SetBaseByTwoPoints(plan), "");
    return plan;
}

// Takes radians and returns metres on the current ellipsoid; the two azimuths are dropped.
double Distance(double lat1, double lon1, double lat2, double lon2) {
    double a, f, az, back, d;
    CurrentEllipsoid(a, f);
    VincentyInverse(lat1, lon1, lat2, lon2, az, back, d, a, f);
    return d;
}

// Returns the first capture group of each match in text order, so a pattern needs one pair of
// parentheses around the part wanted.
std::vector<std::string> Matches(const std::string& text, const std::string& pattern) {
    std::vector<std::string> found;
    const std::regex re(pattern);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator();
         ++it)
        found.push_back((*it)[1]);
    return found;
}

TEST(SurveyRoutes, ParallelRoutesRunFromTheFarthestLeftToTheFarthestRight) {
    GpsSurveyPlan plan = NorthPlan();
    EXPECT_NEAR(plan.baseLength, 1000.0, 0.001);
    // Two routes on each side plus the base make 5. Index 0 is the farthest west and index 2 is
    // the base itself.
    ASSERT_EQ(BuildRoutes(plan), 5);
    EXPECT_NEAR(plan.totalDistance, 5000.0, 0.01);
    // The outer routes are 400 m apart and 1000 m long, hence 400000 sq m. One unit in the ninth
    // decimal of latitude is about 0.11 mm, which over 400 m comes to about 0.04 sq m, so the
    // tolerance cannot be much tighter.
    EXPECT_NEAR(plan.area, 400000.0, 0.05);              // the end latitude has nine decimals
    const double offsets[] = {-200, -100, 0, 100, 200};  // metres east of the base
    for (int i = 0; i < 5; ++i) {
        const double d =
            Distance(plan.startLatRad, plan.startLonRad, plan.startLats[i], plan.startLons[i]);
        EXPECT_NEAR(d, std::abs(offsets[i]), 1e-6) << i;
        // The distance has no sign, so the side is checked by longitude. For the base both
        // comparisons are false, which also demands that its start has not moved east.
        EXPECT_EQ(plan.startLons[i] > plan.startLonRad, offsets[i] > 0) << i;
        EXPECT_NEAR(Distance(plan.endLatRad, plan.endLonRad, plan.endLats[i], plan.endLons[i]),
                    std::abs(offsets[i]), 1e-6);
    }
}

TEST(SurveyRoutes, RouteCountFromTheMaximumDistanceAndSpacingInFeet) {
    GpsSurveyPlan plan = NorthPlan();
    plan.side = kSideRight;
    plan.useMaxDistance = 1;
    plan.maxDistance = 250;
    // The quotient is rounded to the nearest count: 250 / 100 = 2.5 gives 3 routes beside the
    // base, while 240 / 100 = 2.4 gives 2. The last route may therefore lie beyond the maximum
    // distance.
    EXPECT_EQ(BuildRoutes(plan), 4) << "base + 3";
    plan.maxDistance = 240;
    EXPECT_EQ(BuildRoutes(plan), 3) << "base + 2";
    plan.useMaxDistance = 0;
    plan.routeCount = 1;
    // The unit applies to the spacing: 100 feet are 30.48 m. With routes on the right side only,
    // index 0 is the base and index 1 its neighbour.
    plan.units = kUnitFeet;
    ASSERT_EQ(BuildRoutes(plan), 2);
    EXPECT_NEAR(
        Distance(plan.startLats[0], plan.startLons[0], plan.startLats[1], plan.startLons[1]), 30.48,
        1e-6);
}

TEST(SurveyRoutes, PagesRefuseWhatCannotMakeARoute) {
    GpsSurveyPlan plan = NorthPlan();
    plan.endLat = "";
    EXPECT_EQ(SetBaseByTwoPoints(plan), kBlankCoordinatesText);
    // The start is still 52 N 15 E, so both points now coincide.
    plan.endLat = "52";
    EXPECT_EQ(SetBaseByTwoPoints(plan), kZeroDistanceText);
    // These points lie almost opposite each other on the globe, where Vincenty's inverse iteration
    // does not converge.
    plan.startLat = "0";
    plan.startLon = "0";
    plan.endLat = "0.5";
    plan.endLon = "179.7";
    EXPECT_EQ(SetBaseByTwoPoints(plan), kNoGeodesicText);

    // Degrees, minutes and a hemisphere letter in one text: 45 + 30 / 60 = 45.5, negative for
    // south.
    plan.startLat = "45 30 S";
    plan.startLon = "15";
    plan.length = 0;
    EXPECT_EQ(SetBaseByStartPoint(plan), kZeroLengthText);
    // The length is read in the plan's unit, so 1 km must become a base of 1000 m.
    plan.length = 1;
    plan.units = kUnitKm;
    plan.azimuth = 0;
    ASSERT_EQ(SetBaseByStartPoint(plan), "");
    EXPECT_NEAR(plan.startLatRad / kDeg, -45.5, 1e-12);
    EXPECT_NEAR(plan.baseLength, 1000, 1e-9);
    // The end point is computed and written back as text with nine decimals. Azimuth 0 runs along
    // the meridian, so the longitude stays 15.
    EXPECT_EQ(plan.endLon, "15.000000000");

    // A latitude past the pole would fold over into the other hemisphere and text would read
    // as 0 degrees: both are refused by the field's name, and the base route stays.
    for (auto [text, field] :
         {std::pair{"95", "\"Start latitude\""}, {"abc", "\"Start latitude\""}}) {
        // A copy is spoiled each time, so the accepted plan stays as the reference for the check
        // that a refusal leaves the base alone.
        GpsSurveyPlan refused = plan;
        refused.startLat = text;
        EXPECT_NE(SetBaseByStartPoint(refused).find(field), std::string::npos) << text;
        EXPECT_NE(SetBaseByTwoPoints(refused).find(field), std::string::npos) << text;
        EXPECT_EQ(refused.startLatRad, plan.startLatRad);
    }

    GpsSurveyPlan settings;
    // Each change spoils a default plan in one respect, so the defaults decide which check is
    // reached. In the last case the zero spacing passes because parallel routes are switched off.
    const struct {
        void (*change)(GpsSurveyPlan&);
        const char* message;
    } cases[] = {
        {[](GpsSurveyPlan& p) { p.spacing = 0; },
         "Route serapation is 0 or negative. Please correct."},
        {[](GpsSurveyPlan& p) { p.useMaxDistance = 1, p.maxDistance = -1; },
         "Maximum  distance is 0 or negative. Please correct."},
        {[](GpsSurveyPlan& p) { p.routeCount = 0; },
         "Number of parallel routese is 0 or negative. Please correct."},
        {[](GpsSurveyPlan& p) { p.alternateEvery = 0; },
         "Alternation count is 0 or negative. Please correct."},
        {[](GpsSurveyPlan& p) { p.pointsPerRoute = 0; },
         "Total route points is 0 or negative. Please correct or disable route points."},
        {[](GpsSurveyPlan& p) { p.insertBy = 0, p.pointSeparation = 0; },
         "Route point separation 0 or negative. Please correct or disable route points."},
        {[](GpsSurveyPlan& p) { p.createParallel = 0, p.spacing = 0, p.insertPoints = 0; }, ""},
    };
    for (const auto& c : cases) {
        GpsSurveyPlan p = settings;
        c.change(p);
        EXPECT_EQ(CheckRouteSettings(p), c.message);
    }
}

// Names and symbols of the points of the first route of a file.
std::vector<std::string> FirstRoutePoints(const std::string& gpx) {
    // The text is cut at the first closing tag. Without such a tag find gives npos and the whole
    // text is kept.
    const std::string route = gpx.substr(0, gpx.find("</rte>"));
    std::vector<std::string> points;
    // Tying the name to the rtept line before it keeps the route's own name out of the list. Names
    // and symbols are then paired by position, so each point needs one of both.
    const auto names = Matches(route, "<rtept[^>]*>\r\n<name>([^<]*)</name>");
    const auto symbols = Matches(route, "<sym>([^<]*)</sym>");
    for (std::size_t i = 0; i < names.size() && i < symbols.size(); ++i)
        points.push_back(names[i] + " " + symbols[i]);
    return points;
}

TEST(GpxRoutes, PointsByDistanceAndByNumber) {
    GpsSurveyPlan plan = NorthPlan();
    plan.createParallel = 0;
    plan.endLat = "52";
    plan.startLat = "52";
    // Points fall every 200 m: 200, 400, 600, 800 and 1000 lie inside 1050 m, which with both ends
    // makes 7.
    plan.length = 1050;
    plan.azimuth = 0;
    ASSERT_EQ(SetBaseByStartPoint(plan), "");
    BuildRoutes(plan);
    plan.insertBy = 0;
    EXPECT_EQ(
        FirstRoutePoints(GpxText(plan)),
        (std::vector<std::string>{"G1 Square, Green", "2 Waypoint", "3 Waypoint", "4 Waypoint",
                                  "5 Waypoint", "6 Waypoint", "7 Square, Red"}));

    // A new length takes effect only after the base is set and the routes are built again. Now 200
    // to 800 give 4 inner points, 6 with the ends.
    plan.length = 1000;  // an exact multiple of the step: no point on top of the end
    ASSERT_EQ(SetBaseByStartPoint(plan), "");
    BuildRoutes(plan);
    EXPECT_EQ(FirstRoutePoints(GpxText(plan)).size(), 6u);

    // The point settings are read when the text is written, so no rebuild is needed. Ten inserted
    // points and two ends divide 1000 m into 11 steps of about 90.9 m.
    plan.insertBy = 1;
    const auto byNumber = FirstRoutePoints(GpxText(plan));
    ASSERT_EQ(byNumber.size(), 12u);
    EXPECT_EQ(byNumber[1], "2 Waypoint");
    EXPECT_EQ(byNumber[10], "11 Waypoint");
    EXPECT_EQ(byNumber[11], "12 Square, Red");
    const auto lats = Matches(GpxText(plan), "<rtept lat=\"([-0-9.]+)\"");
    ASSERT_GE(lats.size(), 2u);
    EXPECT_NEAR(Distance(std::atof(lats[0].c_str()) * kDeg, 15 * kDeg,
                         std::atof(lats[1].c_str()) * kDeg, 15 * kDeg),
                1000.0 / 11, 1e-4);

    plan.insertPoints = 0;
    EXPECT_EQ(FirstRoutePoints(GpxText(plan)),
              (std::vector<std::string>{"G1 Square, Green", "2 Square, Red"}));
}

TEST(GpxRoutes, DirectionAlternatesEveryNRoutes) {
    GpsSurveyPlan plan = NorthPlan();
    plan.side = kSideRight;
    plan.routeCount = 3;
    // Without inserted points each route has exactly two, so the latitudes can be read in pairs of
    // start and end.
    plan.insertPoints = 0;
    BuildRoutes(plan);
    // Gives one letter per route in file order, N when the second point lies farther north than
    // the first. Only the text is made anew for each count; the four routes stay as built.
    const auto direction = [&](int every) {
        plan.alternateEvery = every;
        std::string northward;
        const auto lats = Matches(GpxText(plan), "<rtept lat=\"([-0-9.]+)\"");
        for (std::size_t i = 0; i + 1 < lats.size(); i += 2)
            northward += std::atof(lats[i + 1].c_str()) > std::atof(lats[i].c_str()) ? 'N' : 'S';
        return northward;
    };
    EXPECT_EQ(direction(1), "NSNS");
    EXPECT_EQ(direction(2), "NNSS");
    EXPECT_EQ(direction(-2), "NNSS") << "the count's sign does not matter";
    plan.alternate = 0;
    EXPECT_EQ(direction(1), "NNNN");
}

TEST(GpxRoutes, FileLayoutWithCrLfAndEscapedNames) {
    GpsSurveyPlan plan = NorthPlan();
    plan.createParallel = 0;
    plan.insertPoints = 0;
    plan.gridPrefix = "A&B <\"x\">";
    BuildRoutes(plan);
    test::TempDir dir;
    const std::string path = (dir / "routes.gpx").string();
    ASSERT_EQ(SaveGpx(plan, path), 0);
    const std::string text = test::TempDir::Read(path);
    // The 53 characters cover the 38 of the XML declaration, two CR LF pairs and the words between
    // them.
    EXPECT_EQ(text.substr(0, 53), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<gpx\r\nversion");
    EXPECT_NE(text.find("<rte>\r\n<name>A&amp;B &lt;&quot;x&quot;&gt;1</name>\r\n"),
              std::string::npos);
    EXPECT_NE(text.find("<rtept lat=\"52.0000000000\" lon=\"15.0000000000\">\r\n"),
              std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 8), "</gpx>\r\n");
    // The first line feed must belong to the first CR LF pair; a bare one before it would give a
    // smaller position.
    EXPECT_EQ(text.find('\n'), text.find("\r\n") + 1);
    // xmllint has to be on the path. It checks that the file is well-formed XML, so an unescaped
    // name would fail here.
    EXPECT_EQ(std::system(("xmllint --noout " + path).c_str()), 0);

    test::ScriptedMessages messages;
    const std::string nowhere = (dir / "no" / "such" / "folder.gpx").string();
    EXPECT_EQ(SaveGpx(plan, nowhere), -1);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{std::string(kGpxCannotOpenText) + "\n" +
                                                         nowhere + ": No such file or directory"});
}

TEST(UploadFigures, DistanceAndAreaByUnits) {
    // The rows sit on either side of the changes of unit: 10000 m stays in metres and 10001 m
    // turns to km, while an area changes at 1e7 sq m. In feet, 2000 m is about 6562 ft and is
    // shown as 1.24 miles. The letter m means metres or miles depending on the unit chosen, and a
    // zero area reads N/A.
    const struct {
        int units;
        double metres, area;
        const char *distance, *areaText;
    } cases[] = {
        {kUnitFeet, 100, 4046.8564224, "328.1 f", "1.000000000000 acr"},
        {kUnitFeet, 2000, 0, "1.24 m", "N/A"},
        {kUnitMetres, 10000, 9999999, "10000.0 m", "9999999.0 sq.m"},
        {kUnitMetres, 10001, 1e7, "10.00 km", "10.000 sq.km"},
        {kUnitKm, 1500, 2e6, "1.50 km", "2.000 sq.km"},
        {kUnitMiles, 1609.344, 2589988.110336, "1.00 m", "1.000 sq.m"},
        {kUnitNauticalMiles, 3704, 3429904, "2.00 n.m.", "1.000 sq.n.m"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RouteDistanceText(c.units, c.metres), c.distance);
        EXPECT_EQ(SurveyAreaText(c.units, c.area), c.areaText);
    }
}

TEST(ReceiverSearch, FirstRemovableMountWithTheGpxFolderWins) {
    test::TempDir dir;
    // Each mount lacks something except the last: the disk has the folder but is fixed, the stick
    // is removable but has no folder, the receiver has both.
    std::filesystem::create_directories(dir / "sys" / "sdb1");
    dir.Write("sys/sdb1/removable", "1\n");
    std::filesystem::create_directories(dir / "sys" / "sda1");
    dir.Write("sys/sda1/removable", "0\n");
    std::filesystem::create_directories(dir / "stick");
    std::filesystem::create_directories(dir / "disk" / "Garmin" / "GPX");
    std::filesystem::create_directories(dir / "receiver" / "Garmin" / "GPX");
    const std::string mounts =
        "30 1 8:1 / " + (dir / "disk").string() + " rw - ext4 /dev/sda1 rw\n" + "31 1 8:17 / " +
        (dir / "stick").string() + " rw - vfat /dev/sdb1 rw\n" + "32 1 8:18 / " +
        (dir / "receiver").string() + " rw shared:1 - vfat /dev/sdb1 rw\n";
    const auto sys = dir / "sys";
    // The search goes through a replaceable function. This one holds references to the local mount
    // text and folder, so the real one must be put back before the test returns.
    RemovableDrives() = [&](std::vector<std::string>& roots) {
        std::istringstream in(mounts);
        roots = RemovableMountPoints(in, sys);
        return 0;
    };
    EXPECT_EQ(FindReceiverFolder("Garmin/GPX/"), (dir / "receiver").string() + "/Garmin/GPX/");
    // Only the fixed disk still has the folder, so the search must come back empty.
    std::filesystem::remove_all(dir / "receiver" / "Garmin");
    EXPECT_EQ(FindReceiverFolder("Garmin/GPX/"), "") << "the fixed disk does not count";
    RemovableDrives() = FindRemovableDrives;
}

}  // namespace
}  // namespace tarvex
