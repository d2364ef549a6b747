// A wizard page whose neighbours are decided when the wizard asks, for wizards whose path
// depends on the user's choices.
#pragma once

#include <functional>

#include <wx/wizard.h>

namespace tarvex {

class LinkedWizardPage : public wxWizardPage {
public:
    explicit LinkedWizardPage(wxWizard* wizard) : wxWizardPage(wizard) {}
    wxWizardPage* GetPrev() const override { return prev ? prev() : nullptr; }
    wxWizardPage* GetNext() const override { return next ? next() : nullptr; }
    std::function<wxWizardPage*()> prev, next;
};

// Labels the wizard's forward button "Finish" or "Next >" by the current page's next page
// (wxWizard does so only when it changes pages).
void ShowNextOrFinish(wxWizard& wizard);

}  // namespace tarvex
