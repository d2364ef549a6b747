/*
 * Lays out the dialog for the spectral model's four start values and moves them between its public
 * fields and its controls. The caller fills the fields before showing the dialog; the framework
 * then calls TransferDataToWindow, and on OK TransferDataFromWindow. Both numbers are read into
 * locals before a field is stored, so a rejected entry leaves the fields as they were.
 */
#include "model/ui/spectra_model_dlg.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "gui/dialog_range.h"
#include "gui/spin_number_field.h"

namespace tarvex {

CSpectraModelDlg::CSpectraModelDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Spectrum model parameters") {
    auto* type = new wxStaticBoxSizer(wxVERTICAL, this, "Model type");
    auto* typeGrid = new wxFlexGridSizer(2, 6, 6);
    typeGrid->Add(new wxStaticText(type->GetStaticBox(), wxID_ANY, "Geological slopes:"), 0,
                  wxALIGN_CENTER_VERTICAL);
    const wxString geology[] = {"1", "2", "3"};
    m_pGeology = new wxChoice(type->GetStaticBox(), kIdGeology, wxDefaultPosition, wxDefaultSize, 3,
                              geology);
    typeGrid->Add(m_pGeology);
    typeGrid->Add(new wxStaticText(type->GetStaticBox(), wxID_ANY, "Time variation slopes:"), 0,
                  wxALIGN_CENTER_VERTICAL);
    const wxString time[] = {"1", "2"};
    m_pTime =
        new wxChoice(type->GetStaticBox(), kIdTime, wxDefaultPosition, wxDefaultSize, 2, time);
    typeGrid->Add(m_pTime);
    type->Add(typeGrid, 0, wxALL, 6);

    auto* start = new wxStaticBoxSizer(wxVERTICAL, this, "Parameters to help start optimization:");
    auto* startGrid = new wxFlexGridSizer(2, 6, 6);
    startGrid->Add(new wxStaticText(start->GetStaticBox(), wxID_ANY, "Number of low freq. points:"),
                   0, wxALIGN_CENTER_VERTICAL);
    auto* points = new wxBoxSizer(wxHORIZONTAL);
    auto* lowPoints = new SpinNumberField(start->GetStaticBox(), kIdPoints, 5, 100000, 5);
    m_pPoints = lowPoints;
    points->Add(m_pPoints);
    m_pSpin = lowPoints->AddArrows(points, kIdSpin);
    startGrid->Add(points);
    startGrid->Add(new wxStaticText(start->GetStaticBox(), wxID_ANY, "Tail lenght, %:"), 0,
                   wxALIGN_CENTER_VERTICAL);
    m_pTail = new wxTextCtrl(start->GetStaticBox(), kIdTail);
    startGrid->Add(m_pTail);
    start->Add(startGrid, 0, wxALL, 6);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(type, 0, wxEXPAND | wxALL, 8);
    top->Add(start, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
    auto* defaults = new wxButton(this, kIdDefaults, "Set all to defaults");
    top->Add(defaults, 0, wxALL, 8);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);

    defaults->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSetDefaults(); });
}

bool CSpectraModelDlg::TransferDataToWindow() {
    // The fields hold list positions, not slope counts: 0 selects "1". A position outside the list
    // is pulled to its nearest end, so 7 selects "3".
    m_pGeology->SetSelection(std::clamp(m_nGeologyChoice, 0, 2));
    m_pTime->SetSelection(std::clamp(m_nTimeChoice, 0, 1));
    // ChangeValue, unlike SetValue, sends no text event, so filling the dialog does not look like
    // typing.
    m_pPoints->ChangeValue(wxString::Format("%d", m_nLowFreqPoints));
    m_pTail->ChangeValue(wxString::Format("%g", m_dTailLength));
    return true;
}

bool CSpectraModelDlg::TransferDataFromWindow() {
    int points = 0;
    double tail = 0;
    // Returning false keeps the dialog open for another try.
    if (!m_pPoints->Read(points)) return false;
    if (!ReadRangedDouble(m_pTail, 0.01, 100.0, tail)) return false;
    // With nothing selected GetSelection gives -1; that is stored as 0, the first item.
    m_nGeologyChoice = std::max(m_pGeology->GetSelection(), 0);
    m_nTimeChoice = std::max(m_pTime->GetSelection(), 0);
    m_nLowFreqPoints = points;
    m_dTailLength = tail;
    return true;
}

// Writes the fields at once, not only the controls, so a caller should take the fields only after
// the dialog ended with OK.
void CSpectraModelDlg::OnSetDefaults() {
    m_dTailLength = 5.0;
    m_nGeologyChoice = 0;
    m_nLowFreqPoints = 20;
    m_nTimeChoice = 0;
    TransferDataToWindow();
}

}  // namespace tarvex
