// Text fields of the import dialogs, found by their window ids.
#pragma once

#include <wx/string.h>
#include <wx/window.h>

namespace tarvex {

void SetFieldText(wxWindow* dialog, int id, const wxString& text);
wxString FieldValue(wxWindow* dialog, int id);

// A whole field read as an integer from low to high; tells the user and returns false
// otherwise.
bool ReadIntegerField(wxWindow* dialog, int id, int low, int high, int& value);

}  // namespace tarvex
