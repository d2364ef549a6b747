/*
 * Holds the typed fields and button states of the despike settings and moves them between text,
 * checked numbers and the document. Validate() is the one way from the texts to m_threshold and
 * m_maxSpike, and both Apply() and Close() go through it. Apply() stores the numbers in the
 * document at once, filters, and rereads the document's flags, while OnDespikeSetup stores them
 * after showDialog has returned true. Thresholds are in displayed units here and 1000 times larger
 * in the document.
 */
#include "processing/filters/despike_setup.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "platform/dialog_number_text.h"
#include "platform/message_box.h"
#include "processing/filters/despike_readings.h"
#include "processing/filters/filter_commands.h"
#include "processing/filters/filter_question.h"

namespace tarvex {
namespace {

std::string FormatShown(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// The count as typed: a whole number from 1 to the limit, else nothing.
std::optional<int> ParseCount(const std::string& text) {
    const std::optional<double> typed = ParseWholeNumber(text);
    // The range is tested before the cast below, so a huge number is never converted to int. 12.5
    // fails the floor test, 0 and 1001 fail the range.
    if (!typed || *typed != std::floor(*typed) || *typed < 1 || *typed > kMaxSpikeReadingsLimit)
        return std::nullopt;
    return static_cast<int>(*typed);
}

}  // namespace

// The text and m_maxSpike keep the count as given, but m_spinCount is clamped: a count of 0 shows
// as "0", and the first step up goes from 1 to 2.
DespikeSetup::DespikeSetup(IFilterDocument* doc, double thresholdShown, int maxSpikeReadings,
                           int despiked, int undoAllowed)
    : thresholdText(FormatShown(thresholdShown)),
      maxSpikeText(std::to_string(maxSpikeReadings)),
      m_doc(doc),
      m_threshold(thresholdShown),
      m_maxSpike(maxSpikeReadings),
      m_despiked(despiked),
      m_undoAllowed(undoAllowed),
      m_spinCount(std::clamp(maxSpikeReadings, 1, kMaxSpikeReadingsLimit)) {}

bool DespikeSetup::Validate() {
    // A negative threshold would take every bump that passes the edge tests for a spike; one
    // beyond the largest would be kept as "inf" and given to every document opened later.
    const std::optional<double> threshold = ParseWholeNumber(thresholdText);
    if (!threshold || *threshold < 0.0) {
        ShowMessage("\"Peak Threshold\" must be a number of 0 or more.", MsgIcon::Stop);
        return false;
    }
    if (*threshold > kMostPeakThreshold) {
        ShowMessage("\"Peak Threshold\" must be a number from 0 to " +
                        TypedNumberText(kMostPeakThreshold) + ".",
                    MsgIcon::Stop);
        return false;
    }
    const std::optional<int> count = ParseCount(maxSpikeText);
    if (!count) {
        ShowMessage("\"Maximum Spike Readings\" must be a whole number from 1 to 1000.",
                    MsgIcon::Stop);
        return false;
    }
    // Stored only once both fields have passed, so a bad count cannot leave a new threshold paired
    // with the old count.
    m_threshold = *threshold;
    m_maxSpike = *count;
    return true;
}

void DespikeSetup::ReadDocumentFlags() {
    m_despiked = m_doc->Flag(FilterFlag::Despiked);
    m_undoAllowed = m_doc->UndoAvailable();
}

bool DespikeSetup::Apply() {
    // The question comes before validation, so it counts as asked even when a field is then
    // refused.
    if (!m_doc || !ConfirmFilteringOncePerRun(FilterQuestionText::Dialog)) return false;
    if (!Validate()) return false;
    // Despike() takes its settings from the document, so both must be stored before the call. A
    // shown 2.5 is stored as 2500.
    m_doc->PeakThreshold() = m_threshold * 1000.0;
    m_doc->MaxSpikeReadings() = m_maxSpike;
    Despike(*m_doc);
    ReadDocumentFlags();
    return true;
}

void DespikeSetup::Undo() {
    if (!m_doc) return;
    m_doc->UndoAndRefresh();
    ReadDocumentFlags();
}

int DespikeSetup::SpinStep(int direction, double nowSeconds) {
    // Held down, the spin repeats several times a second; a longer pause is a new press.
    constexpr double kRepeatGap = 0.6, kFastAfter = 5.0;
    // m_lastStep starts far in the past, so the first step begins a press. With steps every 0.5 s
    // from 10.0, the one at 15.0 is the first to move by 5.
    if (nowSeconds - m_lastStep > kRepeatGap) m_pressStart = nowSeconds;
    m_lastStep = nowSeconds;
    if (const std::optional<int> typed = ParseCount(maxSpikeText)) m_spinCount = *typed;
    const int step = nowSeconds - m_pressStart >= kFastAfter ? 5 : 1;
    // A step that would pass an end stops on it: 998 goes up by 5 to 1000, and 3 goes down by 5 to
    // 1.
    m_spinCount =
        std::clamp(m_spinCount + (direction < 0 ? -step : step), 1, kMaxSpikeReadingsLimit);
    maxSpikeText = std::to_string(m_spinCount);
    return m_spinCount;
}

bool OnDespikeSetup(IFilterDocument& doc, const std::function<bool(DespikeSetup&)>& showDialog) {
    // An undo copy is not offered here while the spline-smoothed flag is set.
    const int undoAllowed = doc.UndoAvailable() && !doc.Flag(FilterFlag::SplineSmoothed);
    DespikeSetup setup(&doc, doc.PeakThreshold() / 1000.0, doc.MaxSpikeReadings(),
                       doc.Flag(FilterFlag::Despiked), undoAllowed);
    if (!showDialog(setup)) return false;
    doc.PeakThreshold() = setup.threshold() * 1000.0;
    doc.MaxSpikeReadings() = setup.maxSpikeReadings();
    LastUsedDespikeSettings().peakThreshold = doc.PeakThreshold();
    LastUsedDespikeSettings().maxSpikeReadings = doc.MaxSpikeReadings();
    doc.Flag(FilterFlag::Despiked) = setup.despiked();
    // If that flag withheld the undo and neither Apply nor Undo ran, this writes 0, so clearing
    // the flag below does not bring the old copy back into the dialog.
    doc.UndoAvailable() = setup.undoAllowed();
    doc.Flag(FilterFlag::SplineSmoothed) = 0;
    return true;
}

}  // namespace tarvex
