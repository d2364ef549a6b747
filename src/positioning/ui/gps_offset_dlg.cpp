/*
 * Two dialogs that edit the GPS timing values and the sensor offsets of a survey. In both, plain
 * members hold the values, TransferDataToWindow shows them and TransferDataFromWindow takes them
 * back, all or none. The offsets dialog keeps its working list as text lines in the list box and
 * turns them back into offsets on OK, so the settings' offsets stay as they were until then. The
 * GPS dialog opens it from a button, loading the document's offsets into the settings first and
 * copying the accepted ones back to the document afterwards.
 */
#include "positioning/ui/gps_offset_dlg.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "gui/dialog_range.h"
#include "model/document/survey_doc.h"
#include "model/ui/line_layback_dlg.h"
#include "platform/c_locale.h"
#include "platform/message_box.h"
#include "positioning/sensor_offset_list.h"
#include "settings/positioning_settings.h"

namespace tarvex {
namespace {

wxString NumberText(double value) { return wxString::FromUTF8(FieldNumberText(value)); }

void AddRow(wxWindow* parent, wxFlexGridSizer* grid, const char* label, wxWindow* control) {
    grid->Add(new wxStaticText(parent, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(control, 1, wxEXPAND);
}

}  // namespace

// ---- Multiple Positions Setup

CMultPositionsDlg::CMultPositionsDlg(wxWindow* parent, PositioningSettings& settings)
    : wxDialog(parent, wxID_ANY, "Multiple Positions Setup"), m_settings(settings) {
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    m_list = new wxListBox(this, kIdList, wxDefaultPosition, wxSize(340, 160));
    top->Add(m_list, 1, wxEXPAND | wxALL, 8);
    auto* side = new wxBoxSizer(wxVERTICAL);
    auto* grid = new wxFlexGridSizer(2, wxSize(6, 4));
    m_name = new wxTextCtrl(this, kIdName);
    m_name->SetMaxLength(20);
    m_x = new wxTextCtrl(this, kIdX);
    m_y = new wxTextCtrl(this, kIdY);
    m_z = new wxTextCtrl(this, kIdZ);
    AddRow(this, grid, "Name:", m_name);
    AddRow(this, grid, "X:", m_x);
    AddRow(this, grid, "Y:", m_y);
    AddRow(this, grid, "Z:", m_z);
    side->Add(grid, 0, wxEXPAND | wxBOTTOM, 6);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, kIdAdd, "Add"), 0, wxRIGHT, 4);
    buttons->Add(new wxButton(this, kIdDelete, "Delete"));
    side->Add(buttons, 0, wxBOTTOM, 8);
    auto* drag = new wxFlexGridSizer(2, wxSize(6, 4));
    m_dragMode = new wxChoice(this, kIdDragMode);
    for (const char* mode : {"Do not use dragging", "Constant layback for all lines",
                             "Individual layback for each line"})
        m_dragMode->Append(mode);
    m_dragDistance = new wxTextCtrl(this, kIdDragDistance);
    AddRow(this, drag, "Use dragging:", m_dragMode);
    AddRow(this, drag, "Dragging distance, m:", m_dragDistance);
    side->Add(drag, 0, wxEXPAND | wxBOTTOM, 6);
    m_lineLaybacks = new wxButton(this, kIdLineLaybacks, "Line laybacks...");
    side->Add(m_lineLaybacks, 0, wxBOTTOM, 8);
    side->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND);
    top->Add(side, 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);

    for (const TAdditionalShift& shift : settings.g_aAdditionalShifts)
        m_list->Append(wxString::FromUTF8(SensorOffsetLine(shift)));
    m_dDragDistance = settings.g_dDragDistance;
    m_nDragMode = settings.g_bUseDrag;
    // Select reads the window before it writes it, so the controls have to hold the members'
    // values first; otherwise the drag mode would be read from a choice with nothing selected.
    TransferDataToWindow();
    if (!m_list->IsEmpty()) Select(0);

    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Add(); }, kIdAdd);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { DeleteSelected(); }, kIdDelete);
    m_list->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { Select(m_list->GetSelection()); });
    m_dragMode->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { DragModeChanged(); });
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { EditLaybacks(); }, kIdLineLaybacks);
    Bind(wxEVT_BUTTON, &CMultPositionsDlg::OnOk, this, wxID_OK);
}

bool CMultPositionsDlg::TransferDataToWindow() {
    m_name->ChangeValue(wxString::FromUTF8(m_strName));
    m_x->ChangeValue(NumberText(m_dX));
    m_y->ChangeValue(NumberText(m_dY));
    m_z->ChangeValue(NumberText(m_dZ));
    m_dragDistance->ChangeValue(NumberText(m_dDragDistance));
    // A stored mode outside the three items is brought to the nearest: 5 shows as 2, -1 as 0. The
    // enabling below follows the mode shown, not the member.
    m_dragMode->SetSelection(std::clamp(m_nDragMode, 0, 2));
    if (m_nSelection >= 0 && m_nSelection < static_cast<int>(m_list->GetCount()))
        m_list->SetSelection(m_nSelection);
    const int mode = m_dragMode->GetSelection();
    m_dragDistance->Enable(mode == 1);
    m_lineLaybacks->Enable(mode == 2 && m_pDocument);
    return true;
}

// Reads into locals and stops at the first number refused, so a false result leaves the members as
// they were.
bool CMultPositionsDlg::TransferDataFromWindow() {
    double x = 0, y = 0, z = 0, distance = 0;
    for (auto [edit, value] :
         {std::pair{m_x, &x}, {m_y, &y}, {m_z, &z}, {m_dragDistance, &distance}})
        if (!ReadRangedDouble(edit, -1e12, 1e12, *value)) return false;
    m_strName = m_name->GetValue().utf8_string();
    m_dX = x;
    m_dY = y;
    m_dZ = z;
    m_dDragDistance = distance;
    m_nDragMode = m_dragMode->GetSelection();
    m_nSelection = m_list->GetSelection();
    return true;
}

// Puts the typed offset at the end of the list, without looking for an equal name. No method here
// rewrites a line in place: a changed offset is added anew and the old line deleted.
void CMultPositionsDlg::Add() {
    if (!TransferDataFromWindow()) return;
    // A name of blanks adds nothing; of a longer name only the first word is kept.
    if (m_strName.find_first_not_of(" \t") == std::string::npos) return;
    m_list->Append(wxString::FromUTF8(SensorOffsetLine(m_strName, m_dX, m_dY, m_dZ)));
}

void CMultPositionsDlg::DeleteSelected() {
    const int selected = m_list->GetSelection();
    if (selected == wxNOT_FOUND) return;
    m_list->Delete(static_cast<unsigned>(selected));
    m_nSelection = selected - 1;
    if (m_nSelection >= 0) m_list->SetSelection(m_nSelection);
}

// The window is read first to keep a typed drag distance, which TransferDataToWindow would
// otherwise overwrite with the older member. The name and coordinates are then replaced by those
// parsed from the chosen line. A refused number does not stop the selection.
void CMultPositionsDlg::Select(int index) {
    TransferDataFromWindow();
    if (index < 0 || index >= static_cast<int>(m_list->GetCount())) return;
    m_list->SetSelection(index);
    m_nSelection = index;
    ReadSensorOffsetLine(m_list->GetString(static_cast<unsigned>(index)).utf8_string(), m_strName,
                         m_dX, m_dY, m_dZ);
    TransferDataToWindow();
}

// The round trip stores the new mode, then greys or enables the distance and layback controls for
// it. If a number is refused, nothing is stored and the previous mode is shown again.
void CMultPositionsDlg::DragModeChanged() {
    TransferDataFromWindow();
    TransferDataToWindow();
}

void CMultPositionsDlg::EditLaybacks() {
    if (m_pDocument) EditLineLaybacks(this, *m_pDocument);
}

void CMultPositionsDlg::OnOk(wxCommandEvent&) {
    if (!TransferDataFromWindow()) return;
    std::vector<std::string> lines;
    for (unsigned i = 0; i < m_list->GetCount(); ++i)
        lines.push_back(m_list->GetString(i).utf8_string());
    if (lines.empty() &&
        ShowMessage("You did not specify any positions. Exit anyway ?", MsgIcon::Question,
                    MsgButtons::YesNo, MsgAnswer::No) != MsgAnswer::Yes)
        return;
    // Drag distance and mode go into the offsets here. The settings' separate drag values are left
    // to the caller, which reads them from the dialog's members after OK.
    m_settings.g_aAdditionalShifts = SensorOffsetsFromLines(lines, m_dDragDistance, m_nDragMode);
    // EndModal is valid just for a dialog shown with ShowModal; otherwise the result is set and
    // the window hidden.
    if (IsModal())
        EndModal(wxID_OK);
    else {
        SetReturnCode(wxID_OK);
        Hide();
    }
}

// ---- GPS Offset Setup

CGpsOffsetDlg::CGpsOffsetDlg(wxWindow* parent, PositioningSettings& settings)
    : wxDialog(parent, wxID_ANY, "GPS Offset Setup"), m_settings(settings) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* grid = new wxFlexGridSizer(2, wxSize(6, 4));
    m_clockBias = new wxTextCtrl(this, kIdClockBias);
    AddRow(this, grid, "GPS clock bias (in secs)", m_clockBias);
    top->Add(grid, 0, wxEXPAND | wxALL, 8);
    auto* box =
        new wxStaticBoxSizer(wxVERTICAL, this, "Parameters to calculate direction of motion:");
    // GTK's box does not widen itself for its label: the label is longer than the fields.
    wxStaticBox* frame = box->GetStaticBox();
    // Label width plus four average characters: a 300 pixel label with 8 pixel characters gives
    // 332. The -1 leaves the height to the contents.
    box->SetMinSize(
        wxSize(frame->GetTextExtent(frame->GetLabel()).x + 4 * frame->GetCharWidth(), -1));
    auto* points = new wxFlexGridSizer(2, wxSize(6, 4));
    m_lookBack = new wxTextCtrl(box->GetStaticBox(), kIdLookBack);
    m_lookForward = new wxTextCtrl(box->GetStaticBox(), kIdLookForward);
    AddRow(box->GetStaticBox(), points, "Points to look backward:", m_lookBack);
    AddRow(box->GetStaticBox(), points, "Points to look forward:", m_lookForward);
    box->Add(points, 0, wxEXPAND | wxALL, 4);
    top->Add(box, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
    top->Add(new wxButton(this, kIdMultipleOffsets, "Multiple offsets setup..."), 0, wxALL, 8);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);

    // Working with the look-back count means the direction of motion is wanted.
    m_lookBack->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& e) {
        // The typed values are read before the members are shown again, which would otherwise undo
        // them. The flag has no control of its own in this dialog.
        TransferDataFromWindow();
        m_bTrackDirection = 1;
        TransferDataToWindow();
        // Without Skip the text control would miss its own focus handling.
        e.Skip();
    });
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnMultipleOffsets(); }, kIdMultipleOffsets);
}

bool CGpsOffsetDlg::TransferDataToWindow() {
    m_clockBias->ChangeValue(NumberText(m_dClockBias));
    m_lookBack->ChangeValue(wxString::Format("%d", m_nLookBack));
    m_lookForward->ChangeValue(wxString::Format("%d", m_nLookForward));
    return true;
}

bool CGpsOffsetDlg::TransferDataFromWindow() {
    double bias = 0;
    int back = 0, forward = 0;
    if (!ReadRangedDouble(m_clockBias, -1e12, 1e12, bias) ||
        !ReadRangedInt(m_lookBack, 2, 9999, back) ||
        !ReadRangedInt(m_lookForward, 2, 9999, forward))
        return false;
    m_dClockBias = bias;
    m_nLookBack = back;
    m_nLookForward = forward;
    return true;
}

void CGpsOffsetDlg::OnMultipleOffsets() {
    PositioningSettings& s = m_settings;
    if (m_pDocument && !m_pDocument->m_aAdditionalShifts.empty()) {
        // The settings have to take the document's offsets before the dialog is made, as its
        // constructor fills the list from them. The last offset supplies the drag values for the
        // whole set.
        s.g_aAdditionalShifts = m_pDocument->m_aAdditionalShifts;
        s.g_dDragDistance = s.g_aAdditionalShifts.back().m_dDragDistance;
        s.g_bUseDrag = s.g_aAdditionalShifts.back().m_nDragMode;
    }
    CMultPositionsDlg dialog(this, s);
    dialog.m_pDocument = m_pDocument;
    // The constructor ran without a document and left the layback button greyed; showing the
    // values again lets it follow m_pDocument.
    dialog.TransferDataToWindow();
    if (dialog.ShowModal() != wxID_OK) return;
    s.g_dDragDistance = dialog.m_dDragDistance;
    s.g_bUseDrag = dialog.m_nDragMode;
    // OnOk has already put the new offsets in the settings; an accepted empty list empties the
    // document's as well.
    if (m_pDocument) m_pDocument->m_aAdditionalShifts = s.g_aAdditionalShifts;
}

}  // namespace tarvex
