// What the number-field tables share: a dialog created as its command does and tried field
// by field, and a wizard page tried as Next leaves it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/wizard.h>

#include "number_field_cases.h"
#include "support/fresh_app_state.h"
#include "support/scripted_messages.h"

namespace tarvex::test {

class DialogNumberFields : public ::testing::Test {
protected:
    // Creates the dialog as its command does, tries the table on it and destroys it.
    template <class Dialog>
    void Try(Dialog* dialog, NumberDialog spec) {
        std::unique_ptr<Dialog, void (*)(Dialog*)> owned(dialog, [](Dialog* d) { d->Destroy(); });
        TryNumberFields(*dialog, spec, messages);
    }
    template <class Dialog>
    static HeldState HeldBy(std::string (*of)(Dialog&)) {
        return [of](wxDialog& d) { return of(dynamic_cast<Dialog&>(d)); };
    }

    FreshAppState fresh;
    ScriptedMessages messages;
};

// A wizard's page takes its values when Next leaves it; the page is shown again for the
// next case.
inline std::function<bool(wxDialog&)> LeftPage(wxWizard& wizard, wxWizardPage* page) {
    return [&wizard, page](wxDialog&) {
        if (wizard.GetCurrentPage() == page) return false;
        wizard.ShowPage(page, false);
        return true;
    };
}

// Shows the wizard's page and tries the table on it.
inline void TryPage(wxWizard& wizard, wxWizardPage* page, const std::string& name,
                    std::vector<NumberField> fields, HeldState held, ScriptedMessages& messages) {
    if (wizard.GetCurrentPage() != page) wizard.ShowPage(page);
    TryNumberFields(
        wizard, {name, std::move(fields), wxID_FORWARD, std::move(held), LeftPage(wizard, page)},
        messages);
}

}  // namespace tarvex::test
