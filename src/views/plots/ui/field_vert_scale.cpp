/*
 * Edits the field range and colour settings of a plot through members that the caller fills before
 * showing the dialog and reads after OK. TransferDataToWindow copies them into the controls, and
 * TransferDataFromWindow checks the controls and copies them back. The equalize box and the relief
 * dialog also write their members at once, because the state of other controls depends on them.
 */
#include "views/plots/ui/field_vert_scale.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "gui/dialog_range.h"
#include "platform/message_box.h"
#include "views/plots/ui/reading_view.h"
#include "views/plots/ui/shaded_dlg.h"

namespace tarvex {

namespace {

wxString Fixed3(double v) {
    // Large enough for any double: the largest has 309 digits before the point, which with sign,
    // point, three decimals and the final zero makes 315 characters.
    char text[400];
    std::snprintf(text, sizeof text, "%.3lf", v);
    return text;
}

}  // namespace

CFieldVertScale::CFieldVertScale(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Set Vertical Scaling") {
    auto* grid = new wxFlexGridSizer(2, 6, 6);
    grid->Add(new wxStaticText(this, wxID_ANY, "Maximum field:"), 0, wxALIGN_CENTER_VERTICAL);
    m_pMax = new wxTextCtrl(this, 1216);
    grid->Add(m_pMax, 1, wxEXPAND);
    grid->Add(new wxStaticText(this, wxID_ANY, "Minimum field:"), 0, wxALIGN_CENTER_VERTICAL);
    m_pMin = new wxTextCtrl(this, 1217);
    grid->Add(m_pMin, 1, wxEXPAND);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 0, wxEXPAND | wxALL, 8);
    auto* restore = new wxButton(this, 1218, "Restore Default");
    top->Add(restore, 0, wxLEFT | wxRIGHT, 8);
    m_pRevert = new wxCheckBox(this, 1447, "Revert color scale");
    top->Add(m_pRevert, 0, wxALL, 8);
    m_pEqualize = new wxCheckBox(this, 1452, "Equalize colors");
    top->Add(m_pEqualize, 0, wxLEFT | wxRIGHT, 8);
    auto* colours = new wxBoxSizer(wxHORIZONTAL);
    m_pColoursLabel = new wxStaticText(this, 1462, "Colors:");
    colours->Add(m_pColoursLabel, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    m_pColours = new SpinNumberField(this, 1453, 1, 198, 10);
    colours->Add(m_pColours);
    top->Add(colours, 0, wxALL, 8);
    auto* shaded = new wxButton(this, 1454, "Shaded relief...");
    top->Add(shaded, 0, wxLEFT | wxRIGHT, 8);
    auto* buttons = CreateStdDialogButtonSizer(wxOK | wxCANCEL);
    top->Add(buttons, 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);

    // These handlers are bound to the controls themselves, so their numeric ids need no entry in
    // an event table.
    restore->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnRestoreDefault(); });
    m_pEqualize->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnEqualize(); });
    shaded->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnShadedRelief(); });
}

// The framework calls this when the dialog is initialised, so the members must be set before it is
// shown. ChangeValue fills the fields without sending text events.
bool CFieldVertScale::TransferDataToWindow() {
    m_pMax->ChangeValue(wxString::Format("%g", static_cast<double>(m_fMaxField)));
    m_pMin->ChangeValue(wxString::Format("%g", static_cast<double>(m_fMinField)));
    m_pRevert->SetValue(m_bRevertColours != 0);
    m_pEqualize->SetValue(m_bEqualize != 0);
    m_pColours->SetNumber(m_nColours);
    m_pRevert->Show(m_bShowRevert != 0);
    // Has to come after the equalize box is set, because EnableControls reads the box and not the
    // member.
    EnableControls();
    return true;
}

// The colour count can be edited only while the equalize box is ticked. Unless colours are
// disabled, the box itself is available only without shaded relief.
void CFieldVertScale::EnableControls() {
    m_pColours->Enable(m_pEqualize->GetValue());
    if (m_bDisableColours)
        m_pColoursLabel->Enable(false);
    else
        m_pEqualize->Enable(!m_bShadedRelief);
}

// Everything is read into locals before a member changes, so a refused field leaves the old
// settings whole. Returning false keeps the dialog open.
bool CFieldVertScale::TransferDataFromWindow() {
    double maximum = 0, minimum = 0;
    // The range is kept in single precision, which holds no larger number.
    constexpr double kMost = std::numeric_limits<float>::max();
    if (!ReadRangedDouble(m_pMax, -kMost, kMost, maximum) ||
        !ReadRangedDouble(m_pMin, -kMost, kMost, minimum))
        return false;
    // The number of colours counts only where colours are equalized.
    int colours = m_nColours;
    // A disabled count is not read, so leftover text in it cannot block OK, and the earlier number
    // is kept.
    if (m_pColours->IsEnabled() && !m_pColours->Read(colours)) return false;
    // The range test above makes this narrowing fit, since both numbers lie within what a float
    // can hold.
    m_fMaxField = static_cast<float>(maximum);
    m_fMinField = static_cast<float>(minimum);
    m_bRevertColours = m_pRevert->GetValue() ? 1 : 0;
    m_bEqualize = m_pEqualize->GetValue() ? 1 : 0;
    m_nColours = colours;
    return true;
}

// Changes only the text in the two fields; the range members follow when OK reads them. A default
// of 48000.12345 is offered as 48000.123.
void CFieldVertScale::OnRestoreDefault() {
    m_pMin->ChangeValue(Fixed3(m_dDefaultMin));
    m_pMax->ChangeValue(Fixed3(m_dDefaultMax));
}

// The member follows each click, and the count field is enabled or greyed with it, so the user
// sees at once whether the count matters.
void CFieldVertScale::OnEqualize() {
    m_bEqualize = m_pEqualize->GetValue() ? 1 : 0;
    m_pColours->Enable(m_bEqualize != 0);
}

// The relief settings go into a nested dialog as copies and come back only on its OK, so
// cancelling there changes nothing here.
void CFieldVertScale::OnShadedRelief() {
    CShadedDlg dialog(this);
    dialog.m_dAzimuth = m_dAzimuth;
    dialog.m_dElevation = m_dElevation;
    dialog.m_dScale = m_dReliefScale;
    dialog.m_bShaded = m_bShadedRelief;
    if (RunPlotDialog(dialog) != wxID_OK) return;
    m_dAzimuth = dialog.m_dAzimuth;
    m_dElevation = dialog.m_dElevation;
    m_dReliefScale = dialog.m_dScale;
    m_bShadedRelief = dialog.m_bShaded;
    // With relief switched on the colours label is greyed, and with relief off it is enabled
    // again.
    m_pColoursLabel->Enable(!m_bShadedRelief);
}

}  // namespace tarvex
