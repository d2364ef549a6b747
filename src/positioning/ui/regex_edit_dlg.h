// "Edit parsing pattern": one entry of the base-station wizard's time-pattern table.
#pragma once

#include <cstdint>
#include <string>

#include <wx/dialog.h>

class wxChoice;
class wxTextCtrl;

namespace tarvex {

class CRegExEditDlg : public wxDialog {
public:
    static constexpr int kIdKind = 1581;
    static constexpr int kIdName = 1298;
    static constexpr int kIdPattern = 1699;
    static constexpr int kIdExample = 1701;

    explicit CRegExEditDlg(wxWindow* parent);

    // A new entry starts as kind 0 with an empty name and pattern. The pattern is not
    // tested on OK: the wizard reports patterns that do not compile when it runs.
    int m_nKind = 0;
    std::string m_strName;
    std::string m_strPattern;
    std::string m_strExample;

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

private:
    wxChoice* m_kind;
    wxTextCtrl* m_name;
    wxTextCtrl* m_pattern;
    wxTextCtrl* m_example;
};

}  // namespace tarvex
