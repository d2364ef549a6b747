// "Define cusom Coordinate System": a code, a description and PROJ options for a system
// of the user's own. OK checks them (no blanks in the code, no "+init", a code not used
// yet, options the library accepts) and stays open with a message when one fails.
#pragma once

#include <string>

#include <wx/dialog.h>

class wxCheckBox;
class wxTextCtrl;

namespace tarvex {

class CCustomCSDefDlg : public wxDialog {
public:
    static constexpr int kIdDescription = 1800;
    static constexpr int kIdCode = 1801;
    static constexpr int kIdDefinition = 1803;
    static constexpr int kIdRemoveOld = 1798;

    explicit CCustomCSDefDlg(wxWindow* parent);

    // Values in and out (out after OK; the definition without its "+init" option).
    std::string m_strDescription;
    std::string m_strCode;
    std::string m_strDefinition;
    int m_bRemoveOld = 0;

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    // The OK button: reads and checks the fields; true when the dialog may close.
    bool Accept();

private:
    void UpdateOk();

    wxTextCtrl* m_description;
    wxTextCtrl* m_code;
    wxTextCtrl* m_definition;
    wxCheckBox* m_removeOld;
};

}  // namespace tarvex
