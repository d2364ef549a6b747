// The MDI main window of the program.
#pragma once

#include <wx/docmdi.h>

namespace tarvex {

class MainFrame : public wxDocMDIParentFrame {
public:
    MainFrame(wxDocManager* manager, const wxString& title);

private:
    void OnExit(wxCommandEvent& event);
    void OnAbout(wxCommandEvent& event);
};

}  // namespace tarvex
