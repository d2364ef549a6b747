/*
 * Lets the user pick an instrument's lines out of a logger file by prefix and policy, and name the
 * numbers on those lines. RegisterPrefixedDataUi installs a handler that copies a request into the
 * dialog, runs it and copies the answers back only after OK. ShowModal reads the sample before any
 * window appears, and the framework's transfer then fills the controls. The indices and names are
 * valid only for m_strAssignedPrefix, which OnAssign moves together with them and OnOk compares
 * with the typed prefix.
 */
#include "import/ui/prefixed_data_dlg.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "gui/serial_channel_assign_dlg.h"
#include "import/prefixed/prefixed_data_reader.h"
#include "import/prefixed/prefixed_opener.h"
#include "import/prefixed/prefixed_sample.h"
#include "model/open/open_dispatch_ui.h"
#include "platform/message_box.h"

namespace tarvex {
namespace {

// Passes the current choice to the dialog and overwrites the caller's two vectors only after OK,
// so a cancel changes nothing here.
bool ShowAssignDialog(wxWindow* parent, int count, std::vector<int>& indices,
                      std::vector<std::string>& names) {
    CAssignSerial430ChannelsDlg dialog(parent, count, indices, names);
    if (dialog.ShowModal() != wxID_OK) return false;
    indices = dialog.m_awAssignedChannels;
    names = dialog.m_aAssignedNames;
    return true;
}

// GTK's text view ends a line at "\n".
wxString ShownSample(const std::string& sample) {
    wxString text = wxString::FromUTF8(sample);
    text.Replace("\r\n", "\n");
    return text;
}

}  // namespace

CPrefixedDataDlg::CPrefixedDataDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Generic Serial Prefixed Data", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
    // OnAssign calls this function object rather than the dialog class, so replacing
    // m_assignChannels replaces the whole question to the user.
    m_assignChannels = [this](int count, std::vector<int>& indices,
                              std::vector<std::string>& names) {
        return ShowAssignDialog(this, count, indices, names);
    };
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, wxID_ANY, "File name:"), 0, wxLEFT | wxTOP, 8);
    m_file =
        new wxTextCtrl(this, kIdFileName, "", wxDefaultPosition, wxSize(460, -1), wxTE_READONLY);
    top->Add(m_file, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
    top->Add(new wxStaticText(this, wxID_ANY, "Data sample:"), 0, wxLEFT | wxTOP, 8);
    m_sample = new wxTextCtrl(this, kIdSample, "", wxDefaultPosition, wxSize(460, 200),
                              wxTE_MULTILINE | wxTE_READONLY | wxTE_DONTWRAP);
    top->Add(m_sample, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_ANY, "Prefix:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    m_prefix = new wxTextCtrl(this, kIdPrefix, "", wxDefaultPosition, wxSize(100, -1));
    row->Add(m_prefix, 0, wxRIGHT, 12);
    row->Add(new wxStaticText(this, wxID_ANY, "Policy"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    m_policy = new wxChoice(this, kIdPolicy);
    m_policy->Append("Accept data WITH prefix");
    m_policy->Append("Accept data WITHOUT prefix");
    row->Add(m_policy, 0, wxRIGHT, 12);
    row->Add(new wxButton(this, kIdAssign, "Assign channel names..."));
    top->Add(row, 0, wxALL, 8);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);

    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnAssign(); }, kIdAssign);
    // This handler does not skip the event, so the framework's own OK handling (validate,
    // transfer, close) does not run. OnOk therefore has to read the controls itself, and the
    // dialog closes with OK only when it returns true.
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            if (OnOk()) EndModal(wxID_OK);
        },
        wxID_OK);
}

bool CPrefixedDataDlg::LoadSample() {
    // The empty optional alone means failure: a sample that is present but has no text would still
    // be accepted and shown as an empty box.
    const std::optional<std::string> sample = ReadPrefixedSample(m_strPath);
    if (!sample) {
        ShowMessage("Cannot open input file.\nPlease check file name and try again!",
                    MsgIcon::Warning);
        return false;
    }
    m_strSample = *sample;
    return true;
}

// An unreadable file gives wxID_CANCEL without showing the window, so a caller handles it just
// like a user who cancelled.
int CPrefixedDataDlg::ShowModal() {
    if (!LoadSample()) return wxID_CANCEL;
    return wxDialog::ShowModal();
}

bool CPrefixedDataDlg::TransferDataToWindow() {
    m_file->ChangeValue(wxString::FromUTF8(m_strPath));
    m_sample->ChangeValue(ShownSample(m_strSample));
    m_prefix->ChangeValue(wxString::FromUTF8(m_strPrefix));
    // The selection index depends on the order of the two Append calls in the constructor: 0 is
    // WITH prefix, 1 is WITHOUT. A policy other than kPrefixRefused shows as the first entry.
    m_policy->SetSelection(m_nPolicy == kPrefixRefused ? 1 : 0);
    return true;
}

bool CPrefixedDataDlg::TransferDataFromWindow() {
    m_strPrefix = m_prefix->GetValue().utf8_string();
    m_nPolicy = m_policy->GetSelection() == 1 ? kPrefixRefused : kPrefixAccepted;
    return true;
}

// Works on copies of the count, indices and names and writes the members only at the end, so each
// early return leaves the earlier assignment whole. The controls are read first because the prefix
// may have been retyped since the last transfer.
void CPrefixedDataDlg::OnAssign() {
    TransferDataFromWindow();
    if (m_strPrefix.empty()) {
        ShowMessage("Please enter filter prefix before assigning channel names!",
                    MsgIcon::Information);
        return;
    }
    int count = m_nChannelCount;
    std::vector<std::uint16_t> indices = m_aIndices;
    std::vector<std::string> names = m_aNames;
    const bool otherPrefix = m_strPrefix != m_strAssignedPrefix;
    // The file is counted for a new prefix or when no count is held yet. A dialog opened with a
    // remembered prefix and three names has a count of 0, so the first press counts the lines but
    // keeps the names; a second press with that prefix reuses the count.
    if (otherPrefix || count == 0) {
        count = CountPrefixedChannels(m_strPath, m_strPrefix, m_nPolicy);
        if (count == 0) {
            ShowMessage("Cannot find any channels in the data file!", MsgIcon::Warning);
            return;
        }
    }
    // Indices point at numbers within a line, so those chosen for another prefix would select
    // unrelated values. They are dropped from the copies only; a cancel below still keeps the
    // members.
    if (otherPrefix) {
        indices.clear();
        names.clear();
    }
    // The assignment dialog works with int while the members hold 16-bit values, hence the copy
    // here and the conversion back below. Chosen indices must lie in 0 to 65535 to survive it.
    std::vector<int> chosen(indices.begin(), indices.end());
    // Calling an empty std::function throws, so a missing function is treated as a cancel.
    if (!m_assignChannels || !m_assignChannels(count, chosen, names)) return;
    // Prefix, count, indices and names change as one set. Without the new prefix recorded here,
    // OnOk would take the names for another prefix's and clear them.
    m_strAssignedPrefix = m_strPrefix;
    m_nChannelCount = count;
    m_aIndices.assign(chosen.begin(), chosen.end());
    m_aNames = names;
}

// Reports only whether the dialog may close; the button handler ends it. The members already hold
// the typed values when this returns false.
bool CPrefixedDataDlg::OnOk() {
    TransferDataFromWindow();
    if (m_strPrefix.empty()) {
        ShowMessage("Please enter filter prefix!", MsgIcon::Information);
        return false;
    }
    // Names chosen for another prefix belong to other lines.
    if (m_strPrefix != m_strAssignedPrefix) {
        m_aIndices.clear();
        m_aNames.clear();
    }
    return true;
}

void RegisterPrefixedDataUi() {
    // The request is both input and output. A cancel and an unreadable file both return false
    // before the first write to it, so the caller's values stay as they were.
    OpenDialogs().prefixedData = [](PrefixedDataRequest& request) {
        CPrefixedDataDlg dialog(wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
        dialog.m_strPath = request.path;
        dialog.m_nPolicy = request.policy;
        dialog.m_strPrefix = request.prefix;
        // Remembered names belong to the remembered prefix: they stay while it does.
        dialog.m_strAssignedPrefix = request.prefix;
        dialog.m_aIndices = request.channels;
        dialog.m_aNames = request.names;
        if (dialog.ShowModal() != wxID_OK) return false;
        request.policy = dialog.m_nPolicy;
        request.prefix = dialog.m_strPrefix;
        request.channels = dialog.m_aIndices;
        request.names = dialog.m_aNames;
        return true;
    };
}

}  // namespace tarvex
