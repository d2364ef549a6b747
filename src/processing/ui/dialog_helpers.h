// Small pieces the processing dialogs share.
#pragma once

#include <string>

#include <wx/dialog.h>
#include <wx/string.h>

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

}  // namespace tarvex
