// The T-450 load selection's proposal, control states and result.
#include "instruments/t450/t450_load_selection.h"

#include <gtest/gtest.h>

#include "instruments/t450/t450_detection.h"
#include "settings/instrument_file_settings.h"
#include "support/fresh_app_state.h"

namespace tarvex {
namespace {

// Checks how a detected T-450 file becomes a load choice, first on the selection object alone and
// then through the dialog hook. ApplyDetection turns the detected mode, GPS status and gradiometer
// flag into a load index, a simple-survey flag and two texts, with -1 standing for mixed.
// UpdateControls then derives which controls are enabled, so it has to run again after each change
// of the fields. AskT450LoadSelection joins these steps and carries the answer into the returned
// detection and the settings.
TEST(T450LoadSelection, TheProposalFollowsModeGpsAndGradiometer) {
    struct Case {
        int mode, gps, gradiometer;
        int index, simple;
        const char *modeText, *gpsText;
    };
    const Case cases[] = {
        {1, 0, 0, 5, 0, "BASE STATION", "GPS OFF"},
        {1, 1, 0, 4, 0, "BASE STATION", "GPS ON"},
        {0, 1, 0, 0, 0, "SURVEY", "GPS ON"},
        {0, 1, 1, 6, 0, "GRADIOMETER SURVEY", "GPS ON"},
        {0, 0, 1, 9, 1, "GRADIOMETER SURVEY", "GPS OFF"},
        {-1, -1, 0, 3, 1, "Survey and Base station MIXED", "GPS MIXED"},
    };
    for (const Case& c : cases) {
        T450LoadSelection s;
        s.m_nDetectedMode = c.mode;
        s.m_nGpsStatus = c.gps;
        s.m_bGradiometer = c.gradiometer;
        s.ApplyDetection();
        EXPECT_EQ(s.m_bAutomatic, 1);
        EXPECT_EQ(s.m_nLoadIndex, c.index) << c.modeText;
        EXPECT_EQ(s.m_bSimpleSurvey, c.simple) << c.modeText;
        EXPECT_EQ(s.m_strModeText, c.modeText);
        EXPECT_EQ(s.m_strGpsText, c.gpsText);
    }
}

TEST(T450LoadSelection, ControlStatesFollowTheAutomaticSwitchAndTheWay) {
    T450LoadSelection s;
    s.m_nDetectedMode = 1;
    s.m_nGpsStatus = 0;
    s.ApplyDetection();
    s.UpdateControls();
    EXPECT_EQ(s.m_nLoadIndex, 5);
    EXPECT_FALSE(s.m_bIndexEnabled);
    EXPECT_FALSE(s.m_bSimpleEnabled);
    EXPECT_FALSE(s.m_bSeparationEnabled);

    s.m_bAutomatic = 0;
    s.m_nLoadIndex = 8;
    s.UpdateControls();
    EXPECT_TRUE(s.m_bIndexEnabled);
    EXPECT_TRUE(s.m_bSimpleEnabled);
    // The base station proposal left this flag at 0, so the 1 must come from UpdateControls seeing
    // index 8; index 1 below clears it again.
    EXPECT_EQ(s.m_bSimpleSurvey, 1);
    EXPECT_TRUE(s.m_bSeparationEnabled);

    s.m_nLoadIndex = 1;
    s.UpdateControls();
    EXPECT_FALSE(s.m_bSimpleEnabled);
    EXPECT_EQ(s.m_bSimpleSurvey, 0);
    EXPECT_FALSE(s.m_bSeparationEnabled);

    // Automatic on for a gradiometer proposal: the separation follows the way.
    s.m_bAutomatic = 1;
    s.m_bGradiometer = 1;
    s.m_nLoadIndex = 6;
    s.UpdateControls();
    EXPECT_FALSE(s.m_bIndexEnabled);
    EXPECT_TRUE(s.m_bSeparationEnabled);
}

TEST(T450LoadSelection, AnAnswerCarriesTheWayTheGradiometerFlagAndTheSeparation) {
    test::FreshAppState fresh;
    AppInstrumentFileSettings().m_dGradSeparation = 1.5;
    T450Detection detected;
    detected.mode = 0;
    detected.gps = 1;
    double shownSeparation = 0;
    // The hook outlives this statement and captures a local by reference, so it must be replaced
    // before the test returns.
    T450LoadDialog() = [&shownSeparation](T450LoadSelection& s) {
        shownSeparation = s.m_dSeparation;
        s.m_nLoadIndex = 7;  // chosen by hand
        s.m_dSeparation = -0.5;
        s.Ok();
        return true;
    };
    T450Detection chosen = AskT450LoadSelection(detected, "v1");
    // The local started at 0, so 1.5 proves both that the dialog ran and that it was prefilled
    // from the settings.
    EXPECT_EQ(shownSeparation, 1.5);
    EXPECT_EQ(chosen.variant, 7);
    EXPECT_EQ(chosen.gradiometer, 1);
    EXPECT_EQ(AppInstrumentFileSettings().m_dGradSeparation, -0.5);

    T450LoadDialog() = [](T450LoadSelection&) { return false; };
    // A dialog that returns false yields variant 10, and the separation stored by the earlier
    // answer stays.
    EXPECT_EQ(AskT450LoadSelection(detected, "v1").variant, 10);
    EXPECT_EQ(AppInstrumentFileSettings().m_dGradSeparation, -0.5);

    T450LoadDialog() = nullptr;  // nobody to ask: the proposal stands
    // Mode 0 with GPS 1 proposes index 0, as in the first test's table.
    EXPECT_EQ(AskT450LoadSelection(detected, "v1").variant, 0);
}

}  // namespace
}  // namespace tarvex
