/*
 * Collects a smoothing degree, a set of channel ticks and a difference switch, and ends with the
 * action whose button was pressed. The three action buttons meet in Finish, which checks the
 * degree, gathers the fields into a copy, lets that copy accept or refuse the action and then
 * writes it back. The result goes through a reference to the caller's choice, so that object must
 * outlive the dialog. Cancel does not pass through Finish and leaves the choice as it was.
 */
#include "views/plots/ui/smooth_base_station_dlg.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "gui/dialog_helpers.h"
#include "gui/dialog_range.h"
#include "gui/spin_number_field.h"

namespace tarvex {

CSmoothBaseStationDlg::CSmoothBaseStationDlg(wxWindow* parent, SplineSmoothingChoice& choice,
                                             const std::vector<std::string>& channelNames)
    : wxDialog(parent, wxID_ANY, "Smooth readings with spline"), m_choice(choice) {
    auto* degreeRow = new wxBoxSizer(wxHORIZONTAL);
    degreeRow->Add(new wxStaticText(this, wxID_ANY, "Smoothing degree:"), 0,
                   wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    // A stored degree outside the limits opens as the nearest limit, so the field starts with a
    // value that OK accepts.
    const int degree = std::clamp(choice.degree, SplineSmoothingChoice::kMinDegree,
                                  SplineSmoothingChoice::kMaxDegree);
    // A field with arrows beside it rather than a spin box: a spin box quietly brings a typed
    // 25 to 20, where the field keeps what was typed for OK to refuse by name.
    m_nDegree = degree;
    auto* field = new SpinNumberField(this, ID_DEGREE, SplineSmoothingChoice::kMinDegree,
                                      SplineSmoothingChoice::kMaxDegree, degree);
    m_degree = field;
    degreeRow->Add(m_degree, 0);
    field->AddArrows(degreeRow, ID_SPIN);

    m_channels = new wxCheckListBox(this, ID_CHANNELS, wxDefaultPosition, wxSize(-1, 120));
    // The stored ticks may be fewer than the channels: with two ticks and three names, the third
    // channel starts unticked instead of reading past the end.
    for (std::size_t c = 0; c < channelNames.size(); ++c) {
        m_channels->Append(wxString::FromUTF8(channelNames[c]));
        if (c < choice.channels.size() && choice.channels[c])
            m_channels->Check(static_cast<unsigned>(c));
    }
    auto* selectRow = new wxBoxSizer(wxHORIZONTAL);
    selectRow->Add(new wxButton(this, ID_SELECT_ALL, "Select all"), 0, wxRIGHT, 6);
    selectRow->Add(new wxButton(this, ID_DESELECT_ALL, "De-select all"));
    m_acceptDifference = new wxCheckBox(this, ID_ACCEPT_DIFFERENCE, "Accept difference");
    m_acceptDifference->SetValue(choice.acceptDifference != 0);

    auto* actions = new wxBoxSizer(wxHORIZONTAL);
    actions->Add(new wxButton(this, ID_PREVIEW, "Preview..."), 0, wxRIGHT, 6);
    actions->Add(new wxButton(this, ID_ACCEPT, "Accept..."), 0, wxRIGHT, 6);
    actions->Add(new wxButton(this, ID_REMOVE, "Remove..."), 0, wxRIGHT, 6);
    actions->Add(new wxButton(this, wxID_CANCEL, "Cancel"));

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(degreeRow, 0, wxALL, 10);
    top->Add(new wxStaticText(this, wxID_ANY, "Channels to apply:"), 0, wxLEFT | wxRIGHT, 10);
    top->Add(m_channels, 1, wxALL | wxEXPAND, 10);
    top->Add(selectRow, 0, wxLEFT | wxRIGHT, 10);
    top->Add(m_acceptDifference, 0, wxALL, 10);
    top->Add(actions, 0, wxALL | wxALIGN_RIGHT, 10);
    SetSizerAndFit(top);

    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Finish(SplineSmoothingAction::Preview); },
        ID_PREVIEW);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Finish(SplineSmoothingAction::Accept); },
        ID_ACCEPT);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Finish(SplineSmoothingAction::Remove); },
        ID_REMOVE);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { CheckAll(true); }, ID_SELECT_ALL);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { CheckAll(false); }, ID_DESELECT_ALL);
}

// Starts from a copy of the choice, so members without a control here keep their values. The ticks
// are rebuilt to the list's length, one 0 or 1 per row. The degree comes from m_nDegree and not
// from the field, so ReadDegree has to run first for a typed value to count.
SplineSmoothingChoice CSmoothBaseStationDlg::ReadFields() const {
    SplineSmoothingChoice read = m_choice;
    read.degree = m_nDegree;
    read.acceptDifference = m_acceptDifference->IsChecked() ? 1 : 0;
    read.channels.assign(m_channels->GetCount(), 0);
    for (unsigned c = 0; c < m_channels->GetCount(); ++c)
        read.channels[c] = m_channels->IsChecked(c) ? 1 : 0;
    return read;
}

bool CSmoothBaseStationDlg::ReadDegree() { return m_degree->Read(m_nDegree); }

void CSmoothBaseStationDlg::Finish(SplineSmoothingAction action) {
    // The caller's choice changes only when the dialog ends with OK.
    if (action != SplineSmoothingAction::Remove && !ReadDegree()) return;
    // Remove arrives here without reading the field, so a bad degree cannot block it; the copy
    // then carries whatever m_nDegree already holds.
    SplineSmoothingChoice read = ReadFields();
    // Choose can still refuse the action; the dialog then stays open with its fields as they are.
    if (!read.Choose(action)) return;
    m_choice = read;
    FinishDialog(*this, wxID_OK);
}

void CSmoothBaseStationDlg::CheckAll(bool on) {
    for (unsigned c = 0; c < m_channels->GetCount(); ++c) m_channels->Check(c, on);
}

}  // namespace tarvex
