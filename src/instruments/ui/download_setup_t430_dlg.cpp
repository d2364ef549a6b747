/*
 * Collects the port, speed, data sets and file names for a download and hands them back in
 * m_setup. The constructor copies the caller's setup and fills the controls from it; the check
 * boxes and BROWSE then work on single rows. DownloadNow gathers the controls into a copy, and
 * once CheckDataSetFiles accepts it the copy becomes m_setup and the dialog ends with
 * kIdDownloadNow.
 */
#include "instruments/ui/download_setup_t430_dlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "instruments/ui/port_choice.h"

namespace tarvex {

namespace {

// The position in this list is the stored baudChoice: 0 is "Auto detect", 6 is "115200 bd". The
// range test in the constructor has to change with it.
const char* const kBaudLabels[] = {"Auto detect", "1200 bd",  "2400 bd",  "4800 bd",
                                   "9600 bd",     "19200 bd", "115200 bd"};

}  // namespace

CDownloadSetupT430::CDownloadSetupT430(wxWindow* parent, const T430DownloadSetup& setup)
    : wxDialog(parent, wxID_ANY, "T-430/431 Download Setup"), m_setup(setup) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* line = new wxFlexGridSizer(2, 4, 8);
    line->Add(new wxStaticText(this, wxID_ANY, "Com port:"), 0, wxALIGN_CENTRE_VERTICAL);
    m_port = new wxChoice(this, kIdPort);
    line->Add(m_port, 1, wxEXPAND);
    line->Add(new wxStaticText(this, wxID_ANY, "Baud rate:"), 0, wxALIGN_CENTRE_VERTICAL);
    m_baud = new wxChoice(this, kIdBaud);
    for (const char* label : kBaudLabels) m_baud->Append(label);
    line->Add(m_baud, 1, wxEXPAND);
    top->Add(line, 0, wxALL, 10);

    auto* sets = new wxFlexGridSizer(3, 4, 8);
    sets->AddGrowableCol(1);
    sets->Add(new wxStaticText(this, wxID_ANY, "Data set"));
    sets->Add(new wxStaticText(this, wxID_ANY, "File name to save as"));
    sets->AddSpacer(0);
    for (int i = 0; i < kDataSetCount; ++i) {
        m_checks[i] = new wxCheckBox(this, kCheckIds[i], std::to_string(i + 1));
        m_edits[i] = new wxTextCtrl(this, kEditIds[i], wxString::FromUTF8(m_setup.paths[i]),
                                    wxDefaultPosition, wxSize(320, -1));
        m_browse[i] = new wxButton(this, kBrowseIds[i], "BROWSE");
        sets->Add(m_checks[i], 0, wxALIGN_CENTRE_VERTICAL);
        sets->Add(m_edits[i], 1, wxEXPAND);
        sets->Add(m_browse[i]);
        m_checks[i]->Bind(wxEVT_CHECKBOX, [this, i](wxCommandEvent&) { ToggleDataSet(i); });
        m_browse[i]->Bind(wxEVT_BUTTON, [this, i](wxCommandEvent&) { Browse(i); });
        // Typing a name forgets that it came from BROWSE.
        m_edits[i]->Bind(wxEVT_TEXT, [this, i](wxCommandEvent&) { m_browsed[i] = 0; });
    }
    top->Add(sets, 1, wxEXPAND | wxLEFT | wxRIGHT, 10);
    m_downloadOnly = new wxCheckBox(this, kIdDownloadOnly, "Download only, decompress later");
    top->Add(m_downloadOnly, 0, wxALL, 10);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    m_downloadNow = new wxButton(this, kIdDownloadNow, "DOWNLOAD  NOW");
    buttons->Add(m_downloadNow, 0, wxRIGHT, 8);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"));
    top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 10);
    m_downloadNow->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { DownloadNow(); });
    SetEscapeId(wxID_CANCEL);
    SetSizerAndFit(top);

    // The entry whose number is the stored choice + 1 is chosen; a choice outside the list
    // falls back to the first entry. Without a list every "COMn" up to 256 is offered.
    m_ports = std::make_unique<PortChoice>(*m_port);
    m_ports->SelectComIndex(m_setup.portChoice);
    // Read back so that m_setup names the port really shown, even after a fallback.
    m_setup.portChoice = m_ports->SelectedComIndex();
    // A stored 7 or -1 shows "Auto detect"; m_setup keeps the old number until DownloadNow.
    m_baud->SetSelection(m_setup.baudChoice >= 0 && m_setup.baudChoice <= 6 ? m_setup.baudChoice
                                                                            : 0);
    for (int i = 0; i < kDataSetCount; ++i) m_checks[i]->SetValue(m_setup.selected[i] != 0);
    m_downloadOnly->SetValue(m_setup.downloadOnly != 0);
    m_browsed.fill(0);
    // SetValue sends no event, so the rows and DOWNLOAD NOW get their first state here.
    UpdateEnabling();
}

CDownloadSetupT430::~CDownloadSetupT430() = default;

// A row that is off greys its field and button but keeps its text; the download button needs at
// least one ticked row.
void CDownloadSetupT430::UpdateEnabling() {
    bool any = false;
    for (int i = 0; i < kDataSetCount; ++i) {
        const bool on = m_checks[i]->GetValue();
        m_edits[i]->Enable(on);
        m_browse[i]->Enable(on);
        any = any || on;
    }
    m_downloadNow->Enable(any);
}

void CDownloadSetupT430::ToggleDataSet(int index) {
    m_setup.selected[index] = m_checks[index]->GetValue() ? 1 : 0;
    UpdateEnabling();
}

// The dialog first opens with the present name. If ShowModal gives neither OK nor Cancel, it is
// opened once more with an empty name; a second such answer leaves the field unchanged.
void CDownloadSetupT430::Browse(int index) {
    const wxString start = m_edits[index]->GetValue();
    for (int attempt = 0; attempt < 2; ++attempt) {
        wxFileDialog dialog(
            this, "Set file name to save as", wxEmptyString, attempt == 0 ? start : wxString(),
            "T-430/431 Compress Files (*.bin)|*.bin", wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
        const int answer = dialog.ShowModal();
        if (answer == wxID_CANCEL) return;
        if (answer == wxID_OK) {
            wxString path = dialog.GetPath();
            // A name without a dot gets the extension: "set1" becomes "set1.bin", while "set1.BIN"
            // and "set1.dat" stay.
            if (!path.Lower().EndsWith(".bin") && path.AfterLast('/').Find('.') == wxNOT_FOUND)
                path += ".bin";
            // ChangeValue sends no wxEVT_TEXT; SetValue would, and the handler bound in the
            // constructor clears the BROWSE mark.
            m_edits[index]->ChangeValue(path);
            m_browsed[index] = 1;
            return;
        }
    }
}

void CDownloadSetupT430::DownloadNow() {
    // The values go into a copy: when the check below refuses the files, m_setup stays unchanged
    // and the dialog open.
    T430DownloadSetup values = m_setup;
    for (int i = 0; i < kDataSetCount; ++i) {
        values.paths[i] = m_edits[i]->GetValue().utf8_string();
        values.selected[i] = m_checks[i]->GetValue() ? 1 : 0;
    }
    values.baudChoice = std::max(0, m_baud->GetSelection());
    values.downloadOnly = m_downloadOnly->GetValue() ? 1 : 0;
    values.portIndex = m_ports->SelectedComIndex();
    // The stored choice is the port's COM index, as the next set-up reads it back: the
    // list position changes when ports come and go.
    values.portChoice = values.portIndex;
    if (!CheckDataSetFiles(values.selected, values.paths, m_browsed)) return;
    m_setup = values;
    // EndModal is valid for a dialog shown by ShowModal, but tests may call this method directly.
    if (IsModal()) EndModal(kIdDownloadNow);
}

}  // namespace tarvex
