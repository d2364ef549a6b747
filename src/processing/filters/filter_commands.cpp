/*
 * Runs the reading filters on a document in one fixed sequence. A command first checks that there
 * are readings, and all but the duplicate-time command then ask for consent. The undo copy must be
 * saved before the filter runs, because filters work on the document's own arrays. Finish() closes
 * the sequence, and the predicates at the end decide from a SurveyDoc's flags which commands are
 * available.
 */
#include "processing/filters/filter_commands.h"

#include "model/document/survey_doc.h"
#include "processing/filters/despike_readings.h"
#include "processing/filters/filter_question.h"
#include "processing/filters/interpolate_drop_outs.h"
#include "processing/filters/remove_drop_outs.h"
#include "processing/filters/smooth_duplicate_times.h"

namespace tarvex {
namespace {

// Runs whatever the filter found, so a document without a single spike still counts as despiked
// and modified.
void Finish(IFilterDocument& doc, FilterFlag flag) {
    doc.Flag(flag) = 1;
    doc.RefreshAllViews();
    doc.SetModifiedFlag();
}

}  // namespace

int Despike(IFilterDocument& doc) {
    doc.SaveUndo("Despike", kUndoReadings);
    DespikeReadings(doc.ChannelCount(), doc.ReadingArray(), doc.MaxSpikeReadings(),
                    doc.PeakThreshold());
    Finish(doc, FilterFlag::Despiked);
    return 1;
}

// The three arguments select the overload that works on the arrays, so this is not a recursion.
void SmoothDuplicateTimes(IFilterDocument& doc) {
    SmoothDuplicateTimes(doc.PositionArray(), doc.ReadingArray(), doc.ChannelCount());
}

bool OnFilterDespike(IFilterDocument& doc) {
    // The readings are tested first, so a document without them does not use up the once-per-run
    // question.
    if (!doc.ReadingArray() || !ConfirmFilteringOncePerRun(FilterQuestionText::Menu)) return false;
    Despike(doc);
    return true;
}

bool OnInterpolateDropOuts(IFilterDocument& doc) {
    if (!doc.ReadingArray() || !ConfirmFilteringOncePerRun(FilterQuestionText::Menu)) return false;
    doc.SaveUndo("Linearly Interpolate Drop Outs", kUndoReadings);
    InterpolateDropOuts(doc.ChannelCount(), doc.ReadingArray());
    Finish(doc, FilterFlag::DropOutsInterpolated);
    return true;
}

bool OnRemoveDropOuts(IFilterDocument& doc) {
    if (!doc.ReadingArray() || !ConfirmFilteringOncePerRun(FilterQuestionText::Menu)) return false;
    doc.SaveUndo("Remove Drop Outs", kUndoReadings);
    RemoveDropOuts(doc.ChannelCount(), doc.ReadingArray());
    Finish(doc, FilterFlag::DropOutsRemoved);
    return true;
}

bool OnSmoothDuplicateTimes(IFilterDocument& doc) {
    if (!doc.ReadingArray()) return false;
    // The positions' times are smoothed with the readings', so the copy holds both.
    doc.SaveUndo("Smooth Duplicate Time", kUndoReadingsAndGeometry);
    SmoothDuplicateTimes(doc);
    Finish(doc, FilterFlag::DuplicateTimesSmoothed);
    return true;
}

}  // namespace tarvex

namespace tarvex {

// Refuses only when both flags are set; either one alone leaves the filters available.
bool CanDespikeSetup(const SurveyDoc& doc) { return !(doc.m_bNoSavePrompt && doc.m_bGeographic); }
bool CanFilterDespike(const SurveyDoc& doc) { return CanDespikeSetup(doc) && !doc.m_bDespiked; }
bool CanRemoveDropOuts(const SurveyDoc& doc) {
    return CanDespikeSetup(doc) && !doc.m_bDropOutsRemoved;
}
bool CanInterpolateDropOuts(const SurveyDoc& doc) {
    return CanDespikeSetup(doc) && !doc.m_bDropOutsInterpolated && !doc.m_bDropOutsRemoved;
}
bool CanSmoothDuplicateTimes(const SurveyDoc& doc) { return !doc.m_bDuplicateTimesSmoothed; }

}  // namespace tarvex
