// The Filter menu on the document: its question, snapshots and enable rules.
#include "doc_fixture.h"
#include "model/containers/field_note_array.h"
#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/containers/sensor_array.h"
#include "processing/filters/despike_setup.h"
#include "processing/filters/filter_commands.h"

namespace tarvex::test {
namespace {

// Opens one stub document before each test body. A constructor cannot use ASSERT, so each test
// starts by checking that the open gave a document.
class Filters : public DocTest {
protected:
    Filters() { doc = Open("t410-ascii"); }
    std::unique_ptr<SurveyDoc> doc;
};

// A No stops only the command that asked: its flag stays 0 and the document stays unmodified. The
// next two filters run without a question, and the undo text names the later one. DocTest resets
// the question, so the order of the tests does not matter.
TEST_F(Filters, TheQuestionIsAskedOncePerRunWhateverTheAnswer) {
    ASSERT_NE(doc, nullptr);
    messages.Answer(MsgAnswer::No);
    OnRemoveDropOuts(*doc);
    ASSERT_EQ(messages.requests().size(), 1u);
    EXPECT_EQ(messages.last(), "Filtering  processing will apply all readings. Continue?");
    EXPECT_EQ(messages.requests()[0].icon, MsgIcon::Information);
    EXPECT_EQ(messages.requests()[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(doc->m_bDropOutsRemoved, 0);
    EXPECT_FALSE(doc->IsModified());

    OnInterpolateDropOuts(*doc);
    OnFilterDespike(*doc);
    EXPECT_EQ(messages.requests().size(), 1u);
    EXPECT_EQ(doc->m_bDropOutsInterpolated, 1);
    EXPECT_EQ(doc->m_bDespiked, 1);
    EXPECT_EQ(doc->m_strUndoText, "&Undo Despike");
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(ui.refreshes, 2);
}

TEST_F(Filters, RemovingDropOutsFlagsTheZeroReadingAndUndoBringsItBack) {
    ASSERT_NE(doc, nullptr);
    // No answer is scripted, so this relies on the default answer of the scripted messages letting
    // the filter run.
    OnRemoveDropOuts(*doc);  // reading 0 holds zeros
    EXPECT_EQ(doc->m_strUndoText, "&Undo Remove Drop Outs");
    EXPECT_EQ(doc->m_pReadingArray->GetValueFlag(0, 0), 1);
    EXPECT_EQ(doc->m_pReadingArray->GetValueFlag(1, 0), 0);
    EXPECT_EQ(doc->Undo(), 1);
    EXPECT_EQ(doc->m_pReadingArray->GetValueFlag(0, 0), 0);
    // Undo takes back the document's own flag along with the value flags; left at 1, it would keep
    // the command disabled.
    EXPECT_EQ(doc->m_bDropOutsRemoved, 0);
}

// The undo copies the open takes share the survey's memory; the first edit must still
// leave them holding the opened survey, so that its undo brings every value back.
TEST_F(Filters, UndoAfterTheFirstEditRestoresTheOpenedValues) {
    ASSERT_NE(doc, nullptr);
    // Checked before any edit: if the copies were already separate, the rest of the test would say
    // nothing about shared memory.
    EXPECT_TRUE(doc->m_pReadingUndo->SharesBuffer());
    EXPECT_TRUE(doc->m_pSensorUndo->SharesBuffer());
    EXPECT_TRUE(doc->m_pPositionUndo->SharesBuffer());
    // The reference is read again after Undo, so it relies on Undo restoring into the same array
    // object.
    const TReadingArray& readings = *doc->m_pReadingArray;
    auto snapshot = [&] {
        std::vector<double> values;
        // GetLastIndex is itself a valid index, hence <=. The stub's 4 readings give 4 * (2 + 3 *
        // 2) = 32 numbers.
        for (int r = 0; r <= readings.GetLastIndex(); ++r) {
            values.push_back(readings.GetTime(r));
            values.push_back(readings.GetFlags(r));
            for (int c = 0; c < 3; ++c) {
                values.push_back(readings.GetValue(r, c));
                values.push_back(readings.GetValueFlag(r, c));
            }
        }
        return values;
    };
    const std::vector<double> opened = snapshot();
    ASSERT_EQ(readings.GetValue(0, 0), 0.0);

    OnInterpolateDropOuts(*doc);  // fills reading 0's zeros from reading 1
    EXPECT_EQ(readings.GetValue(0, 0), 10.0);
    // The live value is now 10 while the undo copy must still hold 0; a write into the shared
    // buffer would change both.
    EXPECT_EQ(doc->m_pSensorUndo->GetValue(0), 0.0);
    EXPECT_EQ(doc->Undo(), 1);
    EXPECT_EQ(snapshot(), opened);

    // The geometry's copies still hold the opened positions after an edit without a snapshot.
    const double x = doc->m_pPositionArray->GetX(1);
    doc->m_pPositionArray->SetX(1, x + 5);
    EXPECT_EQ(doc->m_pPositionUndo->GetX(1), x);
    EXPECT_EQ(doc->m_pPositionArray->GetX(1), x + 5);
}

TEST_F(Filters, SmoothingAsksNothingAndNamesItsSnapshot) {
    ASSERT_NE(doc, nullptr);
    // The question has not been asked yet in this run, so an empty request list shows that
    // smoothing skips it, not that it was answered earlier.
    OnSmoothDuplicateTimes(*doc);
    EXPECT_TRUE(messages.requests().empty());
    EXPECT_EQ(doc->m_strUndoText, "&Undo Smooth Duplicate Time");
    EXPECT_EQ(doc->m_bDuplicateTimesSmoothed, 1);
}

TEST_F(Filters, EnableRules) {
    ASSERT_NE(doc, nullptr);
    SurveyDoc& d = *doc;
    EXPECT_TRUE(CanFilterDespike(d) && CanRemoveDropOuts(d) && CanInterpolateDropOuts(d) &&
                CanDespikeSetup(d) && CanSmoothDuplicateTimes(d));
    EXPECT_FALSE(d.CanExportFieldNotes());

    // The flags are set by hand instead of by running filters, so that each rule is tested apart
    // from the filter's other effects.
    d.m_bDropOutsInterpolated = 1;
    EXPECT_TRUE(CanRemoveDropOuts(d));  // Remove stays after Interpolate
    EXPECT_FALSE(CanInterpolateDropOuts(d));
    d.m_bDropOutsInterpolated = 0;
    d.m_bDropOutsRemoved = 1;
    EXPECT_FALSE(CanInterpolateDropOuts(d));  // Interpolate goes after Remove
    EXPECT_FALSE(CanRemoveDropOuts(d));
    d.m_bDespiked = 1;
    EXPECT_FALSE(CanFilterDespike(d));
    EXPECT_TRUE(CanDespikeSetup(d));
    d.m_bDuplicateTimesSmoothed = 1;
    EXPECT_FALSE(CanSmoothDuplicateTimes(d));

    // A GPS track takes no reading filters, but its duplicate times can be smoothed.
    d.m_bDespiked = d.m_bDropOutsRemoved = d.m_bDuplicateTimesSmoothed = 0;
    // The done flags were cleared just before, so only these two can be what disables the reading
    // filters.
    d.m_bNoSavePrompt = 1;
    d.m_bGeographic = 1;
    EXPECT_FALSE(CanFilterDespike(d) || CanRemoveDropOuts(d) || CanInterpolateDropOuts(d) ||
                 CanDespikeSetup(d));
    EXPECT_TRUE(CanSmoothDuplicateTimes(d));

    // A single note is enough to enable the export.
    d.m_pFieldNoteArray->Add(TFieldNote(1, 0.0, 0, 0, TPause::kNoteTag));
    EXPECT_TRUE(d.CanExportFieldNotes());
}

TEST_F(Filters, DespikeSetupShowsThousandthsAndKeepsTheChoiceForTheNextDocument) {
    ASSERT_NE(doc, nullptr);
    doc->m_bUndoAvailable = 1;
    doc->m_bSplineSmoothed = 1;
    ui.despikeThreshold = "7.5";
    ui.despikeCount = "4";
    OnDespikeSetup(*doc, [&](DespikeSetup& setup) { return doc->Ui().DespikeSetupDialog(setup); });
    EXPECT_EQ(ui.shownThreshold, 5000.0);
    EXPECT_EQ(ui.shownCount, 1);
    EXPECT_EQ(ui.shownUndo, 0);  // a plot tool's snapshot cannot be undone here
    // The threshold is kept in thousandths, so the typed 7.5 is stored as 7500.
    EXPECT_EQ(doc->m_dPeakThreshold, 7500.0);
    EXPECT_EQ(doc->m_nMaxSpikeReadings, 4);
    EXPECT_EQ(doc->m_bSplineSmoothed, 0);
    // A new document starts from the last used settings. DocTest resets those too, so the choice
    // does not reach other tests.
    auto next = NewDoc();
    EXPECT_EQ(next->m_dPeakThreshold, 7500.0);
    EXPECT_EQ(next->m_nMaxSpikeReadings, 4);
}

}  // namespace
}  // namespace tarvex::test
