#include "gui/dialog_helpers.h"

#include <cstdio>

#include <wx/button.h>
#include <wx/textctrl.h>

namespace tarvex {

void FinishDialog(wxDialog& dialog, int code) {
    if (dialog.IsModal()) {
        dialog.EndModal(code);
    } else {
        dialog.SetReturnCode(code);
        dialog.Hide();
    }
}

bool ShowModalUntil(wxDialog& dialog, int code) {
    for (;;) {
        const int rc = dialog.ShowModal();
        if (rc == code) return true;
        if (rc == wxID_CANCEL) return false;
    }
}

void CancelOnEscape(wxDialog& dialog) {
    dialog.SetEscapeId(wxID_CANCEL);
    dialog.Bind(wxEVT_CHAR_HOOK, [&dialog](wxKeyEvent& event) {
        event.Skip();  // other keys, and a Cancel button the toolkit presses
        if (event.GetKeyCode() != WXK_ESCAPE || event.GetModifiers() != wxMOD_NONE) return;
        if (dynamic_cast<wxButton*>(dialog.FindWindow(wxID_CANCEL))) return;
        event.Skip(false);
        FinishDialog(dialog, wxID_CANCEL);
    });
}

namespace {

// A field that shows a text the user cannot change is no place for the keys.
bool ReadOnlyField(const wxWindow& window) {
    const auto* field = dynamic_cast<const wxTextCtrl*>(&window);
    return field && !field->IsEditable();
}

// The first window under `parent`, in the order of the tab key, that can take the focus.
wxWindow* FirstToTakeFocus(wxWindow& parent) {
    for (wxWindow* child : parent.GetChildren()) {
        if (child->IsTopLevel()) continue;
        if (child->CanAcceptFocus() && !ReadOnlyField(*child)) return child;
        if (wxWindow* inner = FirstToTakeFocus(*child)) return inner;
    }
    return nullptr;
}

}  // namespace

void EnableKeepingKeys(wxWindow* control, bool enabled) {
    if (!control) return;
    const bool focused = wxWindow::FindFocus() == control;
    control->Enable(enabled);
    if (enabled || !focused) return;
    wxWindow* top = wxGetTopLevelParent(control);
    if (wxWindow* next = top ? FirstToTakeFocus(*top) : nullptr) next->SetFocus();
}

void FocusFirstControl(wxWindow& dialog) {
    if (wxWindow* first = FirstToTakeFocus(dialog)) first->SetFocus();
}

std::string FieldText(const wxString& text) {
    wxString trimmed(text);
    trimmed.Trim(true).Trim(false);
    return std::string(trimmed.utf8_str());
}

wxString NumberText(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.15g", value);
    return wxString::FromUTF8(text);
}

}  // namespace tarvex
