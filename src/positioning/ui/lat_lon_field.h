// A latitude or longitude typed into a field ("52.25", "52 15", "52 15 0 S"): read by the one
// coordinate reader (ParseLatLonText), refused with the field named and the focus on it.
#pragma once

class wxTextCtrl;

namespace tarvex {

// The field's degrees; false when it is not a coordinate of its kind (the letter 'S' reads a
// latitude, 'W' a longitude), after telling the user.
bool ReadLatLonField(wxTextCtrl* field, char negativeLetter, double& degrees);

}  // namespace tarvex
