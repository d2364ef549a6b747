/*
 * Shows a T450LoadSelection in a dialog and lets the user accept or change the way the log is
 * loaded. The dialog edits its own copy, m_model, and the rules stay in that model: a changed
 * choice is read from the controls, the model updates itself, and all controls are written again
 * with their enabled states. OK checks the separation strictly before the model's Ok runs.
 * InstallT450LoadDialog makes the dialog answer the loader's question and copies the model back
 * only after OK.
 */
#include "instruments/ui/t450_data_dlg.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "gui/dialog_range.h"

namespace tarvex {

CT450DataDlg::CT450DataDlg(wxWindow* parent, const T450LoadSelection& selection)
    : wxDialog(parent, wxID_ANY, "T-450 load selection"), m_model(selection) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* info = new wxFlexGridSizer(2, wxSize(12, 4));
    // Adds a caption with an empty text beside it and returns that text, which
    // TransferDataToWindow fills later.
    const auto pair = [this, info](const char* label, int id) {
        info->Add(new wxStaticText(this, wxID_ANY, label));
        auto* value = new wxStaticText(this, id, "");
        info->Add(value);
        return value;
    };
    m_modeText = pair("T-420 mode:", kIdModeText);
    m_gpsText = pair("GPS status:", kIdGpsText);
    m_version = pair("T-420 version:", kIdVersion);
    top->Add(info, 0, wxALL, 8);
    m_automatic = new wxCheckBox(this, kIdAutomatic, "Use automatic data load");
    top->Add(m_automatic, 0, wxLEFT | wxRIGHT, 8);
    top->Add(new wxStaticText(this, wxID_ANY, "Load data as:"), 0, wxLEFT | wxRIGHT | wxTOP, 8);
    m_loadAs = new wxChoice(this, kIdLoadAs);
    // The texts are added in array order, so the list position is the model's m_nLoadIndex.
    for (const char* text : kT450LoadTexts) m_loadAs->Append(text);
    top->Add(m_loadAs, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
    m_simple = new wxCheckBox(this, kIdSimpleSurvey, "Load Line / Station data as Simple Survey");
    top->Add(m_simple, 0, wxALL, 8);
    auto* separation = new wxBoxSizer(wxHORIZONTAL);
    separation->Add(new wxStaticText(this, wxID_ANY, "Gradiometer separation:"), 0,
                    wxALIGN_CENTER_VERTICAL);
    m_separation = new wxTextCtrl(this, kIdSeparation, "");
    separation->Add(m_separation, 0, wxLEFT, 8);
    top->Add(separation, 0, wxLEFT | wxRIGHT, 8);
    for (const char* note : {"Note: gradient is computes as:", "GRADIENT=(BOTTOM-TOP)/SEPARATION",
                             "Use negative separation to reverse", "order of senssors"})
        top->Add(new wxStaticText(this, wxID_ANY, note), 0, wxLEFT | wxRIGHT, 8);
    top->Add(CreateSeparatedButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);

    // The controls are read first, because TransferDataToWindow rewrites them all and would
    // otherwise drop edits not yet in the model. Detection is applied only when the box has just
    // been ticked, not when it is cleared.
    m_automatic->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
        ReadControls();
        if (m_model.m_bAutomatic) m_model.ApplyDetection();
        m_model.UpdateControls();
        TransferDataToWindow();
    });
    m_loadAs->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
        ReadControls();
        m_model.UpdateControls();
        TransferDataToWindow();
    });
    Bind(wxEVT_BUTTON, &CT450DataDlg::OnOk, this, wxID_OK);
    // Bound handlers run before wxDialog's own, so detection has set the model by the time the
    // controls are first filled.
    Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent& e) {
        m_model.ApplyDetection();
        m_model.UpdateControls();
        e.Skip();  // then the values go into the controls
    });
}

bool CT450DataDlg::TransferDataToWindow() {
    m_modeText->SetLabel(m_model.m_strModeText);
    m_gpsText->SetLabel(m_model.m_strGpsText);
    m_version->SetLabel(m_model.m_strVersion);
    m_automatic->SetValue(m_model.m_bAutomatic != 0);
    m_loadAs->SetSelection(m_model.m_nLoadIndex);
    m_simple->SetValue(m_model.m_bSimpleSurvey != 0);
    m_separation->ChangeValue(wxString::Format("%g", m_model.m_dSeparation));
    ShowControlStates();
    return true;
}

// Enabled states come from the model's flags, so UpdateControls has to run before this for a new
// choice to show.
void CT450DataDlg::ShowControlStates() {
    m_loadAs->Enable(m_model.m_bIndexEnabled);
    m_simple->Enable(m_model.m_bSimpleEnabled);
    m_separation->Enable(m_model.m_bSeparationEnabled);
}

// Copies the controls into the model without any message. No selection (-1) becomes index 0, and a
// separation that does not parse leaves the model's last number in place.
void CT450DataDlg::ReadControls() {
    m_model.m_bAutomatic = m_automatic->GetValue() ? 1 : 0;
    m_model.m_nLoadIndex = m_loadAs->GetSelection() < 0 ? 0 : m_loadAs->GetSelection();
    m_model.m_bSimpleSurvey = m_simple->GetValue() ? 1 : 0;
    double separation = 0;
    if (ParseDialogNumber(m_separation->GetValue(), separation)) m_model.m_dSeparation = separation;
}

// wxDialog calls this after OnOk has skipped the event. It accepts without conditions, since the
// separation was already checked there.
bool CT450DataDlg::TransferDataFromWindow() {
    ReadControls();
    return true;
}

void CT450DataDlg::OnOk(wxCommandEvent& event) {
    // The quiet read keeps the last separation for a half-typed one while the choices change;
    // OK takes only a number.
    double separation = m_model.m_dSeparation;
    // A disabled field is not checked, so its text cannot block OK; the model's separation is used
    // instead. A refused number returns without Skip, which keeps the dialog open.
    if (m_separation->IsEnabled() && !ReadDialogDouble(m_separation, separation)) return;
    ReadControls();
    // Set after ReadControls, so that the model's Ok works with the number checked above.
    m_model.m_dSeparation = separation;
    m_model.Ok();
    event.Skip();
}

void InstallT450LoadDialog() {
    // The dialog works on a copy of the selection, so returning false leaves the caller's values
    // as they were.
    T450LoadDialog() = [](T450LoadSelection& selection) {
        CT450DataDlg dialog(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, selection);
        if (dialog.ShowModal() != wxID_OK) return false;
        selection = dialog.m_model;
        return true;
    };
}

}  // namespace tarvex
