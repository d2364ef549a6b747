// The "Despike Setup" dialog without its window: the two fields, the Apply and Undo
// buttons' states and actions, the validation of Close, and what the document keeps
// afterwards. The window (processing/ui/despike_dlg.h) only shows this.
#pragma once

#include <functional>
#include <limits>
#include <string>

#include "model/document/filter_document.h"

namespace tarvex {

// The largest threshold the field takes: the document keeps it × 1000, which must stay a
// finite number.
inline constexpr double kMostPeakThreshold = std::numeric_limits<double>::max() / 1000.0;

class DespikeSetup {
public:
    // thresholdShown in displayed units (the document's threshold / 1000).
    DespikeSetup(IFilterDocument* doc, double thresholdShown, int maxSpikeReadings, int despiked,
                 int undoAllowed);

    // The fields as typed. Validate() turns them into numbers; false after telling the
    // user what is wrong.
    std::string thresholdText;
    std::string maxSpikeText;
    bool Validate();

    double threshold() const { return m_threshold; }
    int maxSpikeReadings() const { return m_maxSpike; }
    int despiked() const { return m_despiked; }
    int undoAllowed() const { return m_undoAllowed; }

    bool ApplyEnabled() const { return !m_despiked; }
    bool UndoEnabled() const { return m_undoAllowed != 0; }

    // Apply: the once-per-run question, validation, then the document despikes with the
    // fields' values. False when nothing was done.
    bool Apply();
    // Undo: the document's undo-and-refresh.
    void Undo();
    // Close: validation; true ends the dialog with OK.
    bool Close() { return Validate(); }

    // One step of the spin beside the count, pressed in `direction` (+1 up, -1 down) at
    // `nowSeconds` on a steady clock: it moves on from the count as typed (the last valid
    // count when the text is not one) by 1, or by 5 once the press has been held for 5 s,
    // within 1 .. 1000. The count text follows; returns the new count.
    int SpinStep(int direction, double nowSeconds);

private:
    void ReadDocumentFlags();

    IFilterDocument* m_doc;
    double m_threshold;
    int m_maxSpike;
    int m_despiked;
    int m_undoAllowed;
    int m_spinCount;             // the count the spin stands at
    double m_pressStart = -1e9;  // when the present press of the spin began
    double m_lastStep = -1e9;    // when the spin last stepped
};

// The document's Filter > Despike Setup: builds the set-up from the document, lets
// `showDialog` run it (true = closed with OK), and on OK stores the threshold and count in
// the document and as the last-used values, takes over the dialog's flags and clears the
// spline-smoothed flag. Escape stores nothing.
bool OnDespikeSetup(IFilterDocument& doc, const std::function<bool(DespikeSetup&)>& showDialog);

}  // namespace tarvex
