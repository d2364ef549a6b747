// "Grid Orientation": where the first position lies, how far apart marks and lines are,
// and in which of sixteen patterns the lines were walked. The caller fills the members,
// runs the dialog and reads them back after OK. Only OK closes it when Cancel is not
// allowed, and Enter in an edit never closes it.
#pragma once

#include <array>

#include <wx/dialog.h>

class wxButton;
class wxRadioButton;
class wxTextCtrl;

namespace tarvex {

class CGridSetting : public wxDialog {
public:
    static constexpr int kOkId = 1222;
    static constexpr int kXOriginId = 1112;
    static constexpr int kYOriginId = 1113;
    static constexpr int kMarkSpacingId = 1114;
    static constexpr int kLineSpacingId = 1115;

    explicit CGridSetting(wxWindow* parent);

    // Set by the caller before the dialog is shown; read after OK.
    int m_bCancelAllowed = 0;
    int m_nOrientation = -1;      // code 0-15
    double m_dLineSpacing = 0.0;  // metres
    double m_dMarkSpacing = 0.0;
    double m_dXOrigin = 0.0;
    double m_dYOrigin = 0.0;

    // wxID_OK after OK with valid values, wxID_CANCEL from Cancel.
    int ShowModal() override;
    // Puts the members into the controls and enables Cancel as allowed (ShowModal does it).
    void PrepareToShow();

    bool TransferDataToWindow() override;
    // Checks the edits in order; the first bad one is reported, gets the focus and keeps
    // the dialog open.
    bool TransferDataFromWindow() override;

    wxRadioButton* OrientationButton(int code) const { return m_apOrientation[code]; }
    wxTextCtrl* Edit(int id) const;
    wxButton* CancelButton() const { return m_pCancel; }

private:
    void OnOk(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnClose(wxCloseEvent& event);
    void Finish(int code);

    wxTextCtrl* m_pXOrigin = nullptr;
    wxTextCtrl* m_pYOrigin = nullptr;
    wxTextCtrl* m_pMarkSpacing = nullptr;
    wxTextCtrl* m_pLineSpacing = nullptr;
    std::array<wxRadioButton*, 16> m_apOrientation{};
    wxButton* m_pCancel = nullptr;
};

}  // namespace tarvex
