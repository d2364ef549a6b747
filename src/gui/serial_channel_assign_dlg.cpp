/*
 * Lets the user pick serial channels in order and name each one. The assign dialog holds its
 * result in two parallel vectors, of zero-based channel numbers and of names, with the list on the
 * right showing a row per pair. Adding goes through `m_askName`, which by default opens the name
 * dialog, and then extends both vectors and the list together. These edits reach the public
 * vectors at once and Cancel does not undo them, so the caller must go by ShowModal's result.
 */
#include "gui/serial_channel_assign_dlg.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "platform/message_box.h"

namespace tarvex {
namespace {

wxString Text(const std::string& s) { return wxString::FromUTF8(s); }

// Channels are stored from 0 and shown from 1: channel 0 named "Depth" reads "CH1 -> Depth".
std::string AssignedText(int channel, const std::string& name) {
    return "CH" + std::to_string(channel + 1) + " -> " + name;
}

}  // namespace

// ---- CSet430SerialChannelName -------------------------------------------------------------

CSet430SerialChannelName::CSet430SerialChannelName(wxWindow* parent, const std::string& caption,
                                                   const std::string& name)
    : wxDialog(parent, wxID_ANY, Text(caption)), m_strName(name) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, wxID_ANY, "New channel name:"), 0, wxLEFT | wxRIGHT | wxTOP, 8);
    m_edit = new wxTextCtrl(this, kIdName, Text(name), wxDefaultPosition, wxSize(220, -1));
    top->Add(m_edit, 0, wxEXPAND | wxALL, 8);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);
    // Takes over the OK button: the event is not skipped, so the toolkit's own closing does not
    // run and a refused name leaves the dialog open.
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            if (AcceptName()) EndModal(wxID_OK);
        },
        wxID_OK);
}

// `m_strName` changes only on acceptance, so until then it holds the name the dialog was opened
// with.
bool CSet430SerialChannelName::AcceptName() {
    const std::string name = m_edit->GetValue().utf8_string();
    if (name.empty()) {
        ShowMessage("Please enter channel name.", MsgIcon::Warning);
        return false;
    }
    m_strName = name;
    return true;
}

// ---- CAssignSerial430ChannelsDlg ----------------------------------------------------------

CAssignSerial430ChannelsDlg::CAssignSerial430ChannelsDlg(wxWindow* parent, int channelCount,
                                                         std::vector<int> channels,
                                                         std::vector<std::string> names)
    : wxDialog(parent, wxID_ANY, "Assign serial channels order and names"),
      m_awAssignedChannels(std::move(channels)),
      m_aAssignedNames(std::move(names)),
      m_nChannelCount(channelCount) {
    // `name` comes in as the suggestion and is overwritten only on OK.
    m_askName = [this](const std::string& caption, std::string& name) {
        CSet430SerialChannelName dialog(this, caption, name);
        if (dialog.ShowModal() != wxID_OK) return false;
        name = dialog.m_strName;
        return true;
    };
    auto* lists = new wxBoxSizer(wxHORIZONTAL);
    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(new wxStaticText(this, wxID_ANY, "Existing channels:"));
    m_existing = new wxListBox(this, kIdExisting, wxDefaultPosition, wxSize(140, 200));
    left->Add(m_existing, 1, wxEXPAND);
    lists->Add(left, 1, wxEXPAND | wxALL, 6);
    auto* middle = new wxBoxSizer(wxVERTICAL);
    middle->Add(new wxButton(this, kIdAdd, "Add >>"), 0, wxEXPAND | wxBOTTOM, 6);
    middle->Add(new wxButton(this, kIdRemoveAll, "Remove all..."), 0, wxEXPAND);
    lists->Add(middle, 0, wxALIGN_CENTER_VERTICAL | wxALL, 6);
    auto* right = new wxBoxSizer(wxVERTICAL);
    right->Add(new wxStaticText(this, wxID_ANY, "Assigned channels:"));
    m_assigned = new wxListBox(this, kIdAssigned, wxDefaultPosition, wxSize(180, 200));
    right->Add(m_assigned, 1, wxEXPAND);
    lists->Add(right, 1, wxEXPAND | wxALL, 6);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(lists, 1, wxEXPAND);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);

    // Entries pair by index, and only complete pairs get a row: 3 channels with 2 names show 2
    // rows.
    const std::size_t n = std::min(m_awAssignedChannels.size(), m_aAssignedNames.size());
    for (std::size_t i = 0; i < n; ++i)
        m_assigned->Append(Text(AssignedText(m_awAssignedChannels[i], m_aAssignedNames[i])));
    // Row 0 holds CH1, so a row's index is the channel number that gets stored.
    for (int c = 1; c <= m_nChannelCount; ++c) m_existing->Append("CH" + std::to_string(c));
    if (m_nChannelCount > 0) m_existing->SetSelection(0);

    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnAdd(); }, kIdAdd);
    Bind(
        wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { OnAdd(); }, kIdExisting);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnRemoveAll(); }, kIdRemoveAll);
}

// Selecting the third row gives selection 2, the caption "Assign name for 3" and the suggestion
// "CH3"; 2 is what gets stored. The same channel may be added repeatedly, each time as a new row.
void CAssignSerial430ChannelsDlg::OnAdd() {
    const int selection = m_existing->GetSelection();
    if (selection == wxNOT_FOUND) return;
    const std::string number = std::to_string(selection + 1);
    std::string name = "CH" + number;
    // Leaves before anything is stored, so a cancelled name changes neither the vectors nor the
    // list.
    if (!m_askName || !m_askName("Assign name for " + number, name)) return;
    m_awAssignedChannels.push_back(selection);
    m_aAssignedNames.push_back(name);
    m_assigned->Append(Text(AssignedText(selection, name)));
}

// Clears without asking, and empties both vectors with the list so that rows and indexes keep
// matching.
void CAssignSerial430ChannelsDlg::OnRemoveAll() {
    m_awAssignedChannels.clear();
    m_aAssignedNames.clear();
    m_assigned->Clear();
}

}  // namespace tarvex
