/*
 * Turns the public fields into controls under a file dialog and writes the user's answers back
 * into the same fields. Transferring reads the control pointers saved while adding, so adding
 * comes first and `checks` must keep its size and order in between.
 */
#include "gui/file_dialog_extras.h"

namespace tarvex {

void FileDialogExtras::AddCustomControls(wxFileDialogCustomize& customizer) {
    // Drops pointers from an earlier showing, which would break the pairing of boxes and `checks`
    // by index.
    m_checks.clear();
    for (const Check& check : checks) {
        wxFileDialogCheckBox* box = customizer.AddCheckBox(check.label);
        box->SetValue(check.value != 0);
        m_checks.push_back(box);
    }
    if (!choices.empty()) {
        customizer.AddStaticText(choiceLabel);
        m_choice = customizer.AddChoice(choices.size(), choices.data());
        m_choice->SetSelection(choice);
    }
    if (!textLabel.empty()) {
        customizer.AddStaticText(textLabel);
        m_text = customizer.AddTextCtrl();
        m_text->SetValue(text);
    }
}

void FileDialogExtras::TransferDataFromCustomControls() {
    for (size_t i = 0; i < m_checks.size(); ++i) checks[i].value = m_checks[i]->GetValue() ? 1 : 0;
    if (m_choice) choice = m_choice->GetSelection();
    if (m_text) text = m_text->GetValue();
}

}  // namespace tarvex
