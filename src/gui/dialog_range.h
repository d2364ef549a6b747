// Reading a number from a dialog's edit field: a value outside its range (or not a number)
// is refused with a message that names the field (by its label, or by the name the caller
// gives) and says what it takes; the field takes the focus and the dialog stays open.
#pragma once

#include <wx/string.h>

class wxTextCtrl;
class wxWindow;

namespace tarvex {

// Reads a number the user typed (ParseWholeNumber: "." as the decimal point, blanks around it
// allowed); false when the text is not wholly one finite number.
bool ParseDialogNumber(const wxString& text, double& value);

bool ReadRangedDouble(wxTextCtrl* edit, double low, double high, double& value);
// Any number: a text that is not one is refused with the field named.
bool ReadDialogDouble(wxTextCtrl* edit, double& value);
// A number above `low`, however large ("\"Scale factor\" must be a number above 0.").
bool ReadDoubleAbove(wxTextCtrl* edit, double low, double& value);
bool ReadRangedInt(wxTextCtrl* edit, int low, int high, int& value);
// A value for such a field: six decimals in the C locale, as the readers take it back.
wxString DialogNumberText(double value);

// The name a user knows a field by: the name the dialog gave the field where its label is
// not enough (two fields labelled "Parameter:"), else the label before it in its row (in a
// grid with column headings, the row's label and the column's heading: "Width X"), else
// the title of the box it sits in alone; without mnemonics and the trailing colon. Empty
// when the field has no label.
wxString FieldLabel(const wxWindow* field);

// Readers that are given the field's name. A whole field as a finite number; the message
// without a field says only "Please enter a number.".
bool ReadNumberField(const wxString& text, double& value);
// The message names the field ("\"Bias\" must be a number.").
bool ReadNumberField(wxTextCtrl* field, const char* name, double& value);

// The bounds a field's number must keep; `aboveLow` leaves the low bound itself out.
struct FieldRange {
    double low = 0, high = 0;
    bool aboveLow = false;
};

// A number within its range, else the user is told which field wants what ("\"Azimuth\"
// must be a number from 0 to 360.").
bool ReadRangedNumberField(wxTextCtrl* field, const char* name, FieldRange range, double& value);

}  // namespace tarvex
