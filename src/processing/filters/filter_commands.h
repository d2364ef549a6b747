// The document's Filter menu: each command asks the once-per-run question (except the
// duplicate-time smoothing), takes the readings' undo copy, filters, sets its flag,
// refreshes the views and marks the document modified.
#pragma once

#include "model/document/filter_document.h"

namespace tarvex {

class SurveyDoc;

// Despike with the document's settings, without the question (the Despike Setup dialog's
// Apply asks its own). Returns 1.
int Despike(IFilterDocument& doc);

// Spreads repeated times of the positions, then of the readings (values too).
void SmoothDuplicateTimes(IFilterDocument& doc);

// Menu commands, each with its enable rule. A command is false when the user said No or
// there are no readings. GPS tracks and other auxiliary geographic data take no reading
// filters; their duplicate times can still be smoothed.
bool OnFilterDespike(IFilterDocument& doc);
bool CanFilterDespike(const SurveyDoc& doc);
bool CanDespikeSetup(const SurveyDoc& doc);
bool OnInterpolateDropOuts(IFilterDocument& doc);
bool CanInterpolateDropOuts(const SurveyDoc& doc);  // not once the drop-outs are removed
bool OnRemoveDropOuts(IFilterDocument& doc);
bool CanRemoveDropOuts(const SurveyDoc& doc);  // still after they were interpolated
bool OnSmoothDuplicateTimes(IFilterDocument& doc);
bool CanSmoothDuplicateTimes(const SurveyDoc& doc);

}  // namespace tarvex
