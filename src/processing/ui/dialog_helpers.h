// Small pieces the processing dialogs share.
#pragma once

#include <string>

#include <wx/dialog.h>
#include <wx/string.h>

class wxTextCtrl;

namespace tarvex {

// Ends a modal dialog with the code; a dialog shown without a modal loop (tests) is
// hidden with the code set instead.
void FinishDialog(wxDialog& dialog, int code);

// A field's text in the C locale's terms, for the core's parsers.
std::string FieldText(const wxString& text);

// A number as a field shows it (C locale, up to 15 significant digits).
wxString NumberText(double value);

// Parses a whole field as a finite number; tells the user and returns false otherwise.
bool ReadNumberField(const wxString& text, double& value);
// The same for a field of a dialog: the message names the field ("\"Bias\" must be a
// number."), and the field takes the focus.
bool ReadNumberField(wxTextCtrl* field, const char* name, double& value);

// The bounds a field's number must keep; `aboveLow` leaves the low bound itself out.
struct FieldRange {
    double low = 0, high = 0;
    bool aboveLow = false;
};

// Parses the field as a number within its range. Otherwise the user is told which field
// wants what ("\"Azimuth\" must be a number from 0 to 360."), the field takes the focus
// and false is returned, so the dialog or wizard page stays as it is.
bool ReadRangedNumberField(wxTextCtrl* field, const char* name, FieldRange range, double& value);

}  // namespace tarvex
