/*
 * Carries the set-up of a serial download between the stored instrument settings and a dialog.
 * RunAsciiDownloadSetup copies the settings into public members, and ShowModal has
 * TransferDataToWindow put these into the controls. Ok() reads the controls back, and the settings
 * are written once the dialog has ended with OK. The advanced port dialog hands its values to the
 * members of the download dialog, so cancelling the outer dialog drops them too.
 */
#include "instruments/ui/ascii_download_dlg.h"

#include <filesystem>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "instruments/ui/port_choice.h"
#include "model/files/save_proposal.h"
#include "platform/message_box.h"
#include "platform/serial_port.h"
#include "settings/instrument_file_settings.h"

namespace tarvex {
namespace {

wxChoice* ChoiceOf(wxWindow& dialog, int id) {
    return static_cast<wxChoice*>(dialog.FindWindow(id));
}

void AddRow(wxWindow* parent, wxFlexGridSizer* grid, const char* label, wxWindow* control) {
    grid->Add(new wxStaticText(parent, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(control, 1, wxEXPAND);
}

}  // namespace

// ---- Advanced Serial Port Settings --------------------------------------------------------

CSerialAdvDlg::CSerialAdvDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Advanced Serial Port Settings") {
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* use = new wxCheckBox(this, kIdUseAdvanced, "Use advanced port settings below:");
    top->Add(use, 0, wxALL, 10);
    auto* grid = new wxFlexGridSizer(2, 6, 8);
    // The members hold positions in these lists, so the order of the entries is part of the stored
    // settings. Data bits choice 1 is "7" (8 - 1), parity choice 2 is "Odd" and stop bits choice 1
    // is "1.5".
    wxString bits[] = {"8", "7", "6", "5"};
    wxString parity[] = {"No parity", "Even", "Odd", "Mark", "Space"};
    wxString stop[] = {"1", "1.5", "2"};
    AddRow(this, grid, "Data bits:",
           new wxChoice(this, kIdDataBits, wxDefaultPosition, wxDefaultSize, 4, bits));
    AddRow(this, grid,
           "Parity:", new wxChoice(this, kIdParity, wxDefaultPosition, wxDefaultSize, 5, parity));
    AddRow(this, grid, "Stop bits:",
           new wxChoice(this, kIdStopBits, wxDefaultPosition, wxDefaultSize, 3, stop));
    top->Add(grid, 0, wxLEFT | wxRIGHT, 10);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 10);
    SetSizerAndFit(top);
    use->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { UpdateEnabling(); });
}

void CSerialAdvDlg::UpdateEnabling() {
    const bool on = static_cast<wxCheckBox*>(FindWindow(kIdUseAdvanced))->GetValue();
    for (int id : {kIdDataBits, kIdParity, kIdStopBits}) FindWindow(id)->Enable(on);
}

bool CSerialAdvDlg::TransferDataToWindow() {
    static_cast<wxCheckBox*>(FindWindow(kIdUseAdvanced))->SetValue(m_bAdvanced != 0);
    ChoiceOf(*this, kIdDataBits)->SetSelection(m_nDataBits);
    ChoiceOf(*this, kIdParity)->SetSelection(m_nParity);
    ChoiceOf(*this, kIdStopBits)->SetSelection(m_nStopBits);
    // SetValue sends no check box event, so the combos are enabled or greyed here by hand.
    UpdateEnabling();
    return true;
}

// A combo without a selection returns -1, which std::max turns into 0, the first entry. An
// unticked box stores 0 for all three, so parity 2 (Odd) is forgotten once the dialog is left with
// OK while the box is off.
bool CSerialAdvDlg::TransferDataFromWindow() {
    m_bAdvanced = static_cast<wxCheckBox*>(FindWindow(kIdUseAdvanced))->GetValue() ? 1 : 0;
    // Without the advanced settings the port runs 8 data bits, no parity, one stop bit.
    m_nDataBits = m_bAdvanced ? std::max(0, ChoiceOf(*this, kIdDataBits)->GetSelection()) : 0;
    m_nParity = m_bAdvanced ? std::max(0, ChoiceOf(*this, kIdParity)->GetSelection()) : 0;
    m_nStopBits = m_bAdvanced ? std::max(0, ChoiceOf(*this, kIdStopBits)->GetSelection()) : 0;
    return true;
}

// ---- Download T-420 or ASCII / STN data ---------------------------------------------------

CAsciiDataDownloadDlg::CAsciiDataDownloadDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Download T-420 or ASCII / STN data") {
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* grid = new wxFlexGridSizer(2, 6, 8);
    grid->AddGrowableCol(1);
    m_port = new wxChoice(this, kIdPort);
    AddRow(this, grid, "Serial Port:", m_port);
    m_baud = new wxChoice(this, kIdBaud);
    // Entry i is the rate of index i, so the list position is itself the stored baud choice and
    // needs no lookup.
    for (int i = 0; i < kSerialBaudCount; ++i) m_baud->Append(std::to_string(GetBaudRate(i)));
    AddRow(this, grid, "Baud Rate:", m_baud);
    auto* fileRow = new wxBoxSizer(wxHORIZONTAL);
    m_file = new wxTextCtrl(this, kIdFileName, wxEmptyString, wxDefaultPosition, wxSize(300, -1));
    fileRow->Add(m_file, 1, wxEXPAND | wxRIGHT, 4);
    auto* browse =
        new wxButton(this, kIdBrowse, "...", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    fileRow->Add(browse);
    // This row is built without AddRow because its second cell is a sizer holding two controls,
    // not a single window.
    grid->Add(new wxStaticText(this, wxID_ANY, "File to save data:"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(fileRow, 1, wxEXPAND);
    m_timeout = new SpinNumberField(this, kIdTimeout, 0, 1000, 2);
    AddRow(this, grid, "Download time out, s:", m_timeout);
    top->Add(grid, 0, wxEXPAND | wxALL, 10);
    m_downloadOnly = new wxCheckBox(this, kIdDownloadOnly, "Download only, open later");
    top->Add(m_downloadOnly, 0, wxLEFT | wxRIGHT, 10);
    auto* advanced = new wxButton(this, kIdAdvanced, "Advanced port settings...");
    top->Add(advanced, 0, wxALL, 10);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* ok = new wxButton(this, wxID_OK, "Ok");
    ok->SetDefault();
    buttons->Add(ok, 0, wxRIGHT, 8);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"));
    top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 10);
    SetSizerAndFit(top);
    m_ports = std::make_unique<PortChoice>(*m_port);

    browse->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Browse(); });
    advanced->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Advanced(); });
    // The handler does not skip the event, so wxDialog's own OK handling does not run and Ok()
    // decides whether the window closes.
    ok->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Ok(); });
}

// Defined here, where PortChoice is a complete type, because the header just declares it and
// unique_ptr must delete it.
CAsciiDataDownloadDlg::~CAsciiDataDownloadDlg() = default;

bool CAsciiDataDownloadDlg::TransferDataToWindow() {
    m_ports->SelectComIndex(m_nPortChoice);
    // A choice outside the list, for instance -1 or kSerialBaudCount, shows entry 6, which is also
    // the member's default.
    m_baud->SetSelection(m_nBaudChoice >= 0 && m_nBaudChoice < kSerialBaudCount ? m_nBaudChoice
                                                                                : 6);
    m_file->ChangeValue(wxString::FromUTF8(m_strFileName));
    m_downloadOnly->SetValue(m_bDownloadOnly != 0);
    m_timeout->SetNumber(m_nTimeout);
    return true;
}

bool CAsciiDataDownloadDlg::TransferDataFromWindow() {
    // Nothing is taken while a field is refused.
    int timeout = 0;
    if (!m_timeout->Read(timeout)) return false;
    m_nTimeout = timeout;
    m_nPortChoice = m_ports->SelectedComIndex();
    m_nBaudChoice = std::max(0, m_baud->GetSelection());
    m_strFileName = m_file->GetValue().utf8_string();
    m_bDownloadOnly = m_downloadOnly->GetValue() ? 1 : 0;
    return true;
}

// Puts the chosen path into the text field, which stays the source of the name:
// TransferDataFromWindow reads it again on OK. On Cancel the field keeps its text.
void CAsciiDataDownloadDlg::Browse() {
    m_strFileName = m_file->GetValue().utf8_string();
    // The dialog starts in the file's folder, with its name.
    const std::filesystem::path file(PlaceInDataFolder(m_strFileName));
    wxFileDialog dialog(
        this, wxFileSelectorPromptStr, wxString::FromUTF8(file.parent_path().string()),
        wxString::FromUTF8(file.filename().string()),
        "T-420 files (*.stn)|*.stn|All Files (*.*)|*.*", wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialog.ShowModal() != wxID_OK) return;
    wxString path = dialog.GetPath();
    // The extension is added for the *.stn filter and a name without a dot: "run1" becomes
    // "run1.stn", "run1.dat" stays. AfterLast limits the test to the part after the last slash, so
    // the dot in "/data.v2/run1" does not count.
    if (dialog.GetFilterIndex() == 0 && path.AfterLast('/').Find('.') == wxNOT_FOUND)
        path += ".stn";
    m_file->ChangeValue(path);
}

// The members are set before ShowModal because that call fills the controls from them. After OK
// the values wait in this dialog's members until RunAsciiDownloadSetup stores them.
void CAsciiDataDownloadDlg::Advanced() {
    CSerialAdvDlg dialog(this);
    dialog.m_nDataBits = m_nDataBits;
    dialog.m_nParity = m_nParity;
    dialog.m_bAdvanced = m_bAdvanced;
    dialog.m_nStopBits = m_nStopBits;
    if (dialog.ShowModal() != wxID_OK) return;
    m_nDataBits = dialog.m_nDataBits;
    m_nParity = dialog.m_nParity;
    m_bAdvanced = dialog.m_bAdvanced;
    m_nStopBits = dialog.m_nStopBits;
}

void CAsciiDataDownloadDlg::Ok() {
    if (!TransferDataFromWindow()) return;
    std::error_code ec;
    // With an error code given, exists() does not throw; a path that cannot be checked counts as
    // absent and the dialog closes without a question.
    if (std::filesystem::exists(m_strFileName, ec)) {
        char text[1200];
        std::snprintf(text, sizeof text,
                      "File %s exists.\n\nWould you woulf you like to overwrite it?",
                      m_strFileName.c_str());
        if (ShowMessage(text, MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::No) !=
            MsgAnswer::Yes)
            return;
    }
    EndDialog(wxID_OK);
}

// Each setting is copied in before ShowModal and out after OK, so a new field needs a line in both
// blocks. The early return on Cancel leaves the settings as they were, even if Advanced() or
// Browse() changed the dialog's members.
bool RunAsciiDownloadSetup(wxWindow* parent) {
    InstrumentFileSettings& s = AppInstrumentFileSettings();
    CAsciiDataDownloadDlg dialog(parent);
    dialog.m_nPortChoice = s.m_nAsciiComPort;
    dialog.m_nBaudChoice = s.m_nAsciiBaudChoice;
    dialog.m_strFileName = PlaceInDataFolder(s.m_strAsciiFileName);
    dialog.m_bDownloadOnly = s.m_bAsciiDownloadOnly;
    dialog.m_nTimeout = s.m_nAsciiCloseTimeout;
    dialog.m_bAdvanced = s.m_bAsciiAdvanced;
    dialog.m_nParity = s.m_nAsciiParity;
    dialog.m_nDataBits = s.m_nAsciiDataBits;
    dialog.m_nStopBits = s.m_nAsciiStopBits;
    if (dialog.ShowModal() != wxID_OK) return false;
    s.m_nAsciiComPort = dialog.m_nPortChoice;
    s.m_nAsciiBaudChoice = dialog.m_nBaudChoice;
    s.m_strAsciiFileName = dialog.m_strFileName;
    s.m_bAsciiDownloadOnly = dialog.m_bDownloadOnly;
    s.m_nAsciiCloseTimeout = dialog.m_nTimeout;
    s.m_bAsciiAdvanced = dialog.m_bAdvanced;
    s.m_nAsciiParity = dialog.m_nParity;
    s.m_nAsciiDataBits = dialog.m_nDataBits;
    s.m_nAsciiStopBits = dialog.m_nStopBits;
    return true;
}

}  // namespace tarvex
