// "Plot title": asks for a new title of a plot window.
#pragma once

#include <string>

#include <wx/dialog.h>

class wxTextCtrl;

namespace tarvex {

class CPlotTitleDlg : public wxDialog {
public:
    CPlotTitleDlg(wxWindow* parent, const std::string& title);
    bool TransferDataFromWindow() override;
    std::string m_strTitle;
    wxTextCtrl* TitleEdit() const { return m_edit; }

private:
    wxTextCtrl* m_edit;
};

}  // namespace tarvex
