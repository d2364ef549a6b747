// "Select UTM transformation parameters": the coordinate-system page of the GPS
// interpolation wizard. Unlike the dialog it commits g_CsSettings whenever the wizard
// leaves it: on Next, on Finish and on Cancel too (the wizard runs on what it committed).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <wx/wizard.h>

class wxCheckBox;

namespace tarvex {

class CUtmSetupControls;

class CUTMSetupPage : public wxWizardPageSimple {
public:
    static constexpr int kIdChooseFromData = 31010;
    static constexpr int kIdSave = 31011;
    static constexpr int kIdLoad = 31012;

    explicit CUTMSetupPage(wxWizard* parent);

    // The wizard's flags and the page's list, set before the wizard runs.
    int m_bUseOnInput = 0;       // "Use Lat/Lon->UTM on input"
    int m_bInverseOnOutput = 0;  // "Use UTM->Lat/Lon on output"
    int m_bChooseFromData = 0;   // "Choose parameters from data"
    std::vector<std::string> m_projList;
    int m_nChoice = 0;
    std::string m_strCommittedDef;  // the PROJ definition committed last

    // Fills the controls from the members.
    bool TransferDataToWindow() override;

    // Reads the controls into g_CsSettings and the members (false on a bad number).
    bool Commit();
    // Next: commits, then refuses a PROJ choice the library no longer resolves.
    bool LeaveForward();

    // "Save..." and "Load..." of utm.dat; the file is chosen by `chooseFile` (tests
    // replace it): "" cancels.
    void SaveSetup();
    void LoadSetup();
    std::function<std::string(bool save)> chooseFile;

    CUtmSetupControls* Controls() const { return m_controls; }

private:
    CUtmSetupControls* m_controls;
    wxCheckBox* m_fromData;
};

}  // namespace tarvex
