// The child window every document view sits in.
#pragma once

#include <wx/docmdi.h>

namespace tarvex {

class CFrame : public wxDocMDIChildFrame {
public:
    CFrame(wxDocument* doc, wxView* view, wxMDIParentFrame* parent, const wxString& title);
};

}  // namespace tarvex
