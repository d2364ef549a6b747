// The document's Filter menu: each command asks the once-per-run question (except the
// duplicate-time smoothing), takes the readings' undo copy, filters, sets its flag,
// refreshes the views and marks the document modified.
#pragma once

#include "model/document/filter_document.h"

namespace tarvex {

// Despike with the document's settings, without the question (the Despike Setup dialog's
// Apply asks its own). Returns 1.
int Despike(IFilterDocument& doc);

// Spreads repeated times of the positions, then of the readings (values too).
void SmoothDuplicateTimes(IFilterDocument& doc);

// Menu commands. False when the user said No or there are no readings.
bool OnFilterDespike(IFilterDocument& doc);
bool OnInterpolateDropOuts(IFilterDocument& doc);
bool OnRemoveDropOuts(IFilterDocument& doc);
bool OnSmoothDuplicateTimes(IFilterDocument& doc);

}  // namespace tarvex
