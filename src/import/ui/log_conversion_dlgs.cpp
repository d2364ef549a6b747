/*
 * Provides the shared dialog for converting one file to another, with its path rows, file pickers
 * and checks, and two dialogs built on it. Values live in the member fields; the two Transfer
 * methods carry them to and from the controls, and the derived versions extend this to their own
 * controls. The button handlers read the controls before they act, so typed text counts. Both OK
 * and the output picker refuse an output that is the input.
 */
#include "import/ui/log_conversion_dlgs.h"

#include <filesystem>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "model/files/path_name.h"
#include "platform/atomic_file.h"
#include "platform/message_box.h"

namespace tarvex {
namespace {

constexpr const char* kIdentical = "Output file name is identical to input. Plase change.";

// Compares as wxString, not byte by byte, so that letters outside ASCII are matched without regard
// to case as well.
bool EqualIgnoringCase(const std::string& a, const std::string& b) {
    return wxString::FromUTF8(a).IsSameAs(wxString::FromUTF8(b), false);
}

}  // namespace

// Uses the standard ids; the constructor below lets a derived dialog give its rows ids of its own.
CLogConversionDlg::CLogConversionDlg(wxWindow* parent, const wxString& title,
                                     const char* inputFilter, const char* outputFilter)
    : CLogConversionDlg(parent, title, inputFilter, outputFilter,
                        {kIdInput, kIdOutput, kIdBrowseInput, kIdBrowseOutput}) {}

CLogConversionDlg::CLogConversionDlg(wxWindow* parent, const wxString& title,
                                     const char* inputFilter, const char* outputFilter,
                                     FileRowIds ids)
    : wxDialog(parent, wxID_ANY, title), m_inputFilter(inputFilter), m_outputFilter(outputFilter) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* grid = m_files = new wxFlexGridSizer(3, wxSize(6, 4));
    grid->AddGrowableCol(1);
    grid->Add(new wxStaticText(this, wxID_ANY, "Input file:"), 0, wxALIGN_CENTER_VERTICAL);
    m_input = new wxTextCtrl(this, ids.input, "", wxDefaultPosition, wxSize(320, -1));
    grid->Add(m_input, 1, wxEXPAND);
    grid->Add(new wxButton(this, ids.browseInput, "Browser..."));
    grid->Add(new wxStaticText(this, wxID_ANY, "Output file:"), 0, wxALIGN_CENTER_VERTICAL);
    m_output = new wxTextCtrl(this, ids.output, "", wxDefaultPosition, wxSize(320, -1));
    grid->Add(m_output, 1, wxEXPAND);
    grid->Add(new wxButton(this, ids.browseOutput, "Browser..."));
    top->Add(grid, 0, wxEXPAND | wxALL, 8);
    m_extras = new wxBoxSizer(wxVERTICAL);
    top->Add(m_extras, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    // The dialog is not sized here, since derived constructors still add controls to m_extras;
    // they call SetSizeHints when they are done.
    SetSizer(top);

    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Browse(true); }, ids.browseInput);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Browse(false); }, ids.browseOutput);
    // Takes the place of wxDialog's own OK handling, because the event is not skipped. OnOk must
    // therefore read the controls and end the dialog itself.
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnOk(); }, wxID_OK);
}

bool CLogConversionDlg::TransferDataToWindow() {
    m_input->ChangeValue(wxString::FromUTF8(m_strInput));
    m_output->ChangeValue(wxString::FromUTF8(m_strOutput));
    return true;
}

bool CLogConversionDlg::TransferDataFromWindow() {
    m_strInput = m_input->GetValue().utf8_string();
    m_strOutput = m_output->GetValue().utf8_string();
    return true;
}

// With the folder "logs", "run1.bin" becomes the file run1.bin inside logs, while an absolute path
// comes back unchanged. An empty path stays empty and does not turn into the folder itself.
std::string CLogConversionDlg::Resolved(const std::string& path) const {
    if (path.empty() || !CPathName(path).IsRelative() || m_strFolder.empty()) return path;
    return (std::filesystem::path(m_strFolder) / path).string();
}

// The comparison of the texts catches "Run.txt" against "run.txt"; the second test takes resolved
// paths, so a relative and an absolute spelling can be recognised as one file. An empty output is
// not the input, so OK lets it pass.
bool CLogConversionDlg::OutputIsInput() const {
    if (m_strOutput.empty()) return false;
    return EqualIgnoringCase(m_strInput, m_strOutput) ||
           IsSameFile(Resolved(m_strInput), Resolved(m_strOutput));
}

// True means the user has been told and the output is cleared, and the caller must stop there. The
// fields must hold the controls' current text before the call, because they are what is compared
// and written back.
bool CLogConversionDlg::RefuseOutputThatIsInput() {
    if (!OutputIsInput()) return false;
    ShowMessage(kIdentical, MsgIcon::Information);
    m_strOutput.clear();
    TransferDataToWindow();
    return true;
}

void CLogConversionDlg::OnOk() {
    TransferDataFromWindow();
    if (RefuseOutputThatIsInput()) return;
    EndModal(wxID_OK);
}

void CLogConversionDlg::Browse(bool input) {
    // A virtual call that reads the derived dialog's controls too. The TransferDataToWindow that
    // follows a choice rewrites them all from the fields, so a box ticked just before browsing
    // would otherwise jump back.
    TransferDataFromWindow();
    if (input) {
        wxFileDialog dlg(this, "Open", wxString::FromUTF8(m_strFolder),
                         wxString::FromUTF8(m_strInput), m_inputFilter,
                         wxFD_OPEN | wxFD_FILE_MUST_EXIST);
        if (dlg.ShowModal() != wxID_OK) return;
        m_strInput = dlg.GetPath().utf8_string();
        // Choosing an input also moves the folder, so a relative output name now resolves beside
        // that input.
        m_strFolder = CPathName(m_strInput).GetDriveDir();
    } else {
        // The save dialog starts at the input.
        const CPathName at(Resolved(m_strInput));
        // The name offered is the input's own, so accepting it unchanged leads to the refusal
        // below; the user has to alter the name or the folder.
        wxFileDialog dlg(this, "Save As", wxString::FromUTF8(at.GetDriveDir()),
                         wxString::FromUTF8(at.GetFileTitle() + at.GetExtension()), m_outputFilter,
                         wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
        if (dlg.ShowModal() != wxID_OK) return;
        m_strOutput = dlg.GetPath().utf8_string();
        if (RefuseOutputThatIsInput()) return;
    }
    TransferDataToWindow();
}

CEm61MIIAsciiDlg::CEm61MIIAsciiDlg(wxWindow* parent)
    : CLogConversionDlg(parent, "EM61 Mark II -> ASCII conversion", "EM61MII log files (*.*)|*",
                        "EM61MII ASCII log files (*.*)|*") {
    m_trigger = new wxCheckBox(this, kIdTriggerTime, "Use trigger time");
    m_extras->Add(m_trigger, 0, wxBOTTOM, 6);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_ANY, "EM61 model:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT,
             6);
    m_model = new wxChoice(this, kIdModel);
    // The position in this list is the model number that is stored and given to the converter, so
    // the order must not change: "High Power 1 x 1 m" is 2.
    m_model->Append("Standard EM61MII");
    m_model->Append("High Power 1 x 0.5 m");
    m_model->Append("High Power 1 x 1 m");
    row->Add(m_model);
    m_extras->Add(row);
    // Sizes the window only now, when the extra controls are in the sizer and count towards its
    // smallest size.
    GetSizer()->SetSizeHints(this);
}

bool CEm61MIIAsciiDlg::TransferDataToWindow() {
    CLogConversionDlg::TransferDataToWindow();
    m_trigger->SetValue(m_bUseTriggerTime);
    // A stored number outside 0 to 2, such as 5, selects the first model, and OK then returns 0 in
    // its place.
    m_model->SetSelection(m_nModel >= 0 && m_nModel < 3 ? m_nModel : 0);
    return true;
}

bool CEm61MIIAsciiDlg::TransferDataFromWindow() {
    CLogConversionDlg::TransferDataFromWindow();
    m_bUseTriggerTime = m_trigger->GetValue();
    // GetSelection gives wxNOT_FOUND, which is -1, when nothing is selected; that becomes model 0.
    m_nModel = m_model->GetSelection() < 0 ? 0 : m_model->GetSelection();
    return true;
}

CExcess3ToASCIIDlg::CExcess3ToASCIIDlg(wxWindow* parent)
    : CLogConversionDlg(parent, "460/461/463 Excess-3 file to ASCII conversion",
                        "460/461/462 Excess-3 log files (*.*)|*",
                        "460/461/462 ASCII log files (*.*)|*") {
    // Adds no controls, but the base leaves the sizing to its derived classes, so the call is
    // needed here too.
    GetSizer()->SetSizeHints(this);
}

}  // namespace tarvex
