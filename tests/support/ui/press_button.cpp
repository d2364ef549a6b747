/*
 * Builds button clicks as events and hands them to wxWidgets' event processing, with the button
 * found by id or label.
 */
#include "support/ui/press_button.h"

#include <wx/button.h>
#include <wx/event.h>
#include <wx/window.h>

namespace tarvex::test {

void PressButton(wxWindow& window, int id) {
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(window.FindWindow(id));
    window.ProcessWindowEvent(click);
}

namespace {

// Searches depth first in child order, and the first match wins. Mnemonic marks are stripped
// before comparing, so a button made with "&OK" matches "OK".
wxButton* FindButton(wxWindow& window, const std::string& label) {
    for (wxWindow* child : window.GetChildren()) {
        if (auto* button = dynamic_cast<wxButton*>(child);
            button && button->GetLabelText().utf8_string() == label)
            return button;
        if (wxButton* inner = FindButton(*child, label)) return inner;
    }
    return nullptr;
}

}  // namespace

bool PressButtonLabelled(wxWindow& window, const std::string& label) {
    wxButton* button = FindButton(window, label);
    if (!button || !button->IsEnabled()) return false;
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    // Starting at the button lets the event climb to its parents' handlers. The result says it was
    // sent, not that it was handled.
    button->ProcessWindowEvent(click);
    return true;
}

}  // namespace tarvex::test
