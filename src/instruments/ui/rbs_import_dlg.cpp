/*
 * Builds the RBS import dialog and moves its settings between public fields and controls. A caller
 * sets the fields, shows the dialog and reads them after OK. When a log is given, its error counts
 * decide the state of the correction box, and OnOk writes role and correction into that log; the
 * time-zone choice is left in the fields for the caller.
 */
#include "instruments/ui/rbs_import_dlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "instruments/rbs/rbs_log.h"

namespace tarvex {

CRBSImportDlg::CRBSImportDlg(wxWindow* parent, CRbsLog* log)
    : wxDialog(parent, wxID_ANY, "Remote Base station (RBS) data"),
      m_pLog(log),
      m_aZones(RbsTimeZones()) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    const auto add = [top](wxWindow* w, int flags = wxLEFT | wxRIGHT | wxTOP) {
        top->Add(w, 0, flags | wxEXPAND, 8);
    };
    add(new wxStaticText(this, wxID_ANY, "How to use RBS data:"));
    m_role = new wxChoice(this, kIdRole);
    m_role->Append("Use as Base Station");
    m_role->Append("Use as Rover (GPS + Data)");
    add(m_role);
    add(new wxStaticText(this, wxID_ANY, "NOTE: RBS DATA IS RECORDED IN UTC TIME."));
    m_adjust = new wxCheckBox(this, kIdAdjustTime, "Adjust RBS time stamps to the time zone:");
    add(m_adjust);
    m_zone = new wxChoice(this, kIdTimeZone);
    for (const TTimeZoneEntry& zone : m_aZones) m_zone->Append(wxString::FromUTF8(zone.m_strName));
    add(m_zone);
    add(new wxStaticText(this, wxID_ANY, "RBS FLAGS:"));
    auto* grid = new wxFlexGridSizer(2, wxSize(12, 4));
    for (int k = 0; k < 4; ++k)
        for (int j = 0; j < 2; ++j) {
            m_errorTexts[k][j] = new wxStaticText(this, kErrorLabelIds[k][j], "");
            grid->Add(m_errorTexts[k][j]);
        }
    top->Add(grid, 0, wxLEFT | wxRIGHT | wxTOP, 8);
    m_correct = new wxCheckBox(this, kIdCorrectErrors, "Correct RBS errors automatically");
    add(m_correct);
    top->Add(CreateSeparatedButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);

    m_adjust->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& e) { m_zone->Enable(e.IsChecked()); });
    Bind(wxEVT_BUTTON, &CRBSImportDlg::OnOk, this, wxID_OK);
}

bool CRBSImportDlg::TransferDataToWindow() {
    m_role->SetSelection(m_nRole == 1 ? 1 : 0);
    m_adjust->SetValue(m_bAdjustTime != 0);
    m_zone->SetSelection(
        m_nTimeZone >= 0 && m_nTimeZone < static_cast<int>(m_aZones.size()) ? m_nTimeZone : 0);
    // SetValue sends no checkbox event, so the handler bound in the constructor does not run here
    // and the zone list has to be enabled or disabled directly.
    m_zone->Enable(m_bAdjustTime != 0);
    m_correct->SetValue(m_bCorrectErrors != 0);
    if (m_pLog && m_pLog->m_aErrors.size() == 4) {
        for (int k = 0; k < 4; ++k) {
            m_errorTexts[k][0]->SetLabel(m_pLog->m_aErrors[k].text);
            m_errorTexts[k][1]->SetLabel(wxString::Format("%d", m_pLog->m_aErrors[k].count));
        }
        // The log overrides the caller's m_bCorrectErrors: with an error total of 3 the box is
        // enabled and ticked even if the field was 0, and with a total of 0 it is greyed and
        // cleared.
        const bool anyError = m_pLog->ErrorTotal() > 0;
        m_correct->Enable(anyError);
        m_correct->SetValue(anyError);
        // The labels were empty when the constructor sized the dialog, so it is laid out and
        // fitted again.
        Layout();
        Fit();
    }
    return true;
}

bool CRBSImportDlg::TransferDataFromWindow() {
    m_nRole = m_role->GetSelection() == 1 ? 1 : 0;
    m_bAdjustTime = m_adjust->GetValue() ? 1 : 0;
    m_nTimeZone = m_zone->GetSelection() < 0 ? 0 : m_zone->GetSelection();
    m_bCorrectErrors = m_correct->GetValue() ? 1 : 0;
    return true;
}

void CRBSImportDlg::OnOk(wxCommandEvent& event) {
    // Returning without Skip swallows the click, and the dialog stays open.
    if (!Validate() || !TransferDataFromWindow()) return;
    if (m_pLog) {
        m_pLog->m_bRover = m_nRole;
        m_pLog->m_bCorrectErrors = m_bCorrectErrors;
    }
    // Skip passes the click on to wxDialog's own OK handling, which closes the dialog; the log is
    // filled before that.
    event.Skip();
}

}  // namespace tarvex
