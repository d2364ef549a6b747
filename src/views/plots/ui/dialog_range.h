// Reading a bounded number from a dialog's edit field: a value outside its range (or not a
// number) is refused with the usual range message, the field takes the focus and the
// dialog stays open.
#pragma once

#include <wx/string.h>

class wxTextCtrl;

namespace tarvex {

bool ReadRangedDouble(wxTextCtrl* edit, double low, double high, double& value);
// Any number: a text that is not one is refused with "Please enter a number.".
bool ReadDialogDouble(wxTextCtrl* edit, double& value);
bool ReadRangedInt(wxTextCtrl* edit, int low, int high, int& value);
// A value for such a field: six decimals in the C locale, as the readers take it back.
wxString DialogNumberText(double value);

}  // namespace tarvex
