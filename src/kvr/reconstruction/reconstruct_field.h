// The magnetic field of a gradiometer survey reconstructed line by line: the time
// variation estimated from the master and slave channels goes into the variation channel
// and master minus it into the reconstructed channel, as the document's reconstruction
// set-up and spectral model say.
#pragma once

#include <vector>

#include "platform/progress.h"

namespace tarvex {

class SurveyDoc;
class SpectralFitProgress;

// Processes the chosen line numbers, the survey's last line first, until a line fails (its
// message shown; the lines before keep their results) or the progress window is
// cancelled. Then the master and reconstructed channels become the plotted ones and the
// profile stretch covers the whole survey. Returns false only when the work arrays could
// not be made; then no profile window is to be opened.
bool ReconstructField(SurveyDoc& doc, const std::vector<int>& lineNumbers, IProgress& progress,
                      SpectralFitProgress* fitProgress = nullptr);

}  // namespace tarvex
