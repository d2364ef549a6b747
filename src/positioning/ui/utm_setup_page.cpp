/*
 * Edits the wizard's coordinate system and writes it to the shared settings when the page is left,
 * with utm.dat as an optional store. Filling the page combines those settings with the list and
 * choice held in the members, and Commit sends the controls' working values back to both. Save and
 * load work on the controls, so a loaded set-up reaches the settings only at the next Commit.
 * Moving forward adds a check that the chosen projection still resolves.
 */
#include "positioning/ui/utm_setup_page.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/filedlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "platform/folders.h"
#include "positioning/ui/utm_setup_controls.h"
#include "positioning/utm_setup_file.h"
#include "settings/cs_info.h"

namespace tarvex {

CUTMSetupPage::CUTMSetupPage(wxWizard* parent) : wxWizardPageSimple(parent) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, wxID_ANY, "Select UTM transformation parameters"), 0, wxALL, 6);
    m_controls = new CUtmSetupControls(this, CUtmSetupControls::Form::Page);
    top->Add(m_controls, 1, wxEXPAND);
    m_fromData = new wxCheckBox(this, kIdChooseFromData, "Choose parameters from data");
    top->Add(m_fromData, 0, wxALL, 6);
    auto* files = new wxBoxSizer(wxHORIZONTAL);
    auto* save = new wxButton(this, kIdSave, "Save...");
    auto* load = new wxButton(this, kIdLoad, "Load...");
    files->Add(save, 0, wxRIGHT, 6);
    files->Add(load);
    top->Add(files, 0, wxALL, 6);
    SetSizerAndFit(top);

    chooseFile = [this](bool saving) -> std::string {
        wxFileDialog dlg(
            this, saving ? "Save" : "Load", ConfigFolder().string(), "utm.dat",
            wxFileSelectorDefaultWildcardStr,
            saving ? (wxFD_SAVE | wxFD_OVERWRITE_PROMPT) : (wxFD_OPEN | wxFD_FILE_MUST_EXIST));
        return dlg.ShowModal() == wxID_OK ? dlg.GetPath().utf8_string() : std::string();
    };
    m_fromData->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
        m_controls->SetChooseFromData(m_fromData->GetValue());
    });
    save->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { SaveSetup(); });
    load->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { LoadSetup(); });

    // Forward runs the extra projection check, backward only commits; either way a field that
    // cannot be read vetoes the change. The event is not skipped for this page, so it goes no
    // further.
    Bind(wxEVT_WIZARD_PAGE_CHANGING, [this](wxWizardEvent& e) {
        if (e.GetPage() != this) return e.Skip();
        const bool ok = e.GetDirection() ? LeaveForward() : Commit();
        if (!ok) e.Veto();
    });
    Bind(wxEVT_WIZARD_PAGE_CHANGED, [this](wxWizardEvent& e) {
        if (e.GetPage() == this) {
            if (wxWindow* back = GetParent()->FindWindow(wxID_BACKWARD)) back->Enable();
            if (wxWindow* next = GetParent()->FindWindow(wxID_FORWARD)) next->Enable();
        }
        e.Skip();
    });
    Bind(wxEVT_WIZARD_CANCEL, [this](wxWizardEvent& e) {
        // The result is ignored: a field that cannot be read does not block cancelling, and the
        // settings then keep what they held.
        Commit();
        e.Skip();
    });
}

bool CUTMSetupPage::TransferDataToWindow() {
    // FromSettings leaves the list empty and the choice at 0, so both are filled in from the
    // members before anything is shown.
    m_controls->values = TUtmSetupValues::FromSettings();
    m_controls->values.projList = m_projList;
    m_controls->values.choice = m_nChoice;
    m_controls->ShowValues();
    m_fromData->SetValue(m_bChooseFromData != 0);
    // SetValue on a wxCheckBox sends no event, so the controls have to be told separately.
    m_controls->SetChooseFromData(m_bChooseFromData != 0);
    return true;
}

bool CUTMSetupPage::Commit() {
    if (!m_controls->ReadControls()) return false;
    const TUtmSetupValues& v = m_controls->values;
    m_bChooseFromData = m_fromData->GetValue() ? 1 : 0;
    v.Commit();
    m_bUseOnInput = v.choice > 0 ? 1 : 0;
    m_projList = v.projList;
    m_nChoice = v.choice;
    // Read after v.Commit, which builds the definition; empty for choices 0 and 1.
    m_strCommittedDef = g_CsSettings.m_strProjDef;
    return true;
}

bool CUTMSetupPage::LeaveForward() {
    if (!Commit()) return false;
    // What was just committed stays in the settings until the next commit.
    if (!m_controls->CheckChoice()) {
        // CheckChoice has put the controls back to no projection; the members follow, so that
        // refilling the page does not bring the removed entry back.
        m_nChoice = 0;
        m_projList = m_controls->ProjList();
        return false;
    }
    return true;
}

void CUTMSetupPage::SaveSetup() {
    if (!m_controls->ReadControls()) return;
    const std::string path = chooseFile ? chooseFile(true) : std::string();
    if (path.empty()) return;
    TUtmSetupFile data;
    data.values = m_controls->values;
    data.useOnInput = data.values.choice > 0 ? 1 : 0;
    data.inverseOnOutput = m_bInverseOnOutput;
    data.autoChoose = m_fromData->GetValue() ? 1 : 0;
    SaveUtmSetupFile(path, data);
}

void CUTMSetupPage::LoadSetup() {
    if (!m_controls->ReadControls()) return;
    const std::string path = chooseFile ? chooseFile(false) : std::string();
    if (path.empty()) return;
    TUtmSetupFile data;
    // A short file or a line that does not scan keeps the value already held, so the present state
    // goes in first.
    data.values = m_controls->values;
    data.useOnInput = m_bUseOnInput;
    data.inverseOnOutput = m_bInverseOnOutput;
    data.autoChoose = m_fromData->GetValue() ? 1 : 0;
    if (!LoadUtmSetupFile(path, data)) return;
    m_bUseOnInput = data.useOnInput;
    m_bInverseOnOutput = data.inverseOnOutput;
    m_fromData->SetValue(data.autoChoose != 0);
    m_controls->values = data.values;
    m_controls->ShowValues();
    m_controls->SetChooseFromData(data.autoChoose != 0);
}

}  // namespace tarvex
