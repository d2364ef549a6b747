/*
 * Edits the two clock differences and the day-change choice of a correction request in a modal
 * dialog. The values live in plain int members: wxWidgets calls TransferDataToWindow when the
 * dialog opens and TransferDataFromWindow when OK is pressed, and the members are read after that.
 * InstallGpsCorrection puts a callback in the shared document dialogs, and that callback builds
 * the dialog from the request and copies the result back.
 */
#include "positioning/ui/gps_correction_dlg.h"

#include <climits>

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "gui/dialog_range.h"
#include "gui/spin_number_field.h"
#include "model/document/doc_ui.h"
#include "model/ui/doc_dialogs.h"
#include "positioning/gps_time/gps_diff.h"

namespace tarvex {

CGpsCorreDlg::CGpsCorreDlg(wxWindow* parent, const GpsCorrectionRequest& request)
    : wxDialog(parent, wxID_ANY, "GPS correction"),
      m_nHours(request.hours),
      m_nSeconds(request.seconds),
      m_bNoDayChange(request.noDayChange) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* name = new wxBoxSizer(wxHORIZONTAL);
    name->Add(new wxStaticText(this, wxID_ANY, "File name:"), 0, wxRIGHT, 6);
    name->Add(new wxStaticText(this, kIdFileName, wxString::FromUTF8(request.fileName)));
    top->Add(name, 0, wxALL, 8);
    // Three columns hold a label, its number field and the field's arrows, so each field is added
    // to the grid before AddArrows is called with it.
    auto* grid = new wxFlexGridSizer(3, wxSize(6, 4));
    // The differences are any whole numbers, and the arrows step on through all of them.
    auto* hours = new SpinNumberField(this, kIdHours, INT_MIN, INT_MAX, 0);
    auto* seconds = new SpinNumberField(this, kIdSeconds, INT_MIN, INT_MAX, 0);
    m_hours = hours;
    m_seconds = seconds;
    grid->Add(new wxStaticText(this, wxID_ANY, "Time diff. Local->GPS (hours):"), 0,
              wxALIGN_CENTER_VERTICAL);
    grid->Add(m_hours);
    m_hoursSpin = hours->AddArrows(grid, kIdHoursSpin);
    grid->Add(new wxStaticText(this, wxID_ANY, "Time diff: Local->UTC  (sec):"), 0,
              wxALIGN_CENTER_VERTICAL);
    grid->Add(m_seconds);
    m_secondsSpin = seconds->AddArrows(grid, kIdSecondsSpin);
    top->Add(grid, 0, wxALL, 8);
    m_noDayChange = new wxCheckBox(this, kIdNoDayChange, "Do not track day change");
    top->Add(m_noDayChange, 0, wxALL, 8);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);
}

bool CGpsCorreDlg::TransferDataToWindow() {
    m_hours->SetValue(wxString::Format("%d", m_nHours));
    m_seconds->SetValue(wxString::Format("%d", m_nSeconds));
    m_noDayChange->SetValue(m_bNoDayChange != 0);
    return true;
}

// Both fields are read into locals first, so a bad seconds field leaves m_nHours as it was too.
// Returning false keeps the dialog open.
bool CGpsCorreDlg::TransferDataFromWindow() {
    int hours = 0, seconds = 0;
    if (!m_hours->Read(hours) || !m_seconds->Read(seconds)) return false;
    m_nHours = hours;
    m_nSeconds = seconds;
    m_bNoDayChange = m_noDayChange->GetValue() ? 1 : 0;
    return true;
}

void InstallGpsCorrection() {
    InstallGpsCorrectionTable();
    DocumentDialogs().gpsCorrection = [](GpsCorrectionRequest& request) {
        // The day-change choice starts unticked every time.
        request.noDayChange = 0;
        CGpsCorreDlg dialog(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, request);
        // Leaving without OK keeps the request's hours and seconds, while noDayChange is already 0
        // by then.
        if (dialog.ShowModal() != wxID_OK) return false;
        request.hours = dialog.m_nHours;
        request.seconds = dialog.m_nSeconds;
        request.noDayChange = dialog.m_bNoDayChange;
        return true;
    };
}

}  // namespace tarvex
