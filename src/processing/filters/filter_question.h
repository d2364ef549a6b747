// The one question asked before the first filter of a program run: filters change every
// reading, so the user gets one warning, and only one, whatever the answer.
#pragma once

namespace tarvex {

enum class FilterQuestionText {
    Menu,    // asked by the Filter menu commands
    Dialog,  // asked by the Despike Setup dialog's Apply
};

// True to go on with this filtering. Asks only the first time in the process; the
// question counts as asked before the box shows, so a No cancels only this one filtering.
bool ConfirmFilteringOncePerRun(FilterQuestionText text);

// Makes the next call ask again (tests).
void ResetFilteringQuestion();

}  // namespace tarvex
