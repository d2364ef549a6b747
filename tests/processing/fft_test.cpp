/*
 * Checks the Fourier transforms and the filters built on them against results known by other
 * means: a directly summed transform, closed formulas and values worked by hand. The forward
 * transform uses the positive exponent and does not scale, and the inverse undoes it fully. The
 * transforms work in place on separate real and imaginary arrays whose length is a power of two;
 * FftPadded brings other lengths to that form. The filter tests then rely on these rules, and many
 * cases also check that refused input leaves the caller's data as it was.
 */
#include "processing/fft.h"

#include <cmath>
#include <complex>
#include <cstdlib>
#include <numbers>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "processing/spectral_filters.h"

namespace tarvex {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

std::vector<double> Series(int N, auto f) {
    std::vector<double> v(N);
    for (int n = 0; n < N; ++n) v[n] = f(n);
    return v;
}

// Independent reference: the defining sum with the positive exponent.
std::vector<std::complex<double>> NaiveDft(const std::vector<double>& re,
                                           const std::vector<double>& im) {
    const int N = static_cast<int>(re.size());
    std::vector<std::complex<double>> X(N);
    for (int k = 0; k < N; ++k) {
        std::complex<double> s = 0;
        for (int n = 0; n < N; ++n) {
            // The product is reduced modulo N in whole numbers, which keeps the angle below one
            // turn. For N = 4096 and n = k = 4095 the product 16769025 leaves 1, so the angle is
            // one small step and not 4094 turns plus that step, which would lose digits in the
            // reference.
            const double angle =
                kTwoPi * static_cast<double>((static_cast<long long>(n) * k) % N) / N;
            s += std::complex<double>(re[n], im[n]) * std::polar(1.0, angle);
        }
        X[k] = s;
    }
    return X;
}

TEST(Fft, SineAndCosineLandInTheirBinsWithThePositiveExponentSign) {
    std::vector<double> re = Series(16, [](int n) { return std::sin(kTwoPi * 3 * n / 16); });
    std::vector<double> im(16, 0.0);
    ASSERT_EQ(FftForward(re.data(), im.data(), 16), 1);
    for (int k = 0; k < 16; ++k) {
        EXPECT_NEAR(re[k], 0.0, 1e-12) << k;
        // With the positive exponent a sine of 3 cycles gives +N/2 = 8 in the imaginary part of
        // bin 3 and -8 in its mirror, bin 16 - 3 = 13. The opposite sign convention would swap the
        // two. A cosine cannot show this, as both its bins are +8.
        const double expected = k == 3 ? 8.0 : k == 13 ? -8.0 : 0.0;
        EXPECT_NEAR(im[k], expected, 1e-12) << k;
    }
    re = Series(16, [](int n) { return std::cos(kTwoPi * 3 * n / 16); });
    im.assign(16, 0.0);
    FftForward(re.data(), im.data(), 16);
    for (int k = 0; k < 16; ++k) {
        EXPECT_NEAR(re[k], (k == 3 || k == 13) ? 8.0 : 0.0, 1e-12) << k;
        EXPECT_NEAR(im[k], 0.0, 1e-12) << k;
    }
    re.assign(16, 2.5);
    im.assign(16, 0.0);
    FftForward(re.data(), im.data(), 16);
    // The plain sum 16 * 2.5, which shows that the forward transform does not divide by N.
    EXPECT_NEAR(re[0], 40.0, 1e-12);
    for (int k = 1; k < 16; ++k) EXPECT_NEAR(std::hypot(re[k], im[k]), 0.0, 1e-12);
}

TEST(Fft, MatchesTheNaiveTransformForEveryLengthAndRoundTrips) {
    std::mt19937 rng(40);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    for (int N = 1; N <= 4096; N *= 2) {
        std::vector<double> re(N), im(N);
        for (int i = 0; i < N; ++i) re[i] = u(rng), im[i] = u(rng);
        const std::vector<double> re0 = re, im0 = im;
        ASSERT_EQ(FftForward(re.data(), im.data(), N), 1);
        const auto X = NaiveDft(re0, im0);
        // Bins grow with N, so the tolerance is taken relative to the largest one. The round trip
        // below returns to the size of the input and can use a fixed limit.
        double scale = 0;
        for (const auto& x : X) scale = std::max(scale, std::abs(x));
        for (int k = 0; k < N; ++k) {
            ASSERT_NEAR(re[k], X[k].real(), 1e-9 * scale) << "N=" << N << " k=" << k;
            ASSERT_NEAR(im[k], X[k].imag(), 1e-9 * scale) << "N=" << N << " k=" << k;
        }
        ASSERT_EQ(FftInverse(re.data(), im.data(), N), 1);
        for (int i = 0; i < N; ++i) {
            ASSERT_NEAR(re[i], re0[i], 1e-12) << "N=" << N;
            ASSERT_NEAR(im[i], im0[i], 1e-12) << "N=" << N;
        }
    }
}

TEST(Fft, CachedTablesGiveBitIdenticalResults) {
    std::vector<double> re = Series(256, [](int n) { return std::sin(n * 0.37) + n % 5; });
    // Both copies are taken before the first transform, since it overwrites its input.
    std::vector<double> im(256, 0.0), re2 = re, im2 = im;
    FftForward(re.data(), im.data(), 256);
    FftPrepareTables(256);
    FftForward(re2.data(), im2.data(), 256);
    FftReleaseTables();
    // Compared with == and no tolerance: prepared tables may change the speed but not a single bit
    // of the result.
    EXPECT_EQ(re, re2);
    EXPECT_EQ(im, im2);
}

#ifdef NDEBUG
// Built only when NDEBUG is defined, the setting that also switches assert off. Both the 1-D and
// the 2-D form must return 0 before they write anything.
TEST(Fft, LengthThatIsNotAPowerOfTwoIsRefusedAndLeavesTheData) {
    std::vector<double> re{1, 2, 3}, im{0, 0, 0};
    EXPECT_EQ(FftForward(re.data(), im.data(), 3), 0);
    EXPECT_EQ(re, (std::vector<double>{1, 2, 3}));
    std::vector<double> re2(6, 1.0), im2(6, 0.0);
    EXPECT_EQ(Fft2D(re2.data(), im2.data(), 3, 2, 0), 0);
    EXPECT_EQ(re2, std::vector<double>(6, 1.0));
}
#endif

TEST(FftPowerSpectrum, SineAndTwoPointCases) {
    std::vector<double> re = Series(16, [](int n) { return std::sin(kTwoPi * 3 * n / 16); });
    std::vector<double> im(16, 0.0);
    // Returns N/2, the index of the last bin, so bins 0 to 8 are valid, nine in all. The power
    // replaces re, and the frequency k / (N * delta) replaces im.
    ASSERT_EQ(FftPowerSpectrum(re.data(), im.data(), 16, 1.0), 8);
    // Each of the sine's two bins holds (8 / 16)^2 = 0.25, and the one-sided spectrum adds them.
    // The first and last bins have no mirror and are not doubled: for 3 and -1 the powers are 1
    // and 4, which sum to the mean square (9 + 1) / 2 = 5.
    EXPECT_NEAR(re[3], 0.5, 1e-12);
    double total = 0;
    for (int k = 0; k <= 8; ++k) {
        total += re[k];
        EXPECT_DOUBLE_EQ(im[k], k / 16.0);
    }
    EXPECT_NEAR(total, 0.5, 1e-12);  // the mean square of the sine

    const double a = 3, b = -1, delta = 0.25;
    std::vector<double> r2{a, b}, i2{0, 0};
    ASSERT_EQ(FftPowerSpectrum(r2.data(), i2.data(), 2, delta), 1);
    EXPECT_NEAR(r2[0], std::pow((a + b) / 2, 2), 1e-12);
    EXPECT_NEAR(r2[1], std::pow((a - b) / 2, 2), 1e-12);
    EXPECT_EQ(i2[0], 0.0);
    EXPECT_DOUBLE_EQ(i2[1], 1 / (2 * delta));
}

TEST(FftPowerSpectrum, LengthsThatAreNoPowerOfTwoAndBadSpacingsFailWithTheDataUnchanged) {
    struct Case {
        int n;
        double delta;
    };
    for (const Case c : {Case{3, 1.0}, Case{6, 1.0}, Case{12, 1.0}, Case{0, 1.0}, Case{-4, 1.0},
                         Case{8, 0.0}, Case{8, -1.0}, Case{8, std::nan("")}}) {
        // The arrays hold 16 values whatever length is passed, so a write by a refused call would
        // show up in the comparison.
        const std::vector<double> data = Series(16, [](int n) { return 1.0 + n; });
        std::vector<double> re = data, im(16, 0.5);
        EXPECT_EQ(FftPowerSpectrum(re.data(), im.data(), c.n, c.delta), -1)
            << c.n << " " << c.delta;
        EXPECT_EQ(re, data) << c.n;
        EXPECT_EQ(im, std::vector<double>(16, 0.5)) << c.n;
    }
}

TEST(FftWindows, TableOfWindowValues) {
    struct Case {
        int kind;
        int i;
        double w;
    };
    // N = 8, M = 8: (M-1)/2 = 3.5, (M+1)/2 = 4.5.
    const Case cases[] = {
        {1, 0, 1 - 3.5 / 4.5},
        {1, 4, 1 - 0.5 / 4.5},
        {2, 0, 0.0},
        {2, 4, 1.0},
        {3, 0, 1 - std::pow(3.5 / 4.5, 2)},
        {4, 0, 0.08},
        {4, 2, 0.54},
        {5, 0, 0.42 - 0.5 + 0.08},
        {5, 4, 0.42 + 0.5 + 0.08},
        {0, 3, 1.0},
        {6, 3, 1.0},
    };
    for (const Case& c : cases) {
        std::vector<double> re(8, 2.0), im(8, -1.0);
        // Both arrays get the same weight, so 2 and -1 become 2w and -w. Kinds 1 and 3 are centred
        // on 3.5, between two samples, while 2 and 5 reach 1 at i = 4. Kinds 0 and 6 leave the
        // data as they are.
        FftApplyWindow(re.data(), im.data(), 8, c.kind);
        EXPECT_NEAR(re[c.i], 2.0 * c.w, 1e-12) << "kind " << c.kind << " i " << c.i;
        EXPECT_NEAR(im[c.i], -c.w, 1e-12) << "kind " << c.kind << " i " << c.i;
    }
}

TEST(Fft2D, MatchesRowThenColumnTransformsAndInverseRestores) {
    const int w = 8, h = 4;
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    std::vector<double> re(w * h), im(w * h);
    for (auto& v : re) v = u(rng);
    for (auto& v : im) v = u(rng);
    const auto re0 = re, im0 = im;
    ASSERT_EQ(Fft2D(re.data(), im.data(), w, h, 0), 1);
    // Direct 2-D sum for one bin with the same sign convention.
    for (int kr : {0, 1, 3}) {
        for (int kc : {0, 2, 5}) {
            std::complex<double> s = 0;
            for (int r = 0; r < h; ++r)
                for (int c = 0; c < w; ++c)
                    s += std::complex<double>(re0[r * w + c], im0[r * w + c]) *
                         std::polar(1.0, kTwoPi * (double(r * kr) / h + double(c * kc) / w));
            // Data and result are both stored row by row, so the bin for row frequency kr and
            // column frequency kc is at kr * w + kc and the result is not transposed.
            EXPECT_NEAR(re[kr * w + kc], s.real(), 1e-12);
            EXPECT_NEAR(im[kr * w + kc], s.imag(), 1e-12);
        }
    }
    ASSERT_EQ(Fft2D(re.data(), im.data(), w, h, 1), 1);
    for (int i = 0; i < w * h; ++i) {
        EXPECT_NEAR(re[i], re0[i], 1e-13);
        EXPECT_NEAR(im[i], im0[i], 1e-13);
    }
}

TEST(FftPadded, LengthTaperAndForwardTransform) {
    std::vector<double> data = Series(10, [](int n) { return double(n); });
    int N = 0;
    double *re = nullptr, *im = nullptr;
    ASSERT_EQ(FftPadded(data.data(), 10, &N, &re, &im, 0.2), 1);
    // 10 points with a pad of 0.2 ask for 12, and the next power of two is 16.
    EXPECT_EQ(N, 16);
    EXPECT_NEAR(re[0], 76.5, 1e-12);  // 45 + the taper 9 + 8.397 + 6.75 + 4.5 + 2.25 + 0.603
    EXPECT_NEAR(im[0], 0.0, 1e-12);
    // Undo the transform to see the tail the taper wrote.
    FftInverse(re, im, N);
    // Half a cosine leads from the last value, 9, towards the first, 0, in steps of 30 degrees: 9
    // * (1 + cos 30) / 2 = 8.397. The first value would be reached at index 16, where the periodic
    // data start again, so there is no jump at the seam.
    const double tail[] = {9, 8.397114317, 6.75, 4.5, 2.25, 0.602885683};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(re[10 + i], tail[i], 1e-9) << i;
    for (int i = 0; i < 10; ++i) EXPECT_NEAR(re[i], i, 1e-12);
    // The arrays come from FftPadded but belong to the caller, who must release them with free.
    std::free(re);
    std::free(im);

    struct Case {
        int n;
        double pad;
        int N;
    };
    const Case lengths[] = {{8, 0.0, 8},
                            {1, 0.0, 2},
                            {1, 5.0, 8},
                            {10, 0.2, 16},
                            {100, 0.2, 128},
                            {17, 0.0, 32},
                            // A negative pad never shrinks the transform below the data.
                            {10, -0.9, 16},
                            {9, -0.5, 16},
                            {0, 0.2, 0}};
    for (const Case& c : lengths)
        EXPECT_EQ(FftPaddedLength(c.n, c.pad), c.N) << c.n << " " << c.pad;
}

TEST(FftPadded, NoDataAllocatesNothingAndRepeatedCallsAgreeOnTheLength) {
    int N = -7;
    double *re = nullptr, *im = nullptr;
    EXPECT_EQ(FftPadded(nullptr, 0, &N, &re, &im, 0.2), 0);
    EXPECT_EQ(N, -7);
    EXPECT_EQ(re, nullptr);

    // A negative pad used to leave N below n and the copy then ran past the arrays.
    std::vector<double> data(9, 1.0);
    ASSERT_EQ(FftPadded(data.data(), 9, &N, &re, &im, -0.5), 1);
    EXPECT_EQ(N, 16);
    // Nine ones and a tail of seven more: the taper runs between the end values, both 1 here, and
    // not down to zero.
    EXPECT_NEAR(re[0], 16.0, 1e-12);
    std::free(re);
    std::free(im);

    int N1 = 0, N2 = 0;
    double *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr;
    std::vector<double> p(300, 2.0), q(300, -1.0);
    // The length depends only on n and the pad, 300 * 1.37 = 411 and so 512, never on the values.
    // Spectra of two series of equal length can therefore be combined bin by bin.
    ASSERT_EQ(FftPadded(p.data(), 300, &N1, &a, &b, 0.37), 1);
    ASSERT_EQ(FftPadded(q.data(), 300, &N2, &c, &d, 0.37), 1);
    EXPECT_EQ(N1, N2);
    for (double* x : {a, b, c, d}) std::free(x);
}

TEST(FftUpwardContinue, MatchesTheAnalyticFieldOfALineSource) {
    // 10/(x^2+100) continued up by 5 is 15/(x^2+225).
    const int n = 512;
    std::vector<double> g(n);
    for (int i = 0; i < n; ++i) {
        // Puts the peak in the middle. At the ends the field has fallen to about 10 / 65636 =
        // 0.00015, so what the padding adds there hardly disturbs the result.
        const double x = i - 256;
        g[i] = 10.0 / (x * x + 100.0);
    }
    char text[64] = "";
    ASSERT_EQ(UpwardContinue(g.data(), n, 1.0, 5.0, text), 1);
    double worst = 0;
    for (int i = 0; i < n; ++i) {
        const double x = i - 256;
        worst = std::max(worst, std::fabs(g[i] - 15.0 / (x * x + 225.0)));
    }
    EXPECT_LT(worst, 1e-4);
    EXPECT_STREQ(text, "");
}

TEST(FftUpwardContinue, ConstantsAndNonPositiveHeightsAreUnchanged) {
    std::vector<double> flat(100, 48000.5);
    ASSERT_EQ(UpwardContinue(flat.data(), 100, 0.5, 10.0, nullptr), 1);
    for (double v : flat) EXPECT_NEAR(v, 48000.5, 1e-9);

    std::vector<double> data = Series(50, [](int n) { return std::sin(n * 0.3); });
    const auto before = data;
    // A height of zero or less is not an error: the call returns 1 and the data stay identical to
    // the bit.
    EXPECT_EQ(UpwardContinue(data.data(), 50, 1.0, 0.0, nullptr), 1);
    EXPECT_EQ(UpwardContinue(data.data(), 50, 1.0, -3.0, nullptr), 1);
    EXPECT_EQ(data, before);

    char text[64] = "";
    EXPECT_EQ(UpwardContinue(data.data(), 0, 1.0, 2.0, text), -1);
    EXPECT_STREQ(text, "Can not upward continue");
    // Emptied so that the next check sees the message of its own call and not the one left from
    // above.
    text[0] = 0;
    EXPECT_EQ(UpwardContinue(data.data(), 50, -1.0, 2.0, text), -1);
    EXPECT_STREQ(text, "Can not upward continue");
    EXPECT_EQ(data, before);
}

TEST(FftBandPass, WeightEdgeRules) {
    struct Case {
        double f, b, c, d, e, weight;
    };
    // The weight rises from 0 at b to 1 at c and falls from 1 at d to 0 at e. At f = 0.35 it is
    // (0.4 - 0.35) / (0.4 - 0.3) = 0.5.
    const Case cases[] = {
        {0.10, 0.1, 0.2, 0, 0, 0.0},  // at the low stop
        {0.15, 0.1, 0.2, 0, 0, 0.5},  // half way up the ramp
        {0.20, 0.1, 0.2, 0, 0, 1.0},  // at the low pass edge
        {0.05, 0.1, 0.2, 0.3, 0.4, 0.0},
        {0.25, 0.1, 0.2, 0.3, 0.4, 1.0},
        {0.35, 0.1, 0.2, 0.3, 0.4, 0.5},
        {0.45, 0.1, 0.2, 0.3, 0.4, 0.0},
        {0.00, 0.0, 0.2, 0.3, 0.4, 0.0},  // b = 0: the ramp starts at f = 0
        {0.10, 0.0, 0.2, 0.3, 0.4, 0.5},
        {0.90, 0.1, 0.2, 0.3, 0.0, 1.0},  // e <= 0: no high ramp
        {0.30, 0.0, 0.0, 0.0, 0.0, 1.0},  // no edges: everything passes
        // Equal stop and pass edges are a sharp cut, not 0/0.
        {0.20, 0.2, 0.2, 0.0, 0.0, 1.0},
        {0.19, 0.2, 0.2, 0.0, 0.0, 0.0},
        {0.30, 0.0, 0.0, 0.3, 0.3, 1.0},
        {0.31, 0.0, 0.0, 0.3, 0.3, 0.0},
    };
    for (const Case& c : cases) {
        double re = 0, im = 0;
        EXPECT_EQ(BandPassWeight(c.f, 2.0, -4.0, c.b, c.c, c.d, c.e, &re, &im), 0);
        EXPECT_NEAR(re, 2.0 * c.weight, 1e-12) << c.f << " " << c.b << " " << c.c;
        EXPECT_NEAR(im, -4.0 * c.weight, 1e-12) << c.f << " " << c.b << " " << c.c;
    }
    double keep = 9;
    EXPECT_EQ(BandPassWeight(0.1, 1, 1, 0, 0, 0, 0, &keep, nullptr), 0);
    // When one output pointer is null the other is not written either.
    EXPECT_EQ(keep, 9);
}

TEST(FftBandPass, FilterKeepsTheBandAndRemovesTheRest) {
    const int n = 256;
    // Period 32 samples (kept) plus period 4 (removed) plus a mean.
    std::vector<double> data = Series(n, [](int i) {
        return 5.0 + std::sin(kTwoPi * i / 32.0) + 0.5 * std::sin(kTwoPi * i / 4.0);
    });
    // The edges are periods in samples, so 8 and 6 pass frequencies up to 1/8 and stop those above
    // 1/6. Period 32 lies in the band and period 4 does not, and with the low edges unset the mean
    // stays. Both periods divide 256 and there is no padding, so each sine fills whole bins and
    // the match can be near exact.
    ASSERT_EQ(BandPassFilter(data.data(), n, 0, 0, 8, 6, 0.0), 0);
    for (int i = 0; i < n; ++i) ASSERT_NEAR(data[i], 5.0 + std::sin(kTwoPi * i / 32.0), 1e-9) << i;

    // All edges unset: the data come back as they were; equal edges give no NaN.
    std::vector<double> same = Series(100, [](int i) { return std::cos(i * 0.21) * i; });
    const auto before = same;
    BandPassFilter(same.data(), 100, 0, 0, 0, 0, 0.2);
    for (int i = 0; i < 100; ++i) EXPECT_NEAR(same[i], before[i], 1e-9);
    BandPassFilter(same.data(), 100, 20, 20, 5, 5, 0.2);
    for (double v : same) EXPECT_TRUE(std::isfinite(v));
}

TEST(FftMeanAndStdDev, PopulationFormAndEmptyInput) {
    const double v[] = {2, 4, 4, 4, 5, 5, 7, 9};
    double mean = 0;
    // The squared deviations from 5 sum to 32, and 32 / 8 = 4 gives 2. Dividing by n - 1 would
    // give about 2.14.
    EXPECT_DOUBLE_EQ(MeanAndStdDev(v, 8, &mean), 2.0);
    EXPECT_DOUBLE_EQ(mean, 5.0);
    EXPECT_DOUBLE_EQ(MeanAndStdDev(v, 1, nullptr), 0.0);
    mean = 3;
    EXPECT_EQ(MeanAndStdDev(v, 0, &mean), 0.0);
    EXPECT_EQ(mean, 0.0);
}

}  // namespace
}  // namespace tarvex
