#include "instruments/ui/serial_channel_dialogs.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstdlib>

#include "export/ui/force_qlx_channels_dlg.h"
#include "instruments/station/import_430_ascii.h"
#include "instruments/ui/button_closed_dialog.h"
#include "model/ui/doc_dialogs.h"
#include "model/ui/export_progress_dlg.h"
#include "platform/message_box.h"

namespace tarvex {
namespace {

wxString Text(const std::string& s) { return wxString::FromUTF8(s); }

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
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        if (AcceptName()) EndModal(wxID_OK);
    }, wxID_OK);
}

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

    const std::size_t n = std::min(m_awAssignedChannels.size(), m_aAssignedNames.size());
    for (std::size_t i = 0; i < n; ++i)
        m_assigned->Append(Text(AssignedText(m_awAssignedChannels[i], m_aAssignedNames[i])));
    for (int c = 1; c <= m_nChannelCount; ++c) m_existing->Append("CH" + std::to_string(c));
    if (m_nChannelCount > 0) m_existing->SetSelection(0);

    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAdd(); }, kIdAdd);
    Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { OnAdd(); }, kIdExisting);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnRemoveAll(); }, kIdRemoveAll);
}

void CAssignSerial430ChannelsDlg::OnAdd() {
    const int selection = m_existing->GetSelection();
    if (selection == wxNOT_FOUND) return;
    const std::string number = std::to_string(selection + 1);
    std::string name = "CH" + number;
    if (!m_askName || !m_askName("Assign name for " + number, name)) return;
    m_awAssignedChannels.push_back(selection);
    m_aAssignedNames.push_back(name);
    m_assigned->Append(Text(AssignedText(selection, name)));
}

void CAssignSerial430ChannelsDlg::OnRemoveAll() {
    m_awAssignedChannels.clear();
    m_aAssignedNames.clear();
    m_assigned->Clear();
}

// ---- CSelectBinSerialDataDlg --------------------------------------------------------------

CSelectBinSerialDataDlg::CSelectBinSerialDataDlg(wxWindow* parent, std::vector<std::string> entries,
                                                 std::vector<int> channelCounts)
    : wxDialog(parent, wxID_ANY, "Select T430 data:"),
      m_aEntries(std::move(entries)),
      m_awChannelCounts(std::move(channelCounts)) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    m_list = new wxListBox(this, kIdList, wxDefaultPosition, wxSize(220, 160));
    top->Add(m_list, 1, wxEXPAND | wxALL, 8);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, kIdAssign, "Assign channels..."), 0, wxRIGHT, 6);
    buttons->Add(new wxButton(this, kIdForceQlx, "Force QLX..."));
    top->Add(buttons, 0, wxLEFT | wxRIGHT, 8);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);

    Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { OnSelectionChange(); }, kIdList);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAssign(); }, kIdAssign);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnForceQlx(); }, kIdForceQlx);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        TakeSelection();
        EndModal(wxID_OK);
    }, wxID_OK);
}

bool CSelectBinSerialDataDlg::TransferDataToWindow() {
    m_list->Clear();
    for (const std::string& entry : m_aEntries) m_list->Append(Text(entry));
    if (m_nSelection >= 0 && m_nSelection < static_cast<int>(m_aEntries.size()))
        m_list->SetSelection(m_nSelection);
    FindWindow(kIdAssign)->Enable(m_nSelection != 0);
    return true;
}

void CSelectBinSerialDataDlg::OnSelectionChange() {
    m_nSelection = m_list->GetSelection();
    const int last = static_cast<int>(m_aEntries.size()) - 1;
    const bool qlx = m_nSelection == last && m_aEntries[last].find("QLX") != std::string::npos;
    FindWindow(kIdAssign)->Enable(!qlx && m_nSelection != 0);
}

void CSelectBinSerialDataDlg::OnAssign() {
    const int entry = m_list->GetSelection();
    if (entry < 1 || entry > static_cast<int>(m_awChannelCounts.size())) return;
    CAssignSerial430ChannelsDlg dialog(this, m_awChannelCounts[entry - 1], m_awAssignedChannels,
                                       m_aAssignedNames);
    if (dialog.ShowModal() != wxID_OK) return;
    m_awAssignedChannels = dialog.m_awAssignedChannels;
    m_aAssignedNames = dialog.m_aAssignedNames;
}

void CSelectBinSerialDataDlg::OnForceQlx() {
    CForceQLXChannelsDlg dialog(this);
    dialog.m_nChannels = m_nForcedQlx;
    if (dialog.ShowModal() == wxID_OK) m_nForcedQlx = dialog.m_nChannels;
}

int CSelectBinSerialDataDlg::ResultFor(const std::vector<std::string>& entries, int index) {
    if (index <= 0 || index >= static_cast<int>(entries.size())) return index < 0 ? 0 : index;
    const std::size_t com = entries[index].find("COM");
    if (com == std::string::npos) return index;
    return std::atoi(entries[index].c_str() + com + 3);
}

void CSelectBinSerialDataDlg::TakeSelection() {
    const int index = m_list->GetSelection();
    m_nChosenEntry = index == wxNOT_FOUND ? 0 : index;
    m_nSelection = ResultFor(m_aEntries, m_nChosenEntry);
}

// ---- C430InfoAsk ----------------------------------------------------------------------------

C430InfoAsk::C430InfoAsk(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "430 Survey Information", wxDefaultPosition, wxDefaultSize,
               wxCAPTION) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_ANY, "Survey type:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    wxString items[] = {"Simple survey", "Mapped survey", "Base station"};
    row->Add(new wxChoice(this, kIdSurveyType, wxDefaultPosition, wxDefaultSize, 3, items));
    top->Add(row, 0, wxALL, 10);
    top->Add(new wxButton(this, kIdOk, "OK"), 0, wxALIGN_CENTER | wxBOTTOM, 10);
    SetSizerAndFit(top);
    CloseOnlyByButton(*this);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        TransferDataFromWindow();
        EndModal(wxID_OK);
    }, kIdOk);
}

bool C430InfoAsk::TransferDataToWindow() {
    static_cast<wxChoice*>(FindWindow(kIdSurveyType))->SetSelection(m_nSurveyType);
    return true;
}

bool C430InfoAsk::TransferDataFromWindow() {
    m_nSurveyType = static_cast<wxChoice*>(FindWindow(kIdSurveyType))->GetSelection();
    return true;
}

// ---- start-up ---------------------------------------------------------------------------------

void RegisterInstrumentDialogs() {
    DocumentDialogs().serialChannel = [](SerialChannelRequest& request) {
        CSelectBinSerialDataDlg dialog(wxTheApp ? wxTheApp->GetTopWindow() : nullptr,
                                       request.entries, request.channelCounts);
        dialog.m_awAssignedChannels = request.assignedChannels;
        dialog.m_aAssignedNames = request.assignedNames;
        dialog.m_nForcedQlx = request.forcedQlx;
        if (dialog.ShowModal() != wxID_OK) return false;
        request.selection = dialog.m_nSelection;
        request.chosenEntry = dialog.m_nChosenEntry;
        request.assignedChannels = dialog.m_awAssignedChannels;
        request.assignedNames = dialog.m_aAssignedNames;
        request.forcedQlx = dialog.m_nForcedQlx;
        return true;
    };
    SetStationLoadProgress([]() -> std::unique_ptr<IProgress> {
        auto window = std::make_unique<CExportProgressDlg>();
        if (!window->Create(wxTheApp ? wxTheApp->GetTopWindow() : nullptr)) return nullptr;
        return window;
    });
}

}  // namespace tarvex
