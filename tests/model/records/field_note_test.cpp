/*
 * Checks how a field note stores an electrode geometry and gives it back, along with the geometric
 * factor and the note's text. SetGeometry turns the entered lengths into stored ones according to
 * its mode and k, and ComputeElectrodePositions works from the stored ones with its own m and k,
 * so the result matches the input only for some pairs. Both draw on the receiver body length R in
 * the global settings, which the fixture resets around each of its tests.
 */
#include "model/records/field_note.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "model/records/geometric_factor.h"
#include "settings/model_settings.h"
#include "settings/settings.h"

namespace tarvex {
namespace {

class FieldNoteGeometry : public ::testing::Test {
protected:
    void SetUp() override { ResetSettings(); }  // receiver body length 0.6 m
    void TearDown() override { ResetSettings(); }
};

struct Lengths {
    double f, p, s, c;
};

// K may stay null when the caller wants no geometric factor.
Lengths Compute(const TFieldNote& note, int m, int k, double* K = nullptr) {
    Lengths out{};
    note.ComputeElectrodePositions(&out.f, &out.p, &out.s, &out.c, m, k, K);
    return out;
}

TEST_F(FieldNoteGeometry, ModeZeroGivesTheStoredLengthsBack) {
    TFieldNote note;
    EXPECT_EQ(note.SetGeometry(1.25, 2.5, 3.75, 5.0, 0, 0), 0);
    double K = 0;
    Lengths out = Compute(note, 0, 0, &K);
    EXPECT_EQ(out.f, 1.25);
    EXPECT_EQ(out.p, 2.5);
    EXPECT_EQ(out.s, 3.75);
    EXPECT_EQ(out.c, 5.0);
    EXPECT_DOUBLE_EQ(K, GeometricFactor(2.5, 3.75, 5.0));
}

TEST_F(FieldNoteGeometry, ReceiverModesAgainstHandWorkedValues) {
    // R = 0.6, so with P = 2: H = (P + R) / 2 = 1.3.
    TFieldNote note;
    EXPECT_EQ(note.SetGeometry(10, 2, 3, 1, 1, 0), 0);
    EXPECT_DOUBLE_EQ(note.GetF(), 9.0);  // f - p/2
    EXPECT_DOUBLE_EQ(note.GetS(), 3.0);
    // Storing took off P/2 = 1 but reading back adds H = 1.3, so f comes out as 10.3, not the 10
    // that went in.
    Lengths out = Compute(note, 1, 0);
    EXPECT_DOUBLE_EQ(out.f, 9.0 + 1.3);
    EXPECT_DOUBLE_EQ(out.s, 3.0);

    EXPECT_EQ(note.SetGeometry(10, 2, 3, 1, 1, 1), 0);
    EXPECT_DOUBLE_EQ(note.GetF(), 9.7);  // f - R/2
    EXPECT_DOUBLE_EQ(note.GetS(), 2.0);  // s - p/2
    double K = 0;
    out = Compute(note, 1, 1, &K);
    EXPECT_DOUBLE_EQ(out.f, 9.7 + 0.15);  // F + R/4
    EXPECT_DOUBLE_EQ(out.s, 3.0);         // S + P/2
    // K is not taken over the returned s of 3.0 but over S + H = 2.0 + 1.3 = 3.3.
    EXPECT_DOUBLE_EQ(K, GeometricFactor(2, 2.0 + 1.3, 1));

    // m = 3, k = 2: f = F + (m-k-3) H + k R/4, s = S + k P/2, K over S + k H.
    note.SetGeometry(10, 2, 3, 1, 0, 0);
    // The factor m - k - 3 is -2, so f = 10 - 2.6 + 0.3 = 7.7; s is 3 + 2 = 5, while K uses 3 +
    // 2.6 = 5.6.
    out = Compute(note, 3, 2, &K);
    EXPECT_DOUBLE_EQ(out.f, 10 - 2 * 1.3 + 0.3);
    EXPECT_DOUBLE_EQ(out.s, 5.0);
    EXPECT_DOUBLE_EQ(out.p, 2.0);
    EXPECT_DOUBLE_EQ(out.c, 1.0);
    EXPECT_DOUBLE_EQ(K, GeometricFactor(2, 3 + 2 * 1.3, 1));
}

TEST_F(FieldNoteGeometry, UnknownModesStoreNothingAndSayWhy) {
    TFieldNote note;
    note.SetGeometry(1, 2, 3, 4, 0, 0);
    EXPECT_EQ(note.SetGeometry(9, 9, 9, 9, 3, 0), 2);  // mode - 1
    EXPECT_EQ(note.SetGeometry(9, 9, 9, 9, 1, 4), 3);  // k - 1
    EXPECT_EQ(note.GetF(), 1.0);
    EXPECT_EQ(note.GetC(), 4.0);
}

TEST_F(FieldNoteGeometry, TheReceiverBodyLengthComesFromTheSettings) {
    AppModelSettings().m_dReceiverBodyLength = 1.0;
    TFieldNote note;
    note.SetGeometry(10, 2, 3, 1, 1, 1);
    EXPECT_DOUBLE_EQ(note.GetF(), 9.5);
    double f, p, s, c;
    // H is now (2 + 1) / 2 = 1.5, and m = 1 with k = 0 adds it once to the f passed in.
    ElectrodePositionsFromGeometry(&f, &p, &s, &c, 10, 2, 3, 1, 1, 0);
    EXPECT_DOUBLE_EQ(f, 10 + 1.5);
}

TEST(GeometricFactor, MatchesTheClosedFormAndRefusesShortArrays) {
    // a = b = c = 1 gives e = 4.
    const double e = 4;
    const double expected =
        3.14159265358979 /
        std::log(std::pow(8.0 / 9.0, 2) * std::pow(16.0 / 15.0, 8) * std::pow(24.0 / 25.0, 6));
    EXPECT_DOUBLE_EQ(GeometricFactor(1, 1, 1), expected);
    EXPECT_EQ(e, (0.5 + 1 + 0.5) * 2 / 1);
    // e is (p / 2 + s + c / 2) * 2 / c, so p = s = 0 gives 1, and p = c with s = 0 gives 2.
    EXPECT_TRUE(std::isnan(GeometricFactor(0, 0, 1)));  // e = 1
    EXPECT_TRUE(std::isnan(GeometricFactor(1, 0, 1)));  // e = 2
    EXPECT_TRUE(std::isnan(GeometricFactor(1, 1, 0)));  // no dipole
    EXPECT_DOUBLE_EQ(ResvGeometricFactor(1, 1, 1), expected);
}

TEST(FieldNote, TextIsCutToItsFieldAndCopiedWholeWithTheRecord) {
    TFieldNote note(3, 100.0, 4, 5, TPause::kNoteTag);
    EXPECT_EQ(note.GetLineIndex(), -1);
    note.SetText(std::string(300, 'x').c_str());
    EXPECT_EQ(note.GetText().size(), 201u);
    note.SetText("fence post");
    TFieldNote copy = note;
    char out[TFieldNote::kTextSize];
    EXPECT_EQ(copy.GetText(out), 0);
    EXPECT_STREQ(out, "fence post");
    EXPECT_EQ(copy.GetKind(), 33);
}

}  // namespace
}  // namespace tarvex
