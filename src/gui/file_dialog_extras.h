// Extra controls below a file dialog (check boxes, one choice, one text field) through the
// toolkit's customisation hook. Values go in before the dialog shows and come back when the
// user confirms a file name.
#pragma once

#include <string>
#include <vector>

#include <wx/event.h>
#include <wx/filedlgcustomize.h>

namespace tarvex {

class FileDialogExtras : public wxFileDialogCustomizeHook {
public:
    struct Check {
        wxString label;
        int value = 0;
    };
    std::vector<Check> checks;
    wxString choiceLabel;  // no choice when empty
    std::vector<wxString> choices;
    int choice = 0;
    wxString textLabel;  // no text field when empty
    wxString text;

    bool IsEmpty() const { return checks.empty() && choices.empty() && textLabel.empty(); }

    void AddCustomControls(wxFileDialogCustomize& customizer) override;
    void TransferDataFromCustomControls() override;

private:
    std::vector<wxFileDialogCheckBox*> m_checks;
    wxFileDialogChoice* m_choice = nullptr;
    wxFileDialogTextCtrl* m_text = nullptr;
};

}  // namespace tarvex
