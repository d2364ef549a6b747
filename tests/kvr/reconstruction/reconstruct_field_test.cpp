// The field reconstruction of a whole survey: a synthetic gradiometer survey made by the
// simulation, stored as a KVR database, opened and reconstructed line by line.
#include "kvr/reconstruction/reconstruct_field.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <sstream>

#include <gtest/gtest.h>

#include "kvr/simulation/kvr_simulation_run.h"
#include "kvr/surfer_to_kvr/columns_to_kvr.h"
#include "model/containers/reading_array.h"
#include "model/document/survey_doc.h"
#include "model/grid/grid.h"
#include "model/grid/line_array.h"
#include "model/view_state/plot_state.h"
#include "settings/settings.h"
#include "support/detrended_rms.h"
#include "support/importer_fixture.h"
#include "support/scoped_tz.h"
#include "support/towed_survey.h"

namespace tarvex::test {
namespace {

// Channels count from 0. The simulation stores its own variation in channel 15, so channel 12
// holds what the reconstruction wrote and not the input it is meant to recover.
constexpr int kMaster = 9, kReconstructed = 11, kVariation = 12, kTrueMaster = 14;

class FieldReconstruction : public ::testing::Test, protected KvrImporterFixture {
protected:
    // A 2000 s survey at 5 m/s and 1 Hz, the slave 200 m ahead: 40 samples of lag.
    std::unique_ptr<SurveyDoc> SimulatedSurvey() {
        // The result is null when the database could not be loaded, so a test has to check it
        // before use. The simulation's own failure is only noted here and does not end the
        // function.
        Settings s;
        PrepareTowedSurvey(tmp, s, "sim.kvr");
        EXPECT_EQ(1, RunKvrSimulation(s.kvr, SimulationWindow{})) << messages.last();
        std::unique_ptr<SurveyDoc> doc = LoadKvr(tmp / "sim.kvr");
        if (doc) {
            doc->m_KvrReconstruction.m_dLag = 200.0;
            // The automatic spectra are switched off so that the work rests on the fixed model
            // below, which has the same numbers as the model of the single-line tests.
            doc->m_KvrReconstruction.m_bAutoSpectra = 0;
            const double model[kSpectralValues] = {0.01, 3000.0, -40.0, 0, 0, 0,
                                                   0,    300.0,  -10.0, 0, 0};
            for (int i = 0; i < kSpectralValues; ++i) doc->m_SpectralModel.m_adValues[i] = model[i];
        }
        return doc;
    }
    // Both ends are included, so two channels read over the same range have equal lengths and can
    // be compared value by value.
    static std::vector<double> Channel(SurveyDoc& doc, int c, int from, int to) {
        std::vector<double> v;
        for (int r = from; r <= to; ++r) v.push_back(doc.m_pReadingArray->GetValue(r, c));
        return v;
    }

    // Times pass through text on their way into the database, so the zone is fixed to keep the run
    // independent of the machine's own.
    ScopedTz utc{"UTC"};
    SilentProgress progress;
};

TEST_F(FieldReconstruction, TheReconstructedFieldFollowsTheGeologyNotTheVariation) {
    std::unique_ptr<SurveyDoc> doc = SimulatedSurvey();
    ASSERT_NE(doc, nullptr);
    // Twenty channels are switched on first, so the later check that just two of the first 16 are
    // shown proves that the others were switched off.
    for (int i = 0; i < 20; ++i) PlotState().SetShown(i, 1);
    ASSERT_TRUE(ReconstructField(*doc, {0}, progress)) << messages.last();
    EXPECT_TRUE(messages.texts().empty()) << messages.last();
    EXPECT_EQ("KVR reconstruction", progress.title());
    EXPECT_EQ(1, progress.upper());
    EXPECT_TRUE(doc->IsModified());

    TReadingArray& readings = *doc->m_pReadingArray;
    const int last = readings.GetLastIndex();
    // The reconstructed field has to be the master less the variation at each reading, the ends
    // included, where the estimate itself is not judged.
    for (int r = 0; r <= last; ++r)
        ASSERT_NEAR(readings.GetValue(r, kMaster) - readings.GetValue(r, kVariation),
                    readings.GetValue(r, kReconstructed), 1e-6)
            << r;

    // Away from the line's ends (and the lag the filter cannot see past).
    const int from = 200, to = last - 200;
    const auto truth = Channel(*doc, kTrueMaster, from, to);
    const double reconstructed = DetrendedRms(Channel(*doc, kReconstructed, from, to), truth);
    const double master = DetrendedRms(Channel(*doc, kMaster, from, to), truth);
    // This guards the next check: if the master hardly differed from the truth, a small error
    // after reconstruction would prove nothing. Values are stored in thousandths, so the bound is
    // 5 field units.
    EXPECT_GT(master, 5000.0);  // the variation, in thousandths
    EXPECT_LT(reconstructed, 0.1 * master) << reconstructed << " against " << master;

    // The window that opens shows master and reconstructed field over the whole survey.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(i == kMaster || i == kReconstructed ? 1 : 0, PlotState().Shown(i)) << i;
    EXPECT_EQ(1, PlotState().bPlotWholeGrid);
    TLineArray& lines = *doc->m_pGrid->GetLines();
    EXPECT_EQ(lines.GetFirstIndex(doc->m_pGrid->GetFirstLine()),
              static_cast<int>(doc->m_posPlotFirst.m_nReadingIndex));
}

TEST_F(FieldReconstruction, PositionBasedFillsTheLineStartWithTheNearestResult) {
    std::unique_ptr<SurveyDoc> doc = SimulatedSurvey();
    ASSERT_NE(doc, nullptr);
    // Type 2 selects the distance base, which loses the lag and two samples more: 200 m at 5 m a
    // record is 40, plus 2.
    doc->m_KvrReconstruction.m_nType = 2;
    ASSERT_TRUE(ReconstructField(*doc, {0}, progress)) << messages.last();
    // The latest records (the first readings: the survey is held newest first) lie beyond
    // what the filter sees; 40 + 2 of them take the variation of the one before them.
    TReadingArray& readings = *doc->m_pReadingArray;
    // Reading 42 is the first with a result of its own, and readings 0 to 41 repeat it. Reading 43
    // has to differ, or the fill would have run on into real results.
    const double nearest = readings.GetValue(42, kVariation);
    for (int r = 0; r < 42; ++r) EXPECT_EQ(nearest, readings.GetValue(r, kVariation)) << r;
    EXPECT_NE(nearest, readings.GetValue(43, kVariation));
}

TEST_F(FieldReconstruction, AFailingLineStopsTheWorkAndTheLinesBeforeKeepTheirResults) {
    // Line 1 long enough for a 20 m lag, line 2 too short for it.
    std::ostringstream text;
    text << "LINE X Y MASTER SLAVE TIME\r\n";
    int second = 0;
    const auto add = [&](int line, int count) {
        for (int i = 0; i < count; ++i, ++second) {
            char row[128];
            std::snprintf(row, sizeof row, "%d 500000 %d %.3f %.3f 10:%02d:%02d\r\n", line,
                          4500000 + i, TowedGeology(i * 40.0), TowedGeology(i * 40.0 + 20.0),
                          second / 60, second % 60);
            text << row;
        }
    };
    add(1, 300);
    add(2, 15);
    const std::string in = tmp.Write("lines.dat", text.str()).string();
    const std::string out = (tmp / "lines.kvr").string();
    // One entry for each column of the text, in its order. Fields count from 1, so MASTER goes to
    // field 10, which is channel 9, and SLAVE to field 9.
    const int mapping[] = {0, 2, 3, 10, 9, 4};
    std::string message;
    ASSERT_EQ(0, kvr::ConvertColumnsToKvr(in, out, mapping, 6, 0, message)) << message;
    std::unique_ptr<SurveyDoc> doc = LoadKvr(out);
    ASSERT_NE(doc, nullptr);
    doc->m_KvrReconstruction.m_dLag = 20.0;
    doc->m_KvrReconstruction.m_bAutoSpectra = 0;
    doc->m_SpectralModel.m_adValues[1] = 100.0;
    doc->m_SpectralModel.m_adValues[7] = 10.0;
    doc->m_SpectralModel.m_adValues[0] = 0.1;
    // The -1 marks readings that no line has written to, so the loop at the end can tell the
    // processed line from the refused one.
    for (int r = 0; r <= doc->m_pReadingArray->GetLastIndex(); ++r)
        doc->m_pReadingArray->SetValue(r, kVariation, -1.0);

    // The call still returns true after a line has failed; the failure shows in the message and in
    // the untouched readings.
    ASSERT_TRUE(ReconstructField(*doc, {1, 2}, progress));
    EXPECT_EQ((std::vector<std::string>{
                  "Line 2 can not be reconstructed. The line is not longer than the master - "
                  "slave lag: fewer than two samples are left."}),
              messages.texts());
    TLineArray& lines = *doc->m_pGrid->GetLines();
    for (int line = doc->m_pGrid->GetFirstLine(); line <= doc->m_pGrid->GetLastLine(); ++line) {
        // The line's position in the array and its number are different things, so the processed
        // line is found by its number.
        const bool processed = lines.GetLineNumber(line) == 1;
        for (int r = lines.GetFirstIndex(line); r <= lines.GetLastIndex(line); ++r)
            EXPECT_EQ(processed, doc->m_pReadingArray->GetValue(r, kVariation) != -1.0) << r;
    }
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(FieldReconstruction, ChannelsOutsideTheSurveyAreRefused) {
    std::unique_ptr<SurveyDoc> doc = SimulatedSurvey();
    ASSERT_NE(doc, nullptr);
    // Channel 400 does not exist here. The refusal must come before anything is written, which is
    // why the document has to remain unmodified; unlike a failing line, it returns false.
    doc->m_KvrReconstruction.m_nVariation = 400;
    EXPECT_FALSE(ReconstructField(*doc, {0}, progress));
    EXPECT_EQ("The channels chosen for the reconstruction are not all in this survey.",
              messages.last());
    EXPECT_FALSE(doc->IsModified());
}

}  // namespace
}  // namespace tarvex::test
