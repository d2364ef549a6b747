// Every command that keeps an undo copy is taken back whole by Edit > Undo: after the undo
// each reading's time, values and flags and each position's time and place are the bytes
// they were before the command, whatever the command changed besides its own data.
#include <bit>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "instruments/station/import_430_ascii.h"
#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "processing/filters/filter_commands.h"
#include "processing/filters/filter_question.h"
#include "support/importer_fixture.h"
#include "support/station/sample_station.h"
#include "support/station/shared_times_survey.h"
#include "views/map/geometry_edits.h"
#include "views/map/map_commands.h"
#include "views/plots/readings_edit_engine.h"

namespace tarvex {
namespace {

// What the undo must give back, as bytes.
std::vector<std::uint64_t> Snapshot(const SurveyDoc& doc) {
    // Two snapshots compare equal only if the numbers of readings, channels and positions agree as
    // well, because each entry adds a fixed run of words and a lost one shortens the vector.
    std::vector<std::uint64_t> bytes;
    // Doubles are kept by bit pattern: -0.0 then differs from 0.0, and a NaN equals the same NaN,
    // neither of which a comparison of doubles would give.
    const auto add = [&](double v) { bytes.push_back(std::bit_cast<std::uint64_t>(v)); };
    const TReadingArray& readings = *doc.m_pReadingArray;
    // The last index is itself a valid entry, hence the <= here and in the loop over positions.
    for (int r = 0; r <= readings.GetLastIndex(); ++r) {
        const TReading reading = readings.GetAt(r);
        add(reading.GetTime());
        bytes.push_back(reading.GetFlags());
        bytes.push_back(static_cast<std::uint64_t>(readings.GetUserFlag(r)));
        for (int c = 0; c < doc.m_nChannelCount; ++c) {
            add(reading.GetValue(c));
            bytes.push_back(static_cast<std::uint64_t>(reading.GetValueFlag(c)));
        }
    }
    const TPositionArray& positions = *doc.m_pPositionArray;
    for (int p = 0; p <= positions.GetLastIndex(); ++p) {
        add(positions.GetTime(p));
        add(positions.GetX(p));
        add(positions.GetY(p));
        bytes.push_back(static_cast<std::uint64_t>(positions.IsDeleted(p)));
    }
    return bytes;
}

// Stands in for the user at the geometry dialogs: a dialog that asks for values is cancelled by
// returning nullopt, and a yes-or-no confirmation is accepted.
struct NoEditDialogs : IEditDialogs {
    std::optional<EditOffset> AskShift(const ShiftRequest&) override { return std::nullopt; }
    std::optional<EditOffset> AskMoveTo(const MoveRequest&) override { return std::nullopt; }
    std::optional<double> AskDeviation(const DeviationRequest&) override { return std::nullopt; }
    std::optional<EditRotation> AskRotation(const RotationRequest&) override {
        return std::nullopt;
    }
    std::optional<EditTwoPoints> AskLineUp() override { return std::nullopt; }
    bool ConfirmDeletePosition(const PositionTexts&) override { return true; }
    bool ConfirmDeleteLine(const DeleteLineRequest&) override { return true; }
};
// The test has no windows to redraw, so the end of an edit is simply ignored.
struct NoRefresh : IEditRefresh {
    void AfterEdit(EditEnding) override {}
};

class UndoEveryCommand : public ::testing::Test, protected test::ImporterFixture {
protected:
    UndoEveryCommand() : ImporterFixture("t430-ascii", RegisterT430AsciiImporter) {}
};

TEST_F(UndoEveryCommand, AfterUndoTheSurveyIsAsBeforeTheCommand) {
    const auto path = tmp.Write("shared.stn", test::SurveyWithSharedTimes());
    // The Range Despike lambda captures this by reference, so it has to outlive the table of
    // cases.
    const std::vector<int> plotted{1, 1};
    struct Case {
        const char* name;
        std::function<void(SurveyDoc&)> run;
    };
    // Each case gets its document as an argument instead of capturing one, which lets the loop
    // load a new survey for every command. The name appears in the trace of a failure.
    const Case cases[] = {
        {"Despike", [](SurveyDoc& doc) { OnFilterDespike(doc); }},
        {"Linearly Interpolate Drop Outs", [](SurveyDoc& doc) { OnInterpolateDropOuts(doc); }},
        {"Remove Drop Outs", [](SurveyDoc& doc) { OnRemoveDropOuts(doc); }},
        {"Smooth Duplicate Time", [](SurveyDoc& doc) { OnSmoothDuplicateTimes(doc); }},
        {"Range Despike",
         [&](SurveyDoc& doc) {
             // The index range spans the whole survey, so only the limits 47000 and 48500 decide
             // what the command touches.
             RangeDespike(
                 doc, {0, doc.m_pReadingArray->GetLastIndex(), 47000.0, 48500.0},
                 AirborneEditSetup(0, doc.m_pReadingArray->GetLastIndex(), nullptr, 1.0, 0.0),
                 plotted);
         }},
        {"Scale channel",
         [](SurveyDoc& doc) {
             ScaleChannelReadings(doc, 1, 2.0, 5.0, 0, doc.m_pReadingArray->GetLastIndex());
         }},
        {"Reverse Every Line In Both Direction",
         [](SurveyDoc& doc) {
             NoEditDialogs dialogs;
             NoRefresh refresh;
             RunGeometryEdit(kEditReverseAllXY, doc, dialogs, refresh);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The state of the question is not held in the document, so loading a new one would not
        // clear what the previous case left.
        ResetFilteringQuestion();
        messages.Clear();
        // The answers are queued before the load, so a question asked while loading draws on the
        // same four.
        for (int i = 0; i < 4; ++i) messages.Answer(MsgAnswer::Yes);  // every question: Yes
        // Loading the file again for each case keeps the edits of one command out of the next
        // one's starting data.
        const auto doc = LoadDocument(path, test::StationLoad(kT430HeaderMapped));
        ASSERT_TRUE(doc) << messages.last();
        const std::vector<std::uint64_t> before = Snapshot(*doc);
        c.run(*doc);
        // With no undo copy the steps below mean nothing, so this stops the test, and the
        // remaining cases do not run.
        ASSERT_EQ(doc->m_bUndoAvailable, 1);
        // A command that did nothing would pass the last comparison without testing the undo, so a
        // difference is required first.
        EXPECT_NE(Snapshot(*doc), before) << "the command changed nothing to take back";
        EXPECT_EQ(doc->Undo(), 1);
        EXPECT_EQ(Snapshot(*doc), before);
    }
}

}  // namespace
}  // namespace tarvex
