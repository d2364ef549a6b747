/*
 * Asks the current page for its successor to label the forward button; no current page counts as
 * the last.
 */
#include "positioning/ui/linked_wizard_page.h"

namespace tarvex {

void ShowNextOrFinish(wxWizard& wizard) {
    if (wxWindow* next = wizard.FindWindow(wxID_FORWARD))
        next->SetLabel(wizard.GetCurrentPage() && wizard.GetCurrentPage()->GetNext() ? "&Next >"
                                                                                     : "&Finish");
}

}  // namespace tarvex
