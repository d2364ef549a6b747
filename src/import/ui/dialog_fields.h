// Text fields of the import dialogs, found by their window ids.
#pragma once

#include <wx/string.h>
#include <wx/window.h>

namespace tarvex {

void SetFieldText(wxWindow* dialog, int id, const wxString& text);
wxString FieldValue(wxWindow* dialog, int id);

}  // namespace tarvex
