// Interpolation in time: brackets, gaps, no extrapolation, descending samples and headings.
#include "positioning/gps_interpolation/time_series.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "positioning/gps_interpolation/parse_date_time.h"

namespace tarvex {
namespace {

struct Result {
    double value;
    int outside, gap, lower, upper;
};

// Gathers the output arguments of one Interpolate call. The large default gap keeps the pairs in
// these tests from being flagged unless a test passes a smaller one. The series is not const
// because a lookup moves its cursor.
Result At(CTimeSeries& s, double t, double maxGap = 100000.0) {
    Result r{};
    r.value = s.Interpolate(t, r.outside, r.gap, maxGap, &r.lower, &r.upper);
    return r;
}

TEST(GpsInterpolationSeries, BracketsGapsAndEnds) {
    const std::vector<double> times{0, 10, 20, 220, 230};
    const std::vector<double> values{0, 1, 2, 4, 5};
    CTimeSeries s;
    s.Init(times.data(), values.data(), int(times.size()));

    Result r = At(s, 10);  // at a fix: its value, judged by the pair around it
    EXPECT_EQ(r.outside, 0);
    EXPECT_DOUBLE_EQ(r.value, 1);
    EXPECT_EQ(r.gap, 0);
    r = At(s, 15);
    EXPECT_DOUBLE_EQ(r.value, 1.5);
    EXPECT_EQ(r.lower, 1);
    EXPECT_EQ(r.upper, 2);

    // Halfway between the fixes at 20 and 220: 2 + 100 / 200 * (4 - 2) = 3. The 200 s exceed the
    // allowed 100, so the gap is flagged, yet the value is still given.
    r = At(s, 120, 100);  // fixes 200 s apart
    EXPECT_DOUBLE_EQ(r.value, 3);
    EXPECT_EQ(r.gap, 1);
    EXPECT_EQ(At(s, 120).gap, 0) << "default maximum gap";

    // Half a second beyond either end is already outside; the value is then kNoValue instead of an
    // extrapolated one.
    for (double t : {-0.5, 230.5}) {
        r = At(s, t);
        EXPECT_EQ(r.outside, 1) << t;
        EXPECT_EQ(r.value, kNoValue) << t;
    }
    // The cursor moves back as well as forward.
    EXPECT_DOUBLE_EQ(At(s, 225).value, 4.5);
    EXPECT_DOUBLE_EQ(At(s, 5).value, 0.5);

    CTimeSeries one;
    // One sample makes no pair, so even its own time counts as outside.
    one.Init(times.data(), values.data(), 1);
    EXPECT_EQ(At(one, 0).outside, 1);
}

// Times may run downwards: 12 lies between 20 and 10, which gives 1 + 0.2 = 1.2, and both ends
// still bound the range.
TEST(GpsInterpolationSeries, DescendingTimes) {
    const std::vector<double> times{30, 20, 10};
    const std::vector<double> values{3, 2, 1};
    CTimeSeries s;
    s.Init(times.data(), values.data(), 3);
    EXPECT_DOUBLE_EQ(At(s, 12).value, 1.2);
    EXPECT_DOUBLE_EQ(At(s, 25).value, 2.5);
    EXPECT_DOUBLE_EQ(At(s, 30).value, 3);
    EXPECT_EQ(At(s, 31).outside, 1);
    EXPECT_EQ(At(s, 9).outside, 1);
}

TEST(GpsInterpolationSeries, HeadingsTakeTheShortWayRound) {
    struct Case {
        double a, b, expected;
    };
    // Plain averaging would turn 350 and 10 into 180, the opposite direction; the short way passes
    // through 0. Likewise 170 and -170 meet at 180, not at 0.
    const Case cases[] = {
        {350, 10, 0}, {10, 50, 30}, {170, -170, 180}, {90, 90, 90}, {-90, 270, -90}};
    const std::vector<double> times{0, 2};
    for (const Case& c : cases) {
        const std::vector<double> values{c.a, c.b};
        CTimeSeries s;
        // The last argument makes the values headings in degrees. The gap result is then -1 here,
        // where a plain series gives 0 or 1.
        s.Init(times.data(), values.data(), 2, true);
        const Result r = At(s, 1);
        EXPECT_EQ(r.gap, -1);
        EXPECT_GT(r.value, -180.0) << c.a << " " << c.b;
        EXPECT_LE(r.value, 180.0) << c.a << " " << c.b;
        // 180 and -180 are the same heading; compare on the circle.
        const double diff = std::remainder(r.value - c.expected, 360.0);
        // The remainder lies within -180 to 180, so 180 against -180 leaves a difference of 0
        // rather than 360.
        EXPECT_NEAR(diff, 0.0, 1e-9) << c.a << " " << c.b << " gave " << r.value;
    }
}

TEST(GpsInterpolationSeries, HeadingsAHairApartStayNumbers) {
    // The dot product of a unit vector with itself rounds above 1 here.
    const double angle = 12.0 * 0.017453292519943295;
    const double c = std::cos(angle), s = std::sin(angle);
    // Guards the test itself: if the product did not round above 1, the hard case would not be
    // reached. An arc cosine of such a value is NaN.
    ASSERT_GT(c * c + s * s, 1.0);
    double x = 0, y = 0;
    SlerpUnitVectors(c, s, c, s, 0.5, x, y);
    EXPECT_TRUE(std::isfinite(x) && std::isfinite(y));
    EXPECT_NEAR(std::atan2(y, x), angle, 1e-12);
    EXPECT_NEAR(InterpolateHeading(12.0, 12.0 + 1e-13, 0.5), 12.0, 1e-9);
}

}  // namespace
}  // namespace tarvex
