// "Find Coordinate System": searches the catalogue, describes the chosen system, and
// leads to the projection calculator and to the definition of a system of one's own.
#pragma once

#include <string>

#include <wx/dialog.h>

class wxListBox;
class wxStaticText;
class wxTextCtrl;

namespace tarvex {

class CCustomCSDefDlg;
class CProjCalcDlg;

class CFindCSDlg : public wxDialog {
public:
    static constexpr int kIdPattern = 1783;
    static constexpr int kIdFind = 1781;
    static constexpr int kIdList = 1350;
    static constexpr int kIdExpansion = 1786;
    static constexpr int kIdDescription = 1795;
    static constexpr int kIdCalculator = 1796;
    static constexpr int kIdAddCustom = 1799;

    explicit CFindCSDlg(wxWindow* parent);

    // The entry chosen with OK ("epsg:32633  WGS 84 / UTM zone 33N").
    const std::string& Result() const { return m_result; }

    // The dialog's actions, as its buttons and list run them.
    void SetPattern(const std::string& pattern);
    void Find();
    void Select(int index);
    void Accept();  // OK: keeps the selected entry as the result
    void OpenCalculator();
    void AddCustom();

    std::string Expansion() const;
    std::string Description() const;
    wxListBox* List() const { return m_list; }

protected:
    // Nested dialogs run modally; tests drive them instead.
    virtual int RunCalculator(CProjCalcDlg& dlg);
    virtual int RunCustomDefinition(CCustomCSDefDlg& dlg);

private:
    void UpdateEnabling();
    void Describe(const std::string& entry);

    wxTextCtrl* m_pattern;
    wxListBox* m_list;
    wxTextCtrl* m_expansion;
    wxStaticText* m_description;
    std::string m_result;
    // Kept between uses of the custom-definition dialog.
    std::string m_customDescription, m_customCode;
    int m_customRemoveOld = 0;
};

}  // namespace tarvex
