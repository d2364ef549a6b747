/*
 * Checks the arithmetic behind the spectrum plot in two layers. Free functions that store bins,
 * evaluate a model curve, turn two clicks into a line and look up marks get small inputs with
 * results worked out by hand. A view core then computes whole spectra from documents built of
 * known sine waves, so the peak bin can be predicted. Stored curves are scaled by 1000 and run
 * from the highest frequency to the lowest, so index checks count back from the last entry. A
 * fitted model passes to documents created later, which is why the fixture resets the plot state
 * before each test.
 */
#include "views/plots/spectrum_view_math.h"

#include <cmath>
#include <cstring>

#include <gtest/gtest.h>

#include "model/containers/position_array.h"
#include "processing/spectral_estimate.h"
#include "profile_test_doc.h"

namespace tarvex {
namespace {

TEST(SpectrumBins, ScaledByAThousandAndReversedSoTheHighestFrequencyComesFirst) {
    std::vector<double> spectrum = {1.0, 2.0, 3.5}, model = {-1.0, 0.0, 0.25};
    EXPECT_EQ(StoreSpectrumBins(spectrum, model), 3);
    EXPECT_EQ(spectrum, (std::vector<double>{3500.0, 2000.0, 1000.0}));
    EXPECT_EQ(model, (std::vector<double>{250.0, 0.0, -1000.0}));
    // An empty model is accepted: the count returned is that of the spectrum, and the model stays
    // empty rather than being filled up to match.
    std::vector<double> none;
    EXPECT_EQ(StoreSpectrumBins(spectrum, none), 3);
    EXPECT_TRUE(none.empty());
}

TEST(SpectrumBins, ModelCurveCountsEveryStoredComponent) {
    TSpectralModel model;
    // Entry 0 is the constant noise level; amplitude and decay pairs follow at 1-2, 3-4 and so on.
    // This sets 0.5 + 10 exp(-20 f) + 2 exp(-3 f), with the second term in the fourth pair,
    // entries 7 and 8.
    const double values[11] = {0.5, 10, -20, 0, 0, 0, 0, 2, -3, 0, 0};
    std::memcpy(model.m_adValues, values, sizeof values);
    // Presence flags do not matter here: absent components count with what they hold.
    const std::vector<double> curve = SpectrumModelCurve(model, 16);
    ASSERT_EQ(curve.size(), 8u);
    for (int j = 0; j < 8; ++j) {
        const double f = j / 16.0;
        const double expected =
            1000 * std::log(0.5 + 10 * std::exp(-20 * f) + 2 * std::exp(-3 * f));
        // Frequency j/16 sits at entry 7 - j because the curve is stored in the same reversed
        // order as the spectrum.
        EXPECT_NEAR(curve[7 - j], expected, 1e-9) << j;
    }
    const SpectrumSlopes slopes = SlopesOf(model);
    EXPECT_EQ(slopes.noise, 0.5);
    EXPECT_EQ(slopes.amplitude[3], 2);
    EXPECT_EQ(slopes.decay[0], -20);
}

TEST(DefineSlope, TwoClicksGiveTheLineThroughThemInFrequencyAndLogValue) {
    // N = 64 over 0..0.5: the bin of the minimum is 32; bin i stands for 0.5 - (32 - i)/64.
    const SlopeLine line = SlopeFromClicks(8, 4000, 24, 1000, 64, 0.0, 0.5);
    // Bin 8 gives 0.5 - 24/64 = 0.125 and bin 24 gives 0.5 - 8/64 = 0.375. The clicked heights
    // 4000 and 1000 are logarithms times 1000, so the slope is -12 and the amplitude exp(5.5).
    ASSERT_TRUE(line.found);
    EXPECT_DOUBLE_EQ(line.f1, 0.125);
    EXPECT_DOUBLE_EQ(line.f2, 0.375);
    EXPECT_DOUBLE_EQ(line.slope, (1.0 - 4.0) / 0.25);
    EXPECT_DOUBLE_EQ(line.amplitude, std::exp(4.0 - line.slope * 0.125));
    // Two clicks on one bin have no frequency difference to divide by, so no line is found.
    EXPECT_FALSE(SlopeFromClicks(8, 4000, 8, 1000, 64, 0.0, 0.5).found);

    TSpectralModel model;
    for (int i = 0; i < 11; ++i) model.m_adValues[i] = i + 1;
    TSpectralModel before = model;
    // Only the pair at entries 7 and 8 may change; the loop compares the other nine with the copy
    // taken before.
    ApplySlope(model, kSlopeT1, line);
    for (int i = 0; i < 11; ++i) {
        if (i == 7)
            EXPECT_DOUBLE_EQ(model.m_adValues[i], line.amplitude);
        else if (i == 8)
            EXPECT_DOUBLE_EQ(model.m_adValues[i], line.slope);
        else
            EXPECT_EQ(model.m_adValues[i], before.m_adValues[i]) << i;
    }
    // Noise has no decay, so it takes one level: the mean of the clicked logarithms, (4.0 + 1.0) /
    // 2 = 2.5.
    ApplySlope(model, kSlopeNoise, line);
    EXPECT_DOUBLE_EQ(model.m_adValues[0], std::exp(2.5));
}

TEST(SpectrumMarks, TheFirstPositionWithTheMarkElseTheNearest) {
    TPositionArray positions;
    for (int mark : {10, 11, 12, 12, 15}) {
        TPosition p;
        p.m_nMark = mark;
        positions.Add(p);
    }
    // Limits may come in either order. Mark 14 is absent, so 15 at index 4 wins; within 0..1 the
    // nearest to 15 is 11. Mark 12 occurs twice and gives the earlier index. A range beyond the
    // five positions gives -1.
    struct Case {
        int lo, hi, mark, expected;
    } cases[] = {{0, 4, 12, 2}, {4, 0, 12, 2}, {0, 4, 14, 4},
                 {0, 1, 15, 1}, {0, 4, 3, 0},  {7, 9, 12, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(PositionWithMark(positions, c.lo, c.hi, c.mark), c.expected) << c.mark;
}

class ProfileSpectrum : public ::testing::Test {
protected:
    void SetUp() override {
        test::ResetPlotState();
        std::vector<double> wave;
        // A sine with a period of 8 readings on a slow ramp that reaches 0.99 at the last reading.
        for (int r = 0; r < 100; ++r)
            wave.push_back(1000.0 * (std::sin(2 * M_PI * r / 8.0) + 0.01 * r));
        doc_ = test::MakeProfileDoc({wave, wave});
        view_.m_bSpectrum = 1;
    }
    std::unique_ptr<SurveyDoc> doc_;
    ProfileViewCore view_;
};

TEST_F(ProfileSpectrum, SpectrumOnlyLeavesTheModelAndDrawsNoModelCurve) {
    doc_->m_SpectrumSettings.m_nSpectrumType = kSpectrumTimeOnly;
    const TSpectralModel before = doc_->m_SpectralModel;
    int from = 0, to = 0;
    view_.m_posFirst = doc_->m_posPlotFirst;
    view_.m_posSecond = doc_->m_posPlotSecond;
    ASSERT_TRUE(view_.SpectrumReadings(from, to));
    EXPECT_EQ(from, 0);
    EXPECT_EQ(to, 99);
    EXPECT_EQ(view_.ComputeSpectrum(*doc_, 0, from, to, nullptr), "");
    // The transform length is the next power of two above the 100 readings, and half of it, 64
    // bins, is kept.
    EXPECT_EQ(view_.m_nDft, 128);
    ASSERT_EQ(view_.m_pdSpectrum.size(), 64u);
    // Bin 16 (period 8) is entry 63 - 16 once the highest frequency comes first.
    EXPECT_EQ(std::max_element(view_.m_pdSpectrum.begin(), view_.m_pdSpectrum.end()) -
                  view_.m_pdSpectrum.begin(),
              47);
    EXPECT_TRUE(view_.m_pdModel.empty());
    EXPECT_EQ(
        std::memcmp(doc_->m_SpectralModel.m_adValues, before.m_adValues, sizeof before.m_adValues),
        0);
    view_.ComputeSpectrumModel(*doc_);  // all eleven values 0: nothing
    EXPECT_TRUE(view_.m_pdModel.empty());
}

TEST_F(ProfileSpectrum, AModelTypeFitsFromZeroAndHandsTheModelToTheNextDocument) {
    doc_->m_SpectrumSettings.m_nSpectrumType = kSpectrumTimeModel;
    doc_->m_SpectrumSettings.m_nLowFreqPoints = 5;
    doc_->m_SpectrumSettings.m_dTailLength = 20;
    // Fitting must start from zero: a leftover second amplitude would otherwise survive in a model
    // that only fills the first pair.
    doc_->m_SpectralModel.m_adValues[3] = 123.0;  // set by hand before: replaced by the fit
    EXPECT_EQ(view_.ComputeSpectrum(*doc_, 0, 0, 99, nullptr), "");
    ASSERT_EQ(view_.m_pdModel.size(), 64u);
    for (double v : view_.m_pdModel) EXPECT_TRUE(std::isfinite(v));
    EXPECT_EQ(doc_->m_SpectralModel.m_adValues[3], 0.0);
    EXPECT_NE(doc_->m_SpectralModel.m_adValues[1], 0.0);
    EXPECT_EQ(view_.m_Slopes.decay[0], doc_->m_SpectralModel.m_adValues[2]);
    // This document is built without reference to the fitted one, so equal values show that the
    // model travels through shared state.
    SurveyDoc next;
    EXPECT_EQ(std::memcmp(next.m_SpectralModel.m_adValues, doc_->m_SpectralModel.m_adValues,
                          sizeof next.m_SpectralModel.m_adValues),
              0);
}

TEST_F(ProfileSpectrum, TooFewReadingsOrATrackThatDoesNotAdvanceLeaveNoSpectrum) {
    // A single reading gives no spectrum and no message, unlike the distance case below, which
    // explains itself in the returned text.
    EXPECT_EQ(view_.ComputeSpectrum(*doc_, 0, 5, 5, nullptr), "");
    EXPECT_FALSE(view_.HasSpectrum());
    // Both channels hold the same wave, which doubles back on itself: no evenly advancing track.
    doc_->m_SpectrumSettings.m_nSpectrumType = kSpectrumDistanceModel;
    doc_->m_SpectrumSettings.m_nXChannel = 2;  // no such channel: all zero
    doc_->m_SpectrumSettings.m_nYChannel = 2;
    EXPECT_NE(view_.ComputeSpectrum(*doc_, 0, 0, 99, nullptr).find("do not advance"),
              std::string::npos);
    EXPECT_FALSE(view_.HasSpectrum());
}

TEST_F(ProfileSpectrum, DistanceSpectraResampleAlongTheTrack) {
    // The wave sampled at uneven steps along x: readings 0-49 one unit apart, 50-99 two units.
    // On a distance base the wave must be stretched back to its period in distance.
    std::vector<double> x, wave;
    double at = 0;
    for (int r = 0; r < 100; ++r) {
        x.push_back(1000.0 * at);
        // The period is 12 units of distance. Counted in readings it would be 12 in the first half
        // and 6 in the second, so without resampling the energy would split between two peaks.
        wave.push_back(1000.0 * std::sin(2 * M_PI * at / 12.0));
        at += r < 50 ? 1.0 : 2.0;
    }
    // Channel 0 is the wave, channel 1 the x coordinate and channel 2 a zero y, which makes the
    // track a straight line along x.
    doc_ = test::MakeProfileDoc({wave, x, std::vector<double>(100, 0.0)});
    doc_->m_SpectrumSettings.m_nXChannel = 1;
    doc_->m_SpectrumSettings.m_nYChannel = 2;
    doc_->m_SpectrumSettings.m_nSpectrumType = kSpectrumDistanceOnly;
    ASSERT_EQ(view_.ComputeSpectrum(*doc_, 0, 0, 99, nullptr), "");
    ASSERT_EQ(view_.m_pdSpectrum.size(), 64u);
    // 100 samples over 149 units: a 12-unit period is 12 / 1.505 samples, bin 128 / 8.06 = 16.
    const long peak = std::max_element(view_.m_pdSpectrum.begin(), view_.m_pdSpectrum.end()) -
                      view_.m_pdSpectrum.begin();
    EXPECT_NEAR(63 - peak, 16, 1);
    EXPECT_TRUE(view_.m_pdModel.empty());

    doc_->m_SpectrumSettings.m_nSpectrumType = kSpectrumDistanceModel;
    doc_->m_SpectrumSettings.m_nLowFreqPoints = 5;
    doc_->m_SpectrumSettings.m_dTailLength = 20;
    ASSERT_EQ(view_.ComputeSpectrum(*doc_, 0, 0, 99, nullptr), "");
    EXPECT_EQ(view_.m_pdModel.size(), 64u);
    EXPECT_NE(doc_->m_SpectralModel.m_adValues[1], 0.0);
}

}  // namespace
}  // namespace tarvex
