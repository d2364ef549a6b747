/*
 * Checks how a spectrum is described by a constant noise level plus up to five exponentials A *
 * exp(B * f), fitted to the spectrum's natural logarithm. The parameters sit in an array of
 * eleven, noise first and then amplitude and decay in pairs, and a presence array of six says
 * which of them take part. Model and fit callback read a packed copy of the present ones. The
 * tests climb from settings, packing, guess and derivatives to the fit, whose start values come
 * from the guess, and to the whole estimate from raw samples.
 */
#include "processing/spectral_estimate.h"

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include <gtest/gtest.h>

namespace tarvex {
namespace {

// Noise, the first exponential (values 1 and 2) and the fourth (values 7 and 8), so 1 + 2 + 2 = 5
// packed parameters.
constexpr int kNoiseG1T1[6] = {1, 1, 0, 0, 1, 0};

// A log spectrum generated exactly from a model with the given presence.
std::vector<double> LogSpectrumOf(const int presence[6], const double values[11], int nb,
                                  double df) {
    double x[11];
    const int m = PackSpectralModel(presence, values, x);
    std::vector<double> L(nb);
    for (int j = 0; j < nb; ++j) L[j] = std::log(EvaluateSpectralModel(x, j * df, m));
    return L;
}

class StopAtOnce : public SpectralFitProgress {
public:
    // A non-zero return asks the fit to stop; the report is stored first, so a test can see its
    // iteration number.
    int Report(int iteration, double discrepancy) override {
        reports.push_back({iteration, discrepancy});
        return 1;
    }
    std::vector<std::pair<int, double>> reports;
};

// Both choices count from 0 and switch on one more component per step: geology 2 sets entries 1 to
// 3, time 1 sets entries 4 and 5.
TEST(SpectralModelRecords, PresenceFollowsTheSettingsChoices) {
    struct Case {
        int geology, time;
        int expected[6];
    } cases[] = {
        {0, 0, {1, 1, 0, 0, 1, 0}},
        {1, 0, {1, 1, 1, 0, 1, 0}},
        {2, 1, {1, 1, 1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        TSpectralModel model;
        TSpectrumSettings settings;
        settings.m_nGeologyChoice = c.geology;
        settings.m_nTimeChoice = c.time;
        SetPresenceFromSettings(model, settings);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(model.m_aPresence[i], c.expected[i]) << c.geology << c.time << i;
    }
}

TEST(SpectralModelPacking, AbsentComponentsKeepTheirValuesAndAreSkipped) {
    // Entry c > 0 stands for the pair values[2c - 1] and values[2c]: entries 2 and 5 select values
    // 3, 4 and 9, 10.
    const int presence[6] = {1, 0, 1, 0, 0, 1};
    double values[11] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    double x[11];
    ASSERT_EQ(PackSpectralModel(presence, values, x), 5);
    EXPECT_EQ(std::vector<double>(x, x + 5), (std::vector<double>{0, 3, 4, 9, 10}));
    const double fitted[5] = {-1, -3, -4, -9, -10};
    UnpackSpectralModel(presence, fitted, values);
    EXPECT_EQ(std::vector<double>(values, values + 11),
              (std::vector<double>{-1, 1, 2, -3, -4, 5, 6, 7, 8, -9, -10}));
    EXPECT_DOUBLE_EQ(EvaluateSpectralModel(x, 0.5, 1), 0.0);
    EXPECT_DOUBLE_EQ(EvaluateSpectralModel(x, 0.5, 3), 3 * std::exp(2.0));
}

// The median is taken of logarithms and turned back with exp. An odd count makes it an entry of L
// itself, not the mean of two.
TEST(GuessSpectralModel, NoiseIsTheMedianOfAnOddTailNeverLongerThanTheSpectrum) {
    // Values falling with the bin, so the tail's median is its middle entry.
    std::vector<double> L(16);
    for (int j = 0; j < 16; ++j) L[j] = 10.0 - j;
    struct Case {
        double tail;
        double noiseLog;  // the median's log value
    } cases[] = {
        {0.01, L[15]},  // tail x nb below 1: the single highest-frequency value
        {0.30, L[13]},  // 4.8 -> 4 -> 5 values, median of L[11..15]
        {1.00, L[8]},   // 16 would be 17 by the odd rule: bounded to 15 values L[1..15]
    };
    for (const Case& c : cases) {
        double values[11] = {};
        GuessSpectralModel(L.data(), 16, 1.0 / 32, 5, c.tail, values, kNoiseG1T1);
        EXPECT_DOUBLE_EQ(values[0], std::exp(c.noiseLog)) << c.tail;
    }
}

TEST(GuessSpectralModel, FurtherComponentsHalveTheDecayAndMoveTowardsTheNoise) {
    std::vector<double> L(32);
    for (int j = 0; j < 32; ++j) L[j] = 4.0 - 0.25 * j;
    const double df = 1.0 / 64;
    const int all[6] = {1, 1, 1, 1, 1, 1};
    double values[11] = {};
    GuessSpectralModel(L.data(), 32, df, 4, 0.05, values, all);
    // In numbers: L[0] = 4 and L[4] = 3 lie 4 / 64 apart, so s = -16 and the decays run -16, -8,
    // -4, -2, -1. With g0 = -3.75 the log amplitudes start 4, 0.125, -1.8125 and close in on g0.
    const double s = (L[4] - L[0]) / (4 * df);
    const double g0 = L[31];
    double a = L[0];
    for (int c = 0; c < 5; ++c) {
        EXPECT_DOUBLE_EQ(values[2 + 2 * c], s / (1 << c)) << c;
        EXPECT_DOUBLE_EQ(values[1 + 2 * c], std::exp(a)) << c;
        a = (a + g0) / 2;
    }

    // Absent components keep what they held; geology 1 stays a log value when absent.
    const int someAbsent[6] = {1, 0, 0, 1, 0, 1};
    // The halving counts present components, not slots: values[6] gets s / 2 = -8 and values[10]
    // gets s / 4 = -4. Geology 1 opens that count even while absent.
    double kept[11] = {0, 7, 7, 7, 7, 0, 0, 7, 7, 0, 0};
    GuessSpectralModel(L.data(), 32, df, 4, 0.05, kept, someAbsent);
    EXPECT_DOUBLE_EQ(kept[1], L[0]);
    EXPECT_DOUBLE_EQ(kept[2], s);
    EXPECT_DOUBLE_EQ(kept[3], 7);
    EXPECT_DOUBLE_EQ(kept[6], s / 2);
    EXPECT_DOUBLE_EQ(kept[7], 7);
    EXPECT_DOUBLE_EQ(kept[10], s / 4);
}

// The slope runs from bin 0 to the given point, held between 1 and the last bin. Points 0 and -4
// both use bin 1, (2 - 3) / 0.125 = -8; 100 uses bin 3, (1 - 3) / 0.375 = -5.33.
TEST(GuessSpectralModel, LowFrequencyPointsOutsideTheSpectrumAreClamped) {
    std::vector<double> L = {3.0, 2.0, 1.5, 1.0};
    const double df = 1.0 / 8;
    struct Case {
        int points;
        double slope;
    } cases[] = {{0, (2.0 - 3.0) / df}, {-4, (2.0 - 3.0) / df}, {100, (1.0 - 3.0) / (3 * df)}};
    for (const Case& c : cases) {
        double values[11] = {};
        GuessSpectralModel(L.data(), 4, df, c.points, 0.1, values, kNoiseG1T1);
        EXPECT_DOUBLE_EQ(values[2], c.slope) << c.points;
    }
}

// The flag selects the callback's output: 1 the residuals of all bins, 2 the whole Jacobian, 3 a
// single row, whose number, counted from 1, arrives in the leading dimension argument.
TEST(SpectralFitCallback, JacobianRowsMatchCentralDifferences) {
    const int nb = 40;
    const double df = 1.0 / 80;
    std::mt19937 random(7);
    std::uniform_real_distribution<double> amplitude(0.5, 50.0), decay(-30.0, -1.0);
    double x[7] = {amplitude(random) / 50, amplitude(random), decay(random), amplitude(random),
                   decay(random),          amplitude(random), decay(random)};
    std::vector<double> L(nb, 0.3);
    double params[7];
    TSpectralFitData data{params, df, L.data(), nb, nullptr};
    CDnls1Solver solver;
    TDnls1Context context{&solver, &data};
    int m = nb, n = 7;
    // First, inner and last row. Row 1 is frequency 0, where exp(B * f) is 1 for any B, so its
    // decay columns must be 0.
    for (int row : {1, 13, 40}) {
        double analytic[7];
        int flag = 3, ld = row;
        SpectralFitCallback(&flag, &m, &n, x, nullptr, analytic, &ld, &context);
        for (int j = 0; j < n; ++j) {
            // The step grows with the parameter, 3e-5 for a decay of -30, so that rounding in the
            // difference stays small against the tolerance.
            const double h = 1e-6 * std::max(1.0, std::fabs(x[j]));
            std::vector<double> up(nb), down(nb);
            double xp[7], xm[7];
            std::copy(x, x + 7, xp);
            std::copy(x, x + 7, xm);
            xp[j] += h;
            xm[j] -= h;
            int one = 1;
            SpectralFitCallback(&one, &m, &n, xp, up.data(), nullptr, &ld, &context);
            SpectralFitCallback(&one, &m, &n, xm, down.data(), nullptr, &ld, &context);
            const double numeric = (up[row - 1] - down[row - 1]) / (2 * h);
            EXPECT_NEAR(analytic[j], numeric, 1e-6 * std::max(1.0, std::fabs(numeric)))
                << "row " << row << " column " << j;
        }
    }
    // The whole Jacobian, column-major, agrees with the rows.
    std::vector<double> whole(nb * 7);
    int flag = 2, ld = nb;
    SpectralFitCallback(&flag, &m, &n, x, nullptr, whole.data(), &ld, &context);
    double row13[7];
    int three = 3, r = 13;
    SpectralFitCallback(&three, &m, &n, x, nullptr, row13, &r, &context);
    for (int j = 0; j < 7; ++j) EXPECT_DOUBLE_EQ(whole[12 + j * nb], row13[j]);
    // Every call hands the parameters to the fit data first.
    EXPECT_EQ(std::memcmp(params, x, sizeof x), 0);
}

TEST(FitSpectralModel, RecoversAnExactModelFromItsGuess) {
    const int nb = 256;
    const double df = 1.0 / 512;
    const double truth[11] = {0.01, 100.0, -40.0, 0, 0, 0, 0, 1.0, -8.0, 0, 0};
    const std::vector<double> L = LogSpectrumOf(kNoiseG1T1, truth, nb, df);
    double values[11] = {};
    // The guess has to come first: the zeros in values describe a model of 0, which has no finite
    // logarithm to start from.
    GuessSpectralModel(L.data(), nb, df, 20, 0.05, values, kNoiseG1T1);
    ASSERT_EQ(FitSpectralModel(L.data(), nb, df, values, kNoiseG1T1, nullptr), 1);
    for (int i : {0, 1, 2, 7, 8}) EXPECT_NEAR(values[i], truth[i], 1e-6 * std::fabs(truth[i])) << i;
}

// Exchanging two pairs of amplitude and decay leaves the model's sum unchanged, so a fit may land
// on either order. Sorting by decay makes the result unique: -40 goes to values[2] and takes its
// amplitude 100 along.
TEST(FitSpectralModel, TheSteepestDecayEndsInTheGeologySlot) {
    const int nb = 256;
    const double df = 1.0 / 512;
    const double truth[11] = {0.01, 100.0, -40.0, 0, 0, 0, 0, 1.0, -8.0, 0, 0};
    const std::vector<double> L = LogSpectrumOf(kNoiseG1T1, truth, nb, df);
    // Start with the shallow component in geology 1 and the steep one in time 1.
    double values[11] = {0.02, 1.5, -6.0, 0, 0, 0, 0, 80.0, -45.0, 0, 0};
    ASSERT_EQ(FitSpectralModel(L.data(), nb, df, values, kNoiseG1T1, nullptr), 1);
    EXPECT_NEAR(values[2], -40.0, 1e-5);
    EXPECT_NEAR(values[8], -8.0, 1e-5);
    EXPECT_NEAR(values[1], 100.0, 1e-4);
}

// A stop by the progress object counts as success. The start holds -6 before -45, so the last
// check relies on the sorting being done after a stopped fit too.
TEST(FitSpectralModel, AStopAtTheFirstReportStillSucceedsWithSortedValues) {
    const int nb = 128;
    const double df = 1.0 / 256;
    const double truth[11] = {0.01, 100.0, -40.0, 0, 0, 0, 0, 1.0, -8.0, 0, 0};
    const std::vector<double> L = LogSpectrumOf(kNoiseG1T1, truth, nb, df);
    double values[11] = {0.02, 1.5, -6.0, 0, 0, 0, 0, 80.0, -45.0, 0, 0};
    StopAtOnce stop;
    ASSERT_EQ(FitSpectralModel(L.data(), nb, df, values, kNoiseG1T1, &stop), 1);
    ASSERT_FALSE(stop.reports.empty());
    EXPECT_EQ(stop.reports.front().first, 1);
    EXPECT_LE(values[2], values[8]);
}

TEST(FitSpectralModel, ImproperInputFailsAndKeepsTheStartValues) {
    // One residual for three parameters: the solver refuses the problem.
    const double L[1] = {0.5};
    // Here -6 is steeper than -4 but sits in the later slot: after a failure neither fitted
    // numbers nor the sorting may reach the array.
    double values[11] = {2, 3, -4, 0, 0, 0, 0, 5, -6, 0, 0};
    const std::vector<double> before(values, values + 11);
    EXPECT_EQ(FitSpectralModel(L, 1, 0.5, values, kNoiseG1T1, nullptr), -1);
    EXPECT_EQ(std::vector<double>(values, values + 11), before);
}

TEST(EstimateSpectralParameters, PadsToAPowerOfTwoAndPeaksAtTheSinusoidsBin) {
    std::vector<double> v(100);
    // A period of 8 samples is 1/8 cycle per sample. With 100 samples padded to 128 that falls
    // exactly on bin 128 / 8 = 16 of the bins 0 to 63.
    for (int i = 0; i < 100; ++i) v[i] = std::sin(2 * M_PI * i / 8.0);
    double values[11] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    double before[11];
    std::memcpy(before, values, sizeof values);
    // The entry 42 shows that an old model curve is cleared when just the spectrum is asked for.
    std::vector<double> spectrum, model = {42.0};
    ASSERT_EQ(EstimateSpectralParameters(v.data(), 100, 20, 0.05, kNoiseG1T1, values, 0.1,
                                         &spectrum, &model, 1, nullptr, nullptr),
              1);
    ASSERT_EQ(spectrum.size(), 64u);  // N = 128
    EXPECT_EQ(std::max_element(spectrum.begin(), spectrum.end()) - spectrum.begin(), 16);
    EXPECT_EQ(std::memcmp(values, before, sizeof values), 0);  // spectrum only
    EXPECT_TRUE(model.empty());
}

TEST(EstimateSpectralParameters, FitsAndHandsOutAModelCurveOfTheSameLength) {
    std::mt19937 random(3);
    std::normal_distribution<double> noise(0.0, 1.0);
    std::vector<double> v(200);
    double walk = 0.0;
    for (double& x : v) x = (walk += noise(random)) + 0.1 * noise(random);
    double values[11] = {};
    std::vector<double> spectrum, model;
    const int result = EstimateSpectralParameters(v.data(), 200, 20, 0.05, kNoiseG1T1, values, 0.1,
                                                  &spectrum, &model, 0, nullptr, nullptr);
    EXPECT_EQ(result, 1);
    ASSERT_EQ(spectrum.size(), 128u);
    ASSERT_EQ(model.size(), 128u);
    for (double y : model) EXPECT_TRUE(std::isfinite(y));
    EXPECT_LE(values[2], values[8]);
}

// Failure takes two forms: a single sample gives no spectrum at all, while the straight line still
// gives 64 / 2 = 32 bins and a model curve. Callers must therefore go by the result, not by the
// sizes. Both calls share values, so the check at the end covers both.
TEST(EstimateSpectralParameters, DegenerateProfilesFailCleanlyWithFiniteOutput) {
    double values[11] = {};
    std::vector<double> spectrum, model;
    const double one = 5.0;
    EXPECT_EQ(EstimateSpectralParameters(&one, 1, 20, 0.05, kNoiseG1T1, values, 0.1, &spectrum,
                                         &model, 0, nullptr, nullptr),
              -1);
    EXPECT_TRUE(spectrum.empty());

    std::vector<double> line(50);
    for (int i = 0; i < 50; ++i) line[i] = 3.0 + 0.5 * i;
    EXPECT_EQ(EstimateSpectralParameters(line.data(), 50, 20, 0.05, kNoiseG1T1, values, 0.1,
                                         &spectrum, &model, 0, nullptr, nullptr),
              -1);
    ASSERT_EQ(spectrum.size(), 32u);
    ASSERT_EQ(model.size(), 32u);
    for (int j = 0; j < 32; ++j) {
        EXPECT_TRUE(std::isfinite(spectrum[j])) << j;
        EXPECT_TRUE(std::isfinite(model[j])) << j;
    }
    for (double x : values) EXPECT_EQ(x, 0.0);  // no fit, model untouched
}

}  // namespace
}  // namespace tarvex
