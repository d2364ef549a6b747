/*
 * Builds the "Despike Setup" window around a DespikeSetup that it holds by reference, so that
 * object must outlive the window. ReadFields carries the field texts into it before Apply and
 * before Close. Undo calls the setup without reading the fields first. After Apply and Undo the
 * buttons are enabled again from the setup's own answers.
 */
#include "processing/ui/despike_dlg.h"

#include <chrono>

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "gui/dialog_helpers.h"
#include "gui/spin_number_field.h"
#include "processing/filters/despike_readings.h"

namespace tarvex {

CDespikeDlg::CDespikeDlg(wxWindow* parent, DespikeSetup& setup)
    : wxDialog(parent, wxID_ANY, "Despike Setup"), m_setup(setup) {
    auto* grid = new wxFlexGridSizer(2, wxSize(8, 6));
    grid->Add(new wxStaticText(this, wxID_ANY, "Peak Threshold"), 0, wxALIGN_CENTER_VERTICAL);
    m_threshold = new wxTextCtrl(this, ID_PEAK_THRESHOLD, wxString::FromUTF8(setup.thresholdText));
    auto* thresholdRow = new wxBoxSizer(wxHORIZONTAL);
    thresholdRow->Add(m_threshold, 1, wxEXPAND);
    thresholdRow->Add(new wxStaticText(this, wxID_ANY, "nT"), 0, wxALIGN_CENTER_VERTICAL | wxLEFT,
                      4);
    grid->Add(thresholdRow, 1, wxEXPAND);
    grid->Add(new wxStaticText(this, wxID_ANY, "Maximum Spike Readings"), 0,
              wxALIGN_CENTER_VERTICAL);
    auto* countRow = new wxBoxSizer(wxHORIZONTAL);
    auto* count = new SpinNumberField(this, ID_MAX_SPIKE_READINGS, 1, kMaxSpikeReadingsLimit, 1);
    count->ChangeValue(wxString::FromUTF8(setup.maxSpikeText));
    // The set-up steps the count, faster while an arrow is held.
    count->SetStepRule([this](double typed, int direction) {
        // The number handed in by the field becomes the setup's text before SpinStep is called.
        // Otherwise the setup would still hold the count from the last ReadFields or arrow step.
        m_setup.maxSpikeText = FieldText(NumberText(typed));
        // Seconds with a fraction, from a clock that never runs backwards, so a change of the
        // system time cannot upset the timing of a held arrow.
        const double now =
            std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
                .count();
        return m_setup.SpinStep(direction, now);
    });
    m_maxSpike = count;
    countRow->Add(m_maxSpike, 1, wxEXPAND);
    count->AddArrows(countRow, ID_SPIN);
    grid->Add(countRow, 1, wxEXPAND);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    m_apply = new wxButton(this, ID_APPLY, "Apply");
    m_undo = new wxButton(this, ID_UNDO, "Undo");
    buttons->Add(m_apply, 0, wxRIGHT, 6);
    buttons->Add(m_undo, 0, wxRIGHT, 6);
    buttons->Add(new wxButton(this, ID_CLOSE, "Close"));
    m_apply->SetDefault();

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 0, wxALL | wxEXPAND, 10);
    top->Add(buttons, 0, wxALL | wxALIGN_RIGHT, 10);
    SetSizerAndFit(top);
    // Escape cancels: nothing is stored.
    CancelOnEscape(*this);

    Bind(wxEVT_BUTTON, &CDespikeDlg::OnApply, this, ID_APPLY);
    Bind(wxEVT_BUTTON, &CDespikeDlg::OnUndo, this, ID_UNDO);
    Bind(wxEVT_BUTTON, &CDespikeDlg::OnClose, this, ID_CLOSE);
    // Gives the buttons their first state, since neither handler that refreshes them has run yet.
    UpdateButtons();
}

void CDespikeDlg::ReadFields() {
    m_setup.thresholdText = FieldText(m_threshold->GetValue());
    m_setup.maxSpikeText = FieldText(m_maxSpike->GetValue());
}

void CDespikeDlg::UpdateButtons() {
    m_apply->Enable(m_setup.ApplyEnabled());
    m_undo->Enable(m_setup.UndoEnabled());
}

void CDespikeDlg::OnApply(wxCommandEvent&) {
    ReadFields();
    m_setup.Apply();
    UpdateButtons();
}

void CDespikeDlg::OnUndo(wxCommandEvent&) {
    m_setup.Undo();
    UpdateButtons();
}

void CDespikeDlg::OnClose(wxCommandEvent&) {
    ReadFields();
    // The window ends only if the setup's Close returns true; on false it stays open and the
    // fields are not touched here.
    if (m_setup.Close()) FinishDialog(*this, wxID_OK);
}

}  // namespace tarvex
