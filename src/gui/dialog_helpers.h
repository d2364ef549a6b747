// Small pieces the dialogs of every area share. The number fields' readers are in
// dialog_range.h, which comes with this header.
#pragma once

#include <string>

#include <wx/dialog.h>
#include <wx/string.h>

#include "gui/dialog_range.h"

namespace tarvex {

// Ends a modal dialog with the code; a dialog shown without a modal loop (tests) is
// hidden with the code set instead.
void FinishDialog(wxDialog& dialog, int code);

// Shows the dialog again after each of its other ends (a button that checked the fields and
// stayed) until it ends with `code` (true) or with Cancel (false).
bool ShowModalUntil(wxDialog& dialog, int code);

// Escape leaves the dialog as Cancel: a Cancel button of its own is pressed (as the toolkit
// does, and only while it is enabled), and a dialog whose only way out is a "Close" that
// keeps what it shows ends with Cancel, keeping nothing. The toolkit alone ignores Escape
// where no button has the escape id.
void CancelOnEscape(wxDialog& dialog);

// Enables or disables a control of a dialog (an OK button that waits for its fields). A
// control disabled while it has the keyboard focus takes no keys, not even Escape, and the
// toolkit gives the focus to the default button as the dialog shows: the focus goes on to
// the first control of the dialog that takes it.
void EnableKeepingKeys(wxWindow* control, bool enabled);

// Gives the keyboard focus to the dialog's first control that takes it (a field shown
// read-only does not): a dialog whose default button is greyed as it opens would otherwise
// open with no control focused, and Escape and typing would do nothing until a click.
void FocusFirstControl(wxWindow& dialog);

// A field's text in the C locale's terms, for the core's parsers.
std::string FieldText(const wxString& text);

// A number as a field shows it (C locale, up to 15 significant digits).
wxString NumberText(double value);

}  // namespace tarvex
