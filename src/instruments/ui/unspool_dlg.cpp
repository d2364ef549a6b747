/*
 * Asks for an input file, an output file and the record types to write, and keeps the answers in
 * m_choices. wxWidgets calls TransferDataToWindow when the dialog is shown, so the caller fills
 * m_choices before that. The handlers first pull the controls into m_choices, then act on it, so
 * it may have changed even after Cancel.
 */
#include "instruments/ui/unspool_dlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/filedlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "model/files/path_name.h"

namespace tarvex {

namespace {
struct TypeBox {
    int id;
    const char* label;
    bool UnspoolChoices::*member;
};
// The constructor, both transfers and the enabling rule loop over this table: a new type box needs
// an id, a bool in UnspoolChoices and a row here. Row order is screen order, two boxes to a line.
constexpr TypeBox kTypeBoxes[] = {
    {CUnspoolDlg::kIdReadings, "Output readings", &UnspoolChoices::readings},
    {CUnspoolDlg::kIdMarks, "Output marks", &UnspoolChoices::marks},
    {CUnspoolDlg::kIdDiscontinuities, "Output discontinuities", &UnspoolChoices::discontinuities},
    {CUnspoolDlg::kIdPauses, "Output pauses", &UnspoolChoices::pauses},
    {CUnspoolDlg::kIdUnpauses, "Output unpauses", &UnspoolChoices::unpauses},
    {CUnspoolDlg::kIdFieldNotes, "Output field notes", &UnspoolChoices::fieldNotes},
    {CUnspoolDlg::kIdSerial, "Output serial data", &UnspoolChoices::serial},
    {CUnspoolDlg::kIdQlx, "Decompress as Resivane QLX", &UnspoolChoices::qlx},
};
}  // namespace

CUnspoolDlg::CUnspoolDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "T-430/431 binary to ASCII conversion") {
    auto* top = new wxBoxSizer(wxVERTICAL);

    auto* files = new wxStaticBoxSizer(wxVERTICAL, this, "Files");
    auto* grid = new wxFlexGridSizer(3, wxSize(6, 4));
    grid->AddGrowableCol(1);
    grid->Add(new wxStaticText(files->GetStaticBox(), wxID_ANY, "Input file:"), 0,
              wxALIGN_CENTER_VERTICAL);
    m_input =
        new wxTextCtrl(files->GetStaticBox(), kIdInput, "", wxDefaultPosition, wxSize(320, -1));
    grid->Add(m_input, 1, wxEXPAND);
    grid->Add(new wxButton(files->GetStaticBox(), kIdBrowseInput, "Browser..."));
    grid->Add(new wxStaticText(files->GetStaticBox(), wxID_ANY, "Output file:"), 0,
              wxALIGN_CENTER_VERTICAL);
    m_output =
        new wxTextCtrl(files->GetStaticBox(), kIdOutput, "", wxDefaultPosition, wxSize(320, -1));
    grid->Add(m_output, 1, wxEXPAND);
    grid->Add(new wxButton(files->GetStaticBox(), kIdBrowseOutput, "Browser..."));
    files->Add(grid, 1, wxEXPAND | wxALL, 4);
    top->Add(files, 0, wxEXPAND | wxALL, 8);

    auto* selection = new wxStaticBoxSizer(wxVERTICAL, this, "Data selection");
    selection->Add(new wxCheckBox(selection->GetStaticBox(), kIdOutputAll, "Output all data"), 0,
                   wxALL, 3);
    auto* types = new wxGridSizer(2, wxSize(12, 2));
    for (const TypeBox& b : kTypeBoxes)
        types->Add(new wxCheckBox(selection->GetStaticBox(), b.id, b.label));
    selection->Add(types, 0, wxALL, 3);
    top->Add(selection, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);

    Bind(
        wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnOutputAll(); }, kIdOutputAll);
    Bind(
        wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnQlx(); }, kIdQlx);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Browse(true); }, kIdBrowseInput);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Browse(false); }, kIdBrowseOutput);
    // The handler does not skip the event, so wxDialog's own OK handling does not run and OnOk
    // alone decides whether OK closes the dialog.
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnOk(); }, wxID_OK);
}

// The id must be that of a checkbox made in the constructor: neither the cast nor the callers
// check for another control or none.
wxCheckBox* CUnspoolDlg::Box(int id) const { return static_cast<wxCheckBox*>(FindWindow(id)); }

// ChangeValue and SetValue send no events, so filling the controls does not set off OnOutputAll or
// OnQlx.
bool CUnspoolDlg::TransferDataToWindow() {
    m_input->ChangeValue(wxString::FromUTF8(m_choices.input));
    m_output->ChangeValue(wxString::FromUTF8(m_choices.output));
    Box(kIdOutputAll)->SetValue(m_choices.outputAll);
    for (const TypeBox& b : kTypeBoxes) Box(b.id)->SetValue(m_choices.*b.member);
    // Reads the "Output all data" box, so it has to come after that box is set.
    ApplyEnablingRule();
    return true;
}

bool CUnspoolDlg::TransferDataFromWindow() {
    m_choices.input = m_input->GetValue().utf8_string();
    m_choices.output = m_output->GetValue().utf8_string();
    m_choices.outputAll = Box(kIdOutputAll)->GetValue();
    for (const TypeBox& b : kTypeBoxes) m_choices.*b.member = Box(b.id)->GetValue();
    return true;
}

// Greyed boxes keep their ticks and are still read back, so clearing "Output all data" brings the
// earlier selection back into use.
void CUnspoolDlg::ApplyEnablingRule() {
    const bool enable = !Box(kIdOutputAll)->GetValue();
    for (const TypeBox& b : kTypeBoxes) Box(b.id)->Enable(enable);
}

void CUnspoolDlg::OnOutputAll() {
    TransferDataFromWindow();
    ApplyEnablingRule();
}

void CUnspoolDlg::OnQlx() {
    // Without this pull, the write-back below would undo names typed and boxes ticked since the
    // last transfer.
    TransferDataFromWindow();
    // Works one way: the earlier state of the readings box is lost, and ticking that box by hand
    // leaves QLX as it is.
    m_choices.readings = !m_choices.qlx;
    TransferDataToWindow();
}

void CUnspoolDlg::OnOk() {
    // Both the check below and the caller, once the dialog has ended, use m_choices, so the
    // controls are read first.
    TransferDataFromWindow();
    if (!CheckUnspoolFiles(m_choices.input, m_choices.output)) return;
    EndModal(wxID_OK);
}

const char* CUnspoolDlg::BrowseFilter(bool input) {
    return input ? "Binary T-430/431 files (*.bin)|*.bin;*.BIN|All Files (*.*)|*"
                 : "ASCII T-430/431 files (*.stn)|*.stn;*.STN|All Files (*.*)|*";
}

void CUnspoolDlg::Browse(bool input) {
    TransferDataFromWindow();
    std::string& name = input ? m_choices.input : m_choices.output;
    const long style =
        input ? (wxFD_OPEN | wxFD_FILE_MUST_EXIST) : (wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    wxFileDialog dlg(this, input ? "Open" : "Save As", wxString::FromUTF8(m_strLastFolder),
                     wxString::FromUTF8(name), BrowseFilter(input), style);
    if (dlg.ShowModal() != wxID_OK) return;
    name = dlg.GetPath().utf8_string();
    // One folder serves both dialogs: after an input file is picked, the output dialog is given
    // that file's folder to start in.
    m_strLastFolder = CPathName(name).GetDriveDir();
    TransferDataToWindow();
}

}  // namespace tarvex
