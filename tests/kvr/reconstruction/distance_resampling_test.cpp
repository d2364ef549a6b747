// Samples moved between their own places along a track and equal steps of distance.
#include "kvr/reconstruction/distance_resampling.h"

#include <vector>

#include <gtest/gtest.h>

#include "kvr/reconstruction/spectral_by_distance.h"

namespace tarvex {
namespace {

TEST(DistanceResampling, CumulativeDistanceFollowsTheTrack) {
    const double x[] = {0, 3, 3, 0}, y[] = {0, 4, 4, 0};
    EXPECT_EQ(CumulativeDistance(x, y, 4), (std::vector<double>{0, 5, 5, 10}));
    EXPECT_TRUE(CumulativeDistance(x, y, 0).empty());
}

TEST(DistanceResampling, UniformStepsInterpolateAndComeBack) {
    // Places 0, 1, 3, 6 with values equal to twice the place: any interpolation is exact.
    const double places[] = {0, 1, 3, 6}, values[] = {0, 2, 6, 12};
    double even[7] = {};
    EXPECT_EQ(ResampleToUniform(even, 7, places, values, 4, 1.0, 0.0), 7);
    for (int i = 0; i < 7; ++i) EXPECT_DOUBLE_EQ(even[i], 2.0 * i) << i;

    double back[4] = {-1, -1, -1, -1};
    EXPECT_EQ(ResampleFromUniform(back, places, 4, even, 7, 1.0, 0.0), 4);
    for (int k = 0; k < 4; ++k) EXPECT_DOUBLE_EQ(back[k], values[k]) << k;

    // Outputs past the track's end are left as they were.
    double longer[9] = {0, 0, 0, 0, 0, 0, 0, -7, -7};
    EXPECT_EQ(ResampleToUniform(longer, 9, places, values, 4, 1.0, 0.0), 7);
    EXPECT_EQ(longer[8], -7);
    // A repeated place (the boat standing still) is stepped over.
    const double still[] = {0, 2, 2, 4}, stillValues[] = {0, 4, 9, 8};
    double through[5] = {};
    EXPECT_EQ(ResampleToUniform(through, 5, still, stillValues, 4, 1.0, 0.0), 5);
    EXPECT_DOUBLE_EQ(through[1], 2);
    EXPECT_DOUBLE_EQ(through[3], 8.5);
}

TEST(DistanceResampling, SpectrumByDistanceRefusesATrackThatDoesNotMove) {
    const double v[] = {1, 2, 3}, x[] = {5, 5, 5}, y[] = {1, 1, 1};
    int presence[kSpectralPresence] = {1, 1, 0, 0, 1, 0};
    double model[kSpectralValues] = {};
    std::vector<double> spectrum;
    std::string error;
    EXPECT_EQ(EstimateSpectralParametersByDistance(v, x, y, 3, 1, 0.1, presence, model, 0.1,
                                                   &spectrum, nullptr, 1, nullptr, &error),
              0);
    EXPECT_NE(error.find("do not advance"), std::string::npos);
    EXPECT_EQ(EstimateSpectralParametersByDistance(v, x, y, 1, 1, 0.1, presence, model, 0.1,
                                                   &spectrum, nullptr, 1, nullptr, nullptr),
              0);
}

}  // namespace
}  // namespace tarvex
