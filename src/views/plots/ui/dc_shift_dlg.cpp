/*
 * Lets the user edit, apply and undo an offset and scale on chosen channels, working directly on
 * the caller's ChannelShift. Apply copies the fields and the list selection into it and then asks
 * it to transform the data. After each action that changes its state, UpdateControls asks it again
 * which controls may be used, so the window holds no rules of its own. The dialog keeps a
 * reference, so the ChannelShift must outlive it.
 */
#include "views/plots/ui/dc_shift_dlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "gui/dialog_helpers.h"
#include "gui/dialog_range.h"

namespace tarvex {

CDCShiftDlg::CDCShiftDlg(wxWindow* parent, ChannelShift& shift,
                         const std::vector<std::string>& channelNames)
    : wxDialog(parent, wxID_ANY, "Linear transformation between flags 1 & 2"), m_shift(shift) {
    auto* grid = new wxFlexGridSizer(2, wxSize(8, 6));
    grid->Add(new wxStaticText(this, wxID_ANY, "Data offset between flags (add):"), 0,
              wxALIGN_CENTER_VERTICAL);
    m_offset = new wxTextCtrl(this, ID_OFFSET, NumberText(shift.offset));
    grid->Add(m_offset, 1, wxEXPAND);
    grid->Add(new wxStaticText(this, wxID_ANY, "Data scale between flags (multiply):"), 0,
              wxALIGN_CENTER_VERTICAL);
    m_scale = new wxTextCtrl(this, ID_SCALE, NumberText(shift.scale));
    grid->Add(m_scale, 1, wxEXPAND);

    m_channels = new wxListBox(this, ID_CHANNELS, wxDefaultPosition, wxSize(-1, 120), 0, nullptr,
                               wxLB_EXTENDED);
    for (std::size_t c = 0; c < channelNames.size(); ++c) {
        m_channels->Append(wxString::FromUTF8(channelNames[c]));
        // The remembered selection may be shorter than the channel list, for instance empty at
        // first use; channels beyond its end start unselected.
        if (c < shift.selected.size() && shift.selected[c])
            m_channels->SetSelection(static_cast<int>(c));
    }
    m_acceptFinal = new wxCheckBox(this, ID_ACCEPT_FINAL, "Accept as final resut");

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    m_apply = new wxButton(this, ID_APPLY, "Apply");
    m_undo = new wxButton(this, ID_UNDO, "Undo");
    buttons->Add(m_apply, 0, wxRIGHT, 6);
    buttons->Add(m_undo, 0, wxRIGHT, 6);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Close"));
    // Enter in a field then triggers Apply, which leaves the dialog open.
    m_apply->SetDefault();

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 0, wxALL | wxEXPAND, 10);
    top->Add(new wxStaticText(this, wxID_ANY, "Channels to apply:"), 0, wxLEFT | wxRIGHT, 10);
    top->Add(m_channels, 1, wxALL | wxEXPAND, 10);
    top->Add(m_acceptFinal, 0, wxLEFT | wxRIGHT, 10);
    top->Add(buttons, 0, wxALL | wxALIGN_RIGHT, 10);
    SetSizerAndFit(top);

    Bind(wxEVT_BUTTON, &CDCShiftDlg::OnApply, this, ID_APPLY);
    Bind(wxEVT_BUTTON, &CDCShiftDlg::OnUndo, this, ID_UNDO);
    Bind(wxEVT_CHECKBOX, &CDCShiftDlg::OnAcceptFinal, this, ID_ACCEPT_FINAL);
    // Escape and the window's close box also arrive as wxID_CANCEL, so every way of closing passes
    // through OnClose.
    Bind(wxEVT_BUTTON, &CDCShiftDlg::OnClose, this, wxID_CANCEL);
    UpdateControls();
}

// Both numbers are read into locals first, so a bad scale does not leave a new offset paired with
// the old scale.
bool CDCShiftDlg::ReadFields() {
    double offset = 0.0, scale = 0.0;
    if (!ReadNumberField(m_offset, "Data offset between flags (add)", offset) ||
        !ReadNumberField(m_scale, "Data scale between flags (multiply)", scale))
        return false;
    m_shift.offset = offset;
    m_shift.scale = scale;
    return true;
}

void CDCShiftDlg::UpdateControls() {
    m_apply->Enable(m_shift.ApplyEnabled());
    m_undo->Enable(m_shift.UndoEnabled());
    m_offset->Enable(m_shift.EditsEnabled());
    m_scale->Enable(m_shift.EditsEnabled());
    m_channels->Enable(m_shift.ListEnabled());
}

void CDCShiftDlg::OnApply(wxCommandEvent&) {
    // What the view reads back stays as it was unless the transformation is applied.
    const double offset = m_shift.offset, scale = m_shift.scale;
    // The copies must be taken before ReadFields, which overwrites the offset and scale in the
    // shared object.
    const std::vector<int> selected = m_shift.selected;
    if (!ReadFields()) return;
    // Rebuilt with one flag per list row: with 4 channels and rows 0 and 2 selected it becomes 1,
    // 0, 1, 0.
    m_shift.selected.assign(m_channels->GetCount(), 0);
    for (unsigned c = 0; c < m_channels->GetCount(); ++c)
        m_shift.selected[c] = m_channels->IsSelected(static_cast<int>(c)) ? 1 : 0;
    // Apply works on the values just stored, so they have to be written first and put back if it
    // reports failure. The fields keep what the user typed, ready for correction.
    if (!m_shift.Apply()) {
        m_shift.offset = offset;
        m_shift.scale = scale;
        m_shift.selected = selected;
    }
    UpdateControls();
}

void CDCShiftDlg::OnUndo(wxCommandEvent&) {
    m_shift.Undo();
    UpdateControls();
}

void CDCShiftDlg::OnAcceptFinal(wxCommandEvent&) {
    // Accepting can change which actions the ChannelShift allows, so the controls are refreshed
    // straight after.
    m_shift.SetAcceptAsFinal(m_acceptFinal->IsChecked());
    UpdateControls();
}

void CDCShiftDlg::OnClose(wxCommandEvent&) {
    // Close applies nothing, so it never holds the user back: a field that reads as a number
    // is offered again next time, one that holds no number leaves what was offered before
    // (never NaN or infinity).
    double value = 0.0;
    // Each field is judged by itself, so an unreadable offset does not stop a valid scale from
    // being kept.
    if (ParseDialogNumber(m_offset->GetValue(), value)) m_shift.offset = value;
    if (ParseDialogNumber(m_scale->GetValue(), value)) m_shift.scale = value;
    m_shift.Close();
    FinishDialog(*this, wxID_CANCEL);
}

}  // namespace tarvex
