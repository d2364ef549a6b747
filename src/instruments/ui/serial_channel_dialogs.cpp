/*
 * Lets the user pick which data of a T-430 recording to load, and asks for the survey type. In the
 * selection dialog m_nSelection follows the list while the window is open, and OK turns it into a
 * result number through TakeSelection and ResultFor. Channel assignments and the forced QLX count
 * come from nested dialogs and are kept in public fields. RegisterInstrumentDialogs hooks the
 * selection dialog into the document code, copying a request into those fields before it opens and
 * out of them after OK.
 */
#include "instruments/ui/serial_channel_dialogs.h"

#include <cstdlib>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "instruments/station/import_430_ascii.h"
#include "instruments/ui/button_closed_dialog.h"
#include "instruments/ui/force_qlx_channels_dlg.h"
#include "model/ui/doc_dialogs.h"
#include "model/ui/export_progress_dlg.h"
#include "platform/message_box.h"

namespace tarvex {
namespace {

wxString Text(const std::string& s) { return wxString::FromUTF8(s); }

}  // namespace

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

    Bind(
        wxEVT_LISTBOX, [this](wxCommandEvent&) { OnSelectionChange(); }, kIdList);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnAssign(); }, kIdAssign);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnForceQlx(); }, kIdForceQlx);
    // This handler does not call Skip, so wxDialog's own OK handling is bypassed and the selection
    // has to be converted and the dialog ended here.
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            TakeSelection();
            EndModal(wxID_OK);
        },
        wxID_OK);
}

bool CSelectBinSerialDataDlg::TransferDataToWindow() {
    m_list->Clear();
    for (const std::string& entry : m_aEntries) m_list->Append(Text(entry));
    if (m_nSelection >= 0 && m_nSelection < static_cast<int>(m_aEntries.size()))
        m_list->SetSelection(m_nSelection);
    // Entry 0 is the binary data, which has no channel count to assign from. SetSelection sends no
    // list event, so the button state is set here as well as in OnSelectionChange.
    FindWindow(kIdAssign)->Enable(m_nSelection != 0);
    return true;
}

void CSelectBinSerialDataDlg::OnSelectionChange() {
    m_nSelection = m_list->GetSelection();
    const int last = static_cast<int>(m_aEntries.size()) - 1;
    // QLX is looked for in the last entry alone; the same text in an earlier entry does not
    // disable assignment.
    const bool qlx = m_nSelection == last && m_aEntries[last].find("QLX") != std::string::npos;
    FindWindow(kIdAssign)->Enable(!qlx && m_nSelection != 0);
}

void CSelectBinSerialDataDlg::OnAssign() {
    const int entry = m_list->GetSelection();
    // Entry 0 has no channel count, so the counts are shifted by one: with two counts, entry 1
    // uses element 0, entry 2 uses element 1, and entry 3 or no selection (-1) returns.
    if (entry < 1 || entry > static_cast<int>(m_awChannelCounts.size())) return;
    CAssignSerial430ChannelsDlg dialog(this, m_awChannelCounts[entry - 1], m_awAssignedChannels,
                                       m_aAssignedNames);
    if (dialog.ShowModal() != wxID_OK) return;
    // Cancel has returned by now and keeps the earlier assignment. One assignment is held for the
    // whole dialog, not one per entry.
    m_awAssignedChannels = dialog.m_awAssignedChannels;
    m_aAssignedNames = dialog.m_aAssignedNames;
}

void CSelectBinSerialDataDlg::OnForceQlx() {
    CForceQLXChannelsDlg dialog(this);
    dialog.m_nChannels = m_nForcedQlx;
    if (dialog.ShowModal() == wxID_OK) m_nForcedQlx = dialog.m_nChannels;
}

// An entry at index 1 whose text contains COM3 gives 3, while one without COM gives 1. No
// selection (-1) gives 0, and index 0 or an index past the end is returned unchanged. If no number
// follows COM, atoi makes the result 0.
int CSelectBinSerialDataDlg::ResultFor(const std::vector<std::string>& entries, int index) {
    if (index <= 0 || index >= static_cast<int>(entries.size())) return index < 0 ? 0 : index;
    const std::size_t com = entries[index].find("COM");
    if (com == std::string::npos) return index;
    return std::atoi(entries[index].c_str() + com + 3);
}

void CSelectBinSerialDataDlg::TakeSelection() {
    const int index = m_list->GetSelection();
    // m_nSelection changes meaning in the next step, from list index to result, so the index
    // itself is kept in m_nChosenEntry.
    m_nChosenEntry = index == wxNOT_FOUND ? 0 : index;
    m_nSelection = ResultFor(m_aEntries, m_nChosenEntry);
}

// ---- C430InfoAsk ----------------------------------------------------------------------------

C430InfoAsk::C430InfoAsk(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "430 Survey Information", wxDefaultPosition, wxDefaultSize,
               wxCAPTION) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_ANY, "Survey type:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT,
             6);
    wxString items[] = {"Simple survey", "Mapped survey", "Base station"};
    row->Add(new wxChoice(this, kIdSurveyType, wxDefaultPosition, wxDefaultSize, 3, items));
    top->Add(row, 0, wxALL, 10);
    auto* ok = new wxButton(this, kIdOk, "OK");
    top->Add(ok, 0, wxALIGN_CENTER | wxBOTTOM, 10);
    SetSizerAndFit(top);
    CloseOnlyByButton(*this, *ok);
    // kIdOk is not wxID_OK, so wxDialog does not read the controls on this click; the handler does
    // it before closing.
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            TransferDataFromWindow();
            EndModal(wxID_OK);
        },
        kIdOk);
}

bool C430InfoAsk::TransferDataToWindow() {
    // The initial -1 equals wxNOT_FOUND and leaves the list without a choice.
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
        // Cancel has returned above, leaving the request as the caller filled it.
        request.selection = dialog.m_nSelection;
        request.chosenEntry = dialog.m_nChosenEntry;
        request.assignedChannels = dialog.m_awAssignedChannels;
        request.assignedNames = dialog.m_aAssignedNames;
        request.forcedQlx = dialog.m_nForcedQlx;
        return true;
    };
    SetStationLoadProgress(MakeLoadProgress);
}

}  // namespace tarvex
