/*
 * Edits two numbers and five flags held in public members, which a caller sets beforehand and
 * reads after OK. wxWidgets runs TransferDataToWindow on showing and TransferDataFromWindow on OK.
 * UpdateEnabling ties the dependent controls to the layback and time boxes, both on loading and on
 * each click of those boxes.
 */
#include "kvr/ui/kvr_vintar_dlg.h"

#include <limits>

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "gui/dialog_range.h"
#include "kvr/tools/kvr_tool_checks.h"
#include "platform/c_locale.h"
#include "platform/message_box.h"

namespace tarvex {

CKVRVintarDlg::CKVRVintarDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "More VINTAR Variables") {
    auto* top = new wxBoxSizer(wxVERTICAL);
    // The edit is a reference to the member pointer, so one call both creates the control and
    // stores it for the transfer methods.
    auto row = [this, top](const char* label, wxTextCtrl*& edit, int id) {
        auto* line = new wxBoxSizer(wxHORIZONTAL);
        line->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
        edit = new wxTextCtrl(this, id);
        line->Add(edit);
        top->Add(line, 0, wxLEFT | wxRIGHT | wxTOP, 8);
    };
    auto box = [this, top](const char* label, int id) {
        auto* check = new wxCheckBox(this, id, label);
        top->Add(check, 0, wxLEFT | wxRIGHT | wxTOP, 8);
        return check;
    };
    m_layback = box("Calculate sensor midpoint layback", kIdCalcLayback);
    row("Offset. meters:", m_offset, kIdOffset);
    m_heading = box("Calculate heading", kIdCalcHeading);
    m_speed = box("Calculate speed", kIdCalcSpeed);
    m_time = box("Calculate time", kIdCalcTime);
    row("Average time", m_averageTime, kIdAverageTime);
    m_overwrite = box("Overwrite time variable", kIdOverwriteTime);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);
    Bind(
        wxEVT_CHECKBOX, [this](wxCommandEvent&) { UpdateEnabling(); }, kIdCalcLayback);
    Bind(
        wxEVT_CHECKBOX, [this](wxCommandEvent&) { UpdateEnabling(); }, kIdCalcTime);
}

void CKVRVintarDlg::UpdateEnabling() {
    m_offset->Enable(m_layback->GetValue());
    m_averageTime->Enable(m_time->GetValue());
    m_overwrite->Enable(m_time->GetValue());
}

bool CKVRVintarDlg::TransferDataToWindow() {
    m_offset->ChangeValue(FieldNumberText(m_fOffset));
    m_averageTime->ChangeValue(FieldNumberText(m_fAverageTime));
    m_heading->SetValue(m_bCalcHeading);
    m_speed->SetValue(m_bCalcSpeed);
    m_time->SetValue(m_bCalcTime);
    m_overwrite->SetValue(m_bOverwriteTime);
    m_layback->SetValue(m_bCalcLayback);
    // SetValue on a checkbox sends no wxEVT_CHECKBOX, so the handlers bound in the constructor do
    // not run here and the enabling has to be brought in line by hand.
    UpdateEnabling();
    return true;
}

bool CKVRVintarDlg::TransferDataFromWindow() {
    double offset = 0, average = 0;
    // Both are kept in single precision, which holds no larger number.
    constexpr double kMost = std::numeric_limits<float>::max();
    if (!ReadRangedDouble(m_offset, -kMost, kMost, offset) ||
        !ReadRangedDouble(m_averageTime, -kMost, kMost, average))
        return false;
    // Narrowing waits until the range check has passed, as converting a double beyond float's
    // range is undefined: 1e39 lies above the limit of about 3.4e38. The time box goes along
    // because the average time must be positive only when times are calculated. A refusal returns
    // before any member is changed.
    const std::string refusal = kvr::CheckVintarValues(
        static_cast<float>(offset), m_time->GetValue(), static_cast<float>(average));
    if (!refusal.empty()) {
        ShowMessage(refusal);
        return false;
    }
    m_fOffset = static_cast<float>(offset);
    m_fAverageTime = static_cast<float>(average);
    m_bCalcHeading = m_heading->GetValue();
    m_bCalcSpeed = m_speed->GetValue();
    m_bCalcTime = m_time->GetValue();
    m_bOverwriteTime = m_overwrite->GetValue();
    m_bCalcLayback = m_layback->GetValue();
    return true;
}

}  // namespace tarvex
