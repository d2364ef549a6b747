// The lag filter of the field reconstruction, its weights and the end tapers, and the
// per-line reconstruction on a time and on a distance base.
#include "kvr/reconstruction/lag_filter.h"

#include <cmath>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include "kvr/reconstruction/reconstruct_line.h"
#include "support/detrended_rms.h"

namespace tarvex {
namespace {

// The expected weights are fractions worked out by hand from G, T and E, so signs and phase are
// pinned as well as sizes. The noise amplitude is the argument right after the length 8.
TEST(LagFilterCoefficients, HandComputedWeights) {
    // Geologic 1 amplitude 2 and time 1 amplitude 1, both flat; noise amplitude 1:
    // G = 4, T = 1, E = 0.5.
    const double pairs[10] = {2, 0, 1, 0, 0, 0, 0, 0, 0, 0};
    // The weights come back through these pointers and start unset, so a call has to write them
    // even when it finds no power, because the checks after it read them.
    double c1, c2, c3, c4;
    // k = 2 of 8 with a lag of 1: theta = pi / 4.
    LagFilterCoefficients(2, 1.0, &c1, &c2, &c3, &c4, 8, 1.0, pairs);
    EXPECT_NEAR(2.0 * std::sqrt(2.0) / 19.0, c1, 1e-12);
    EXPECT_NEAR(6.0 * std::sqrt(2.0) / 19.0, c2, 1e-12);
    EXPECT_NEAR(5.0 / 19.0, c3, 1e-12);
    EXPECT_NEAR(-4.0 / 19.0, c4, 1e-12);
    // k = 0: no phase, the noise alone decides.
    LagFilterCoefficients(0, 1.0, &c1, &c2, &c3, &c4, 8, 1.0, pairs);
    // c1 and c3 keep the 4 to 1 ratio of G to T over a shared 11, while c2 and c4, which were not
    // zero at k = 2, have to vanish.
    EXPECT_NEAR(4.0 / 11.0, c1, 1e-12);
    EXPECT_NEAR(0.0, c2, 1e-12);
    EXPECT_NEAR(1.0 / 11.0, c3, 1e-12);
    EXPECT_NEAR(0.0, c4, 1e-12);
    // A decay: P = A exp(s f); geologic 1 with s = ln(2) / 0.25 doubles at f = 1/4.
    const double decaying[10] = {1, std::log(2.0) / 0.25, 1, 0, 0, 0, 0, 0, 0, 0};
    LagFilterCoefficients(2, 1.0, &c1, &c2, &c3, &c4, 8, 1.0, decaying);
    // At k = 2 of 8 the frequency is 1/4, so the amplitude is exp(ln 2) = 2 and its power is again
    // G = 4. c3 therefore has to equal the 5/19 of the flat case.
    EXPECT_NEAR(5.0 / 19.0, c3, 1e-12);
    // No power anywhere: no filter rather than a division by zero.
    const double none[10] = {};
    LagFilterCoefficients(2, 1.0, &c1, &c2, &c3, &c4, 8, 0.0, none);
    EXPECT_EQ(0.0, c1);
    EXPECT_EQ(0.0, c3);
}

TEST(LagFilterCoefficients, PairsTakeTheFilterOrderFromTheModel) {
    double model[kSpectralValues];
    // A slot holds its own index, so the output tells which slot a number came from: the second
    // pair is taken from slots 7 and 8, ahead of slots 3 to 6. Slot 0 is not part of the pairs.
    for (int i = 0; i < kSpectralValues; ++i) model[i] = i;
    double pairs[10];
    LagFilterPairs(model, pairs);
    EXPECT_EQ((std::vector<double>{1, 2, 7, 8, 3, 4, 5, 6, 9, 10}),
              std::vector<double>(pairs, pairs + 10));
}

// The margins are percentages of the run between the markers, not of the array. In the second case
// the run has 4 values, so 50 % tapers two of them to 0 and 4; half of the 6 entries would have
// tapered three.
TEST(TaperMargins, Table) {
    const double M = kNoVariation;
    struct Case {
        const char* name;
        std::vector<double> values;
        double left, right;
        std::vector<double> expected;
    };
    // In the first case 30 % of 10 is three values weighted 0, 0.5 and 1, and 20 % is two weighted
    // 1 and 0. Margins that together pass 100 % leave the values alone, and so does a negative
    // one, even when the other margin could be used.
    const Case cases[] = {
        {"ends become 0", {4, 4, 4, 4, 4, 4, 4, 4, 4, 4}, 30, 20, {0, 2, 4, 4, 4, 4, 4, 4, 4, 0}},
        {"markers outside the run", {M, 4, 4, 4, 4, M}, 50, 0, {M, 0, 4, 4, 4, M}},
        {"one-value taper", {4, 4, 4, 4}, 25, 25, {0, 4, 4, 0}},
        {"60 % and 50 % leave it", std::vector<double>(10, 4.0), 60, 50,
         std::vector<double>(10, 4.0)},
        {"negative margin", {4, 4, 4, 4}, -1, 50, {4, 4, 4, 4}},
        {"all markers", {M, M}, 50, 50, {M, M}},
    };
    for (const Case& c : cases) {
        std::vector<double> v = c.values;
        TaperMargins(v.data(), static_cast<int>(v.size()), M, c.left, c.right);
        EXPECT_EQ(c.expected, v) << c.name;
    }
}

// A towed pair over a smooth profile G with a time variation V: the slave sees the
// geology `lag` samples ahead of the master.
struct TowedPair {
    // Both sensors carry the same v at the same sample, so their difference holds geology alone;
    // that is what lets the filter tell the two apart. x stays constant, so the step between
    // records is exactly the spacing, and a spacing of 0 makes a line that does not move.
    std::vector<double> x, y, master, slave, variation;
    TowedPair(int n, int lag, double spacing = 5.0) {
        // The periods are about 565 and 232 samples, and the variation's 400 lies between them, so
        // a plain cut by period could not part the two.
        const auto G = [](double j) {
            return 80.0 * std::sin(j / 90.0) + 40.0 * std::cos(j / 37.0);
        };
        for (int j = 0; j < n; ++j) {
            const double v = 15.0 * std::sin(2.0 * std::numbers::pi * j / 400.0);
            x.push_back(500000.0);
            y.push_back(j * spacing);
            variation.push_back(v);
            master.push_back(G(j) + v);
            slave.push_back(G(j + lag) + v);
        }
    }
};

// In the slot order checked above, slots 1 and 2 are the amplitude and slope of geologic 1, and
// slots 7 and 8 those of time 1. The flags set in Presence match the filled places: slot 0, then
// the first and fourth pairs.
double Model[kSpectralValues] = {0.01, 3000.0, -40.0, 0, 0, 0, 0, 300.0, -10.0, 0, 0};
int Presence[kSpectralPresence] = {1, 1, 0, 0, 1, 0};

// Both lengths are in the units of the positions, not in samples, so callers multiply a sample lag
// by the 5 m spacing.
LineReconstruction LineSetup(double lag, double vertical = 0.0) {
    LineReconstruction s;
    s.lag = lag;
    s.verticalSeparation = vertical;
    s.model = Model;
    s.presence = Presence;
    return s;
}

TEST(ReconstructLine, TimeBaseRecoversTheVariation) {
    const int n = 2000, lag = 40;
    TowedPair pair(n, lag);
    std::vector<double> result(n);
    std::string message;
    ASSERT_EQ(1,
              ReconstructByTime(pair.x.data(), pair.y.data(), pair.master.data(), pair.slave.data(),
                                result.data(), n, LineSetup(lag * 5.0), message))
        << message;
    // The slave at sample j matches the master at j + 40, so shifting them together leaves 1960
    // common samples, and the last 40 have no estimate.
    for (int i = n - lag; i < n; ++i) EXPECT_EQ(kNoVariation, result[i]);
    // Away from the ends the estimate follows the variation closely, but for the straight
    // line through the slave's ends that the filter takes out first.
    const auto part = [&](const std::vector<double>& v) {
        return std::vector<double>(v.begin() + 200, v.begin() + (n - lag - 200));
    };
    const double error = test::DetrendedRms(part(result), part(pair.variation));
    // Comparing with zeros gives the variation's own size. A sine of amplitude 15 has an RMS near
    // 10.6, so the allowed error is about 1.
    const double size =
        test::DetrendedRms(part(pair.variation), std::vector<double>(n - lag - 400, 0.0));
    EXPECT_LT(error, 0.1 * size);
}

// The lag is the slanted distance between the sensors and the vertical separation is one leg of
// the triangle: sqrt(200^2 - 120^2) = 160 m along the track, or 32 samples, the lag this pair is
// built with.
TEST(ReconstructLine, VerticalSeparationShortensTheLag) {
    const int n = 600;
    TowedPair pair(n, 32);
    std::string message;
    std::vector<double> result(n);
    // With the height equal to the lag nothing is left along the track. This inconsistent setup
    // returns 0, whereas a degenerate line returns -1.
    EXPECT_EQ(0,
              ReconstructByTime(pair.x.data(), pair.y.data(), pair.master.data(), pair.slave.data(),
                                result.data(), n, LineSetup(200.0, 200.0), message));
    EXPECT_EQ("Inconsistent LAG and VERTICAL SEPARATION. Please correct.", message);
    EXPECT_EQ(0, ReconstructByDistance(pair.x.data(), pair.y.data(), pair.master.data(),
                                       pair.slave.data(), result.data(), n, LineSetup(200.0, 200.0),
                                       message));
    EXPECT_EQ("Inconsistent LAG and VERTICAL SEPARATION. Please correct.", message);

    ASSERT_EQ(1,
              ReconstructByTime(pair.x.data(), pair.y.data(), pair.master.data(), pair.slave.data(),
                                result.data(), n, LineSetup(200.0, 120.0), message));
    // 160 m of lag at 5 m a sample, 120 m of height.
    const std::vector<double> direct =
        LagFilterVariation(pair.master.data(), pair.slave.data(), n, 32.0, 24.0, Model, 0.2);
    EXPECT_EQ(direct, result);
}

TEST(ReconstructLine, DegenerateLinesAreRefused) {
    struct Case {
        const char* name;
        int n;
        double spacing, lag;
        const char* message;
    };
    // A single record also has a median spacing of 0, so it must be recognised before the spacing
    // is judged, or it would get the second message. In the last case 50 records less a lag of 49
    // leave one.
    const Case cases[] = {
        {"one record", 1, 5.0, 10.0,
         "The line has a single record: there is nothing to reconstruct."},
        {"positions do not advance", 50, 0.0, 10.0,
         "The positions of the line do not advance: its sample spacing is zero."},
        {"lag leaves one sample", 50, 5.0, 49 * 5.0,
         "The line is not longer than the master - slave lag: fewer than two samples are left."},
    };
    for (const Case& c : cases) {
        TowedPair pair(c.n, 2, c.spacing);
        std::vector<double> result(c.n);
        for (bool distance : {false, true}) {
            std::string message;
            const int r = distance
                              ? ReconstructByDistance(pair.x.data(), pair.y.data(),
                                                      pair.master.data(), pair.slave.data(),
                                                      result.data(), c.n, LineSetup(c.lag), message)
                              : ReconstructByTime(pair.x.data(), pair.y.data(), pair.master.data(),
                                                  pair.slave.data(), result.data(), c.n,
                                                  LineSetup(c.lag), message);
            EXPECT_EQ(-1, r) << c.name << distance;
            EXPECT_EQ(c.message, message) << c.name << distance;
        }
    }
    // Two samples left after the shift are enough.
    TowedPair pair(50, 2);
    std::vector<double> result(50);
    std::string message;
    EXPECT_EQ(1,
              ReconstructByTime(pair.x.data(), pair.y.data(), pair.master.data(), pair.slave.data(),
                                result.data(), 50, LineSetup(48 * 5.0), message))
        << message;
}

TEST(ReconstructLine, DistanceBaseLeavesTheLastLagAndTwoUnknown) {
    const int n = 1000;
    TowedPair pair(n, 40);
    std::vector<double> result(n);
    std::string message;
    ASSERT_EQ(1,
              ReconstructByDistance(pair.x.data(), pair.y.data(), pair.master.data(),
                                    pair.slave.data(), result.data(), n, LineSetup(200.0), message))
        << message;
    for (int i = 0; i < n - 42; ++i) EXPECT_NE(kNoVariation, result[i]) << i;
    // The distance base loses two samples more than the time base: 40 + 2 = 42, so 957 is the last
    // index with a result.
    for (int i = n - 42; i < n; ++i) EXPECT_EQ(kNoVariation, result[i]) << i;
}

TEST(ReconstructLine, MedianSpacing) {
    const double x[] = {0, 3, 3, 3};
    const double y[] = {0, 4, 6, 8};
    // The median ignores the single jump of 5, where the mean would give 3. One point has no step
    // at all and yields 0.
    EXPECT_DOUBLE_EQ(2.0, MedianSpacing(x, y, 4));  // steps 5, 2, 2
    EXPECT_EQ(0.0, MedianSpacing(x, y, 1));
}

}  // namespace
}  // namespace tarvex
