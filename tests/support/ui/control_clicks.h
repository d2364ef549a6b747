// Working a dialog's controls as a click would: the control changes and its event goes to
// the window, so the dialog's own handlers run.
#pragma once

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/window.h>

namespace tarvex::test {

// Clicks the button with the id (found below the window).
inline void Press(wxWindow& window, int id) {
    wxWindow* button = window.FindWindow(id);
    ASSERT_NE(button, nullptr) << id;
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(button);
    button->ProcessWindowEvent(click);
}

// Chooses the entry of a combo box.
inline void Pick(wxChoice* combo, const char* entry) {
    ASSERT_TRUE(combo->SetStringSelection(entry)) << entry;
    wxCommandEvent event(wxEVT_CHOICE, combo->GetId());
    event.SetEventObject(combo);
    event.SetInt(combo->GetSelection());
    combo->ProcessWindowEvent(event);
}

// Sets a check box.
inline void Tick(wxCheckBox* box, bool on) {
    box->SetValue(on);
    wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
    event.SetEventObject(box);
    event.SetInt(on);
    box->ProcessWindowEvent(event);
}

}  // namespace tarvex::test
