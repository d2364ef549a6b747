// Reading a bounded number from a dialog's edit field: a value outside its range (or not a
// number) is refused with the usual range message, the field takes the focus and the
// dialog stays open.
#pragma once

class wxTextCtrl;

namespace tarvex {

bool ReadRangedDouble(wxTextCtrl* edit, double low, double high, double& value);
bool ReadRangedInt(wxTextCtrl* edit, int low, int high, int& value);

}  // namespace tarvex
