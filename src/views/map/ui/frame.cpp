#include "views/map/ui/frame.h"

namespace tarvex {

CFrame::CFrame(wxDocument* doc, wxView* view, wxMDIParentFrame* parent, const wxString& title)
    : wxDocMDIChildFrame(doc, view, parent, wxID_ANY, title) {}

}  // namespace tarvex
