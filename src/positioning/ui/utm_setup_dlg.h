// "UTM /CS transformation setup": chooses the program's coordinate system g_CsSettings.
// It changes the settings only when it closes with OK.
#pragma once

#include <string>
#include <vector>

#include <wx/dialog.h>

namespace tarvex {

class CUtmSetupControls;

class CUTMSetupDlg : public wxDialog {
public:
    static constexpr int kTemplateSetup = 272;

    explicit CUTMSetupDlg(wxWindow* parent, int templateId = kTemplateSetup);

    // Inputs, set before the dialog is shown.
    std::vector<std::string> m_projList;  // PROJ entries of the combo
    int m_nChoice = 0;                    // 0 none, 1 UTM, 2… an entry
    double m_dMeanLongitude = 0;          // of the survey's positions
    double m_dMeanLatitude = 0;
    // Outputs after OK (with m_projList and m_nChoice).
    int m_bProjected = 0;

    bool TransferDataToWindow() override;

    // OK: checks and commits; false while the dialog must stay open.
    bool Accept();
    void Autoset();

    CUtmSetupControls* Controls() const { return m_controls; }

private:
    void OnChoiceChanged();

    int m_templateId;
    CUtmSetupControls* m_controls;
};

}  // namespace tarvex
