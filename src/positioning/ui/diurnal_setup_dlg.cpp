/*
 * Shows a time offset as either a typed bias or a time zone and turns the answer back into tenths
 * of a second. One class serves three windows: the template id picks the title, the labels and the
 * optional controls. EditTimeOffset fills the public members, the init event copies them to the
 * controls, OK copies them back, and Choice hands them to the conversion. The UTC box decides
 * whether the bias or the zone counts.
 */
#include "positioning/ui/diurnal_setup_dlg.h"

#include <algorithm>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "gui/dialog_range.h"
#include "platform/c_locale.h"

namespace tarvex {
namespace {

// An id other than the two named here gets the positions title; the clock bias label in the
// constructor falls back in the same way.
const char* Title(int templateId) {
    switch (templateId) {
        case CDiurnalSetupDlg::kDiurnalSetup:
            return "Diurnal Setup";
        case CDiurnalSetupDlg::kReadingsTimeOffset:
            return "Readings time offset";
        default:
            return "Positions time offset";
    }
}

wxString NumberText(double value) { return wxString::FromUTF8(FieldNumberText(value)); }

}  // namespace

CDiurnalSetupDlg::CDiurnalSetupDlg(wxWindow* parent, int templateId, const LocalTimeZone& localZone)
    : wxDialog(parent, wxID_ANY, Title(templateId)), m_aTimeZones(BuildTimeZoneTable(localZone)) {
    const bool base = templateId == kDiurnalSetup;
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* grid = new wxFlexGridSizer(2, wxSize(8, 4));
    if (base) {
        m_diurnalBias = new wxTextCtrl(this, kIdDiurnalBias);
        grid->Add(new wxStaticText(this, wxID_ANY, "Bias to add to diurnal magnetic values:"), 0,
                  wxALIGN_CENTER_VERTICAL);
        grid->Add(m_diurnalBias, 1, wxEXPAND);
    }
    m_timeBias = new wxTextCtrl(this, kIdTimeBias);
    const char* biasLabel = base ? "Bias to add to diurnal clock:"
                            : templateId == kReadingsTimeOffset
                                ? "Time bias to add to readings clock:"
                                : "Time bias to add to positions clock:";
    grid->Add(new wxStaticText(this, wxID_ANY, biasLabel), 0, wxALIGN_CENTER_VERTICAL);
    auto* biasRow = new wxBoxSizer(wxHORIZONTAL);
    biasRow->Add(m_timeBias, 1, wxRIGHT, 4);
    m_unit = new wxChoice(this, kIdUnit);
    for (const char* unit : {"seconds", "minutes", "hours", "days"}) m_unit->Append(unit);
    biasRow->Add(m_unit);
    grid->Add(biasRow, 1, wxEXPAND);
    top->Add(grid, 0, wxEXPAND | wxALL, 8);
    m_utc = new wxCheckBox(this, kIdUtc,
                           base ? "Base station in UTC, convert to local time using time zone:"
                                : "Readings in UTC, convert to local time using time zone:");
    top->Add(m_utc, 0, wxLEFT | wxRIGHT, 8);
    m_zone = new wxChoice(this, kIdZone);
    // Rows are appended in table order, so the selected row number is also the index into
    // m_aTimeZones.
    for (const TTimeZoneEntry& z : m_aTimeZones) m_zone->Append(wxString::FromUTF8(z.m_strName));
    top->Add(m_zone, 0, wxEXPAND | wxALL, 8);
    if (templateId == kReadingsTimeOffset) {
        m_applyToPositions = new wxCheckBox(this, kIdApplyToPositions,
                                            "Apply time offset to matching position data");
        top->Add(m_applyToPositions, 0, wxLEFT | wxRIGHT | wxBOTTOM, 8);
    }
    top->Add(new wxStaticText(this, wxID_ANY, "Last used  bias/zone:"), 0, wxLEFT | wxRIGHT, 8);
    m_lastUsed =
        new wxTextCtrl(this, kIdLastUsed, "", wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    top->Add(m_lastUsed, 0, wxEXPAND | wxALL, 8);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);

    // This handler runs instead of the stock one, as it does not skip the event, so OnInit can
    // adjust the bias before the values reach the controls.
    Bind(wxEVT_INIT_DIALOG, &CDiurnalSetupDlg::OnInit, this);
    m_utc->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
        m_bUtc = m_utc->GetValue() ? 1 : 0;
        UpdateEnabling();
    });
    // Only the unit changes, not the number: a bias of 5 switched from seconds to minutes then
    // means 5 minutes.
    m_unit->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { m_nTimeUnit = m_unit->GetSelection(); });
    m_zone->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { m_nTimeZone = m_zone->GetSelection(); });
}

void CDiurnalSetupDlg::OnInit(wxInitDialogEvent&) {
    // With the zone in force the typed bias plays no part: it shows 0.
    if (m_bUtc) m_dTimeBias = 0;
    TransferDataToWindow();
    UpdateEnabling();
}

bool CDiurnalSetupDlg::TransferDataToWindow() {
    if (m_diurnalBias) m_diurnalBias->ChangeValue(NumberText(m_dDiurnalBias));
    m_timeBias->ChangeValue(NumberText(m_dTimeBias));
    // A remembered index outside the list is pulled to its nearest end, so 7 selects days and -1
    // selects seconds. The member itself keeps its value until the selection is read back.
    m_unit->SetSelection(std::clamp(m_nTimeUnit, 0, 3));
    m_utc->SetValue(m_bUtc != 0);
    // The upper limit relies on the table having kTimeZoneRows rows; the two must change together.
    m_zone->SetSelection(std::clamp(m_nTimeZone, 0, kTimeZoneRows - 1));
    if (m_applyToPositions) m_applyToPositions->SetValue(m_bApplyToPositions != 0);
    m_lastUsed->ChangeValue(wxString::FromUTF8(m_strLastUsed));
    return true;
}

bool CDiurnalSetupDlg::TransferDataFromWindow() {
    // Both numbers go into locals first, so a refused field leaves every member unchanged. Without
    // a diurnal field the local still holds the old bias, and storing it below has no effect.
    double diurnal = m_dDiurnalBias, bias = 0;
    if (m_diurnalBias && !ReadRangedDouble(m_diurnalBias, -115000, 115000, diurnal)) return false;
    if (!ReadRangedDouble(m_timeBias, -214748364.7, 214748364.8, bias)) return false;
    m_dDiurnalBias = diurnal;
    m_dTimeBias = bias;
    m_nTimeUnit = m_unit->GetSelection();
    m_bUtc = m_utc->GetValue() ? 1 : 0;
    m_nTimeZone = m_zone->GetSelection();
    if (m_applyToPositions) m_bApplyToPositions = m_applyToPositions->GetValue() ? 1 : 0;
    return true;
}

void CDiurnalSetupDlg::UpdateEnabling() {
    // The box is read, not m_bUtc, so the controls must be filled before this is called, as OnInit
    // does.
    const bool utc = m_utc->GetValue();
    m_timeBias->Enable(!utc);
    m_unit->Enable(!utc);
    m_zone->Enable(utc);
}

bool EditTimeOffset(wxWindow* parent, int templateId, double& offsetTenths, TimeBiasChoice& last,
                    const LocalTimeZone& localZone) {
    CDiurnalSetupDlg dialog(parent, templateId, localZone);
    // The text is made before `last` is overwritten below, so it describes the previous use.
    dialog.m_strLastUsed = LastUsedText(last, dialog.m_aTimeZones);
    dialog.m_nTimeUnit = last.unit;
    // The starting bias comes from the offset the data has now, expressed in the last unit, and
    // not from last.bias.
    dialog.m_dTimeBias = BiasInUnit(offsetTenths, last.unit);
    dialog.m_nTimeZone = last.zone;
    dialog.m_bUtc = last.utc;
    if (dialog.ShowModal() == wxID_CANCEL) return false;
    const TimeBiasChoice choice = dialog.Choice();
    // The conversion yields seconds while the caller stores tenths: 90 seconds is stored as 900.
    offsetTenths = TimeOffsetSeconds(choice, localZone) * 10.0;
    // The typed bias is remembered only when it was used.
    const double lastBias = choice.utc ? last.bias : choice.bias;
    // This copy overwrites last.bias, which is why lastBias had to be worked out before it. With
    // UTC chosen, the earlier bias is then put back.
    last = choice;
    last.bias = lastBias;
    return true;
}

}  // namespace tarvex
