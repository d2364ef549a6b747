/*
 * Lets the user pick a coordinate system and hands it to the program's settings only on
 * acceptance. The caller's list and choice are copied into the controls' working values when the
 * window fills, and edits stay there until Accept reads, checks and commits them and copies the
 * outcome back to the members. ReadControls has to come before the working values are used, since
 * it is what brings typed text into them.
 */
#include "positioning/ui/utm_setup_dlg.h"

#include <cmath>

#include <wx/button.h>
#include <wx/sizer.h>

#include "gui/dialog_helpers.h"
#include "platform/message_box.h"
#include "positioning/ui/utm_setup_controls.h"
#include "positioning/utm_setup.h"

namespace tarvex {

CUTMSetupDlg::CUTMSetupDlg(wxWindow* parent, int templateId)
    : wxDialog(parent, wxID_ANY, "UTM /CS transformation setup"), m_templateId(templateId) {
    m_controls = new CUtmSetupControls(this, CUtmSetupControls::Form::Dialog);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(m_controls, 1, wxEXPAND | wxALL, 6);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);

    m_controls->onChoiceChanged = [this] { OnChoiceChanged(); };
    m_controls->onAutoset = [this] { Autoset(); };
    // No Skip here, so wxDialog's own OK handling does not run and a refused Accept keeps the
    // window open.
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            if (Accept()) FinishDialog(*this, wxID_OK);
        },
        wxID_OK);
}

bool CUTMSetupDlg::TransferDataToWindow() {
    m_controls->values.projList = m_projList;
    m_controls->values.choice = m_nChoice;
    m_controls->ShowValues();
    if (m_controls->Choice() == 1) OnChoiceChanged();
    return true;
}

void CUTMSetupDlg::Autoset() {
    // Takes in the typed fields first; ShowValues below would otherwise overwrite them with older
    // working values.
    if (!m_controls->ReadControls()) return;
    AutosetUtm(m_dMeanLongitude, m_dMeanLatitude, m_controls->values.cs);
    m_controls->ShowValues();
}

// Choosing UTM checks the parameters against where the survey lies.
void CUTMSetupDlg::OnChoiceChanged() {
    if (m_controls->Choice() != 1) return;
    m_bProjected = 1;
    if (!m_controls->ReadControls()) return;
    if (m_templateId == kTemplateSetup &&
        !UtmParametersFit(m_controls->values.cs, m_dMeanLongitude, m_dMeanLatitude) &&
        ShowMessage(kUtmMismatchQuestion, MsgIcon::Warning, MsgButtons::OkCancel) == MsgAnswer::Ok)
        Autoset();
}

bool CUTMSetupDlg::Accept() {
    if (!m_controls->ReadControls()) return false;
    const TUtmSetupValues& v = m_controls->values;
    if (v.choice == 1 && m_bProjected && m_templateId == kTemplateSetup &&
        std::fabs(v.cs.m_dCentralMeridian - m_dMeanLongitude) > 3 &&
        ShowMessage(kCentralMeridianQuestion, MsgIcon::Warning, MsgButtons::OkCancel) ==
            MsgAnswer::Ok) {
        Autoset();
        // Stays open so that the user sees the new values; a further OK is needed to commit.
        return false;
    }
    // Must precede Commit, so that a refused entry leaves the settings untouched.
    if (!m_controls->CheckChoice()) return false;

    m_controls->values.Commit();
    m_nChoice = v.choice;
    m_projList = v.projList;
    m_bProjected = v.choice == 1 ? 1 : 0;
    if (v.choice >= 2) m_bProjected = IsLatLongEntry(v.projList[v.choice - 2]) ? 0 : 1;
    return true;
}

}  // namespace tarvex
