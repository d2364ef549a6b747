// What a click on a dialog's control sends: the event goes to the control as the toolkit
// would send it, so the dialog's own handlers run.
#pragma once

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/window.h>

namespace tarvex::test {

// Clicks the button with that id somewhere inside the window.
inline void Press(wxWindow& window, int id) {
    wxWindow* button = window.FindWindow(id);
    ASSERT_NE(button, nullptr) << id;
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(button);
    button->ProcessWindowEvent(click);
}

// Picks the entry of a combo by its text.
inline void Choose(wxChoice* combo, const char* entry) {
    ASSERT_TRUE(combo->SetStringSelection(entry)) << entry;
    wxCommandEvent event(wxEVT_CHOICE, combo->GetId());
    event.SetEventObject(combo);
    event.SetInt(combo->GetSelection());
    combo->ProcessWindowEvent(event);
}

// Ticks or clears a check box.
inline void SetChecked(wxCheckBox* box, bool value) {
    box->SetValue(value);
    wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
    event.SetEventObject(box);
    event.SetInt(value);
    box->ProcessWindowEvent(event);
}

inline void Toggle(wxCheckBox* box) { SetChecked(box, !box->GetValue()); }

// Presses Escape in the window, as the toolkit first hands a key to the window's dialog.
inline void PressEscape(wxWindow& window) {
    wxKeyEvent escape(wxEVT_CHAR_HOOK);
    escape.m_keyCode = WXK_ESCAPE;
    escape.SetEventObject(&window);
    window.GetEventHandler()->ProcessEvent(escape);
}

}  // namespace tarvex::test
