/*
 * Gathers what is needed to turn a Quenda binary trigger file into text: the base class's two
 * paths, a parser file, a record length and the time source. m_parser and m_header hold the
 * parser's content, and m_strLoadedParserFile the name it was read from or written to, which shows
 * whether the typed name has changed since. LoadParserFile replaces that content, OnEditParser
 * edits it in memory and SaveParserFile writes it out. The record length is kept out of the
 * general transfer and checked by ReadRecordLength, last of all in AcceptOk.
 */
#include "import/ui/quenda_binary_dlg.h"

#include <filesystem>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/filedlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "gui/dialog_helpers.h"
#include "gui/dialog_range.h"
#include "import/binary_parser/binary_parser.h"
#include "import/ui/binary_parser_dlg.h"
#include "model/files/path_name.h"
#include "platform/message_box.h"
#include "platform/tool_run.h"

namespace tarvex {
namespace {

constexpr const char* kParserFilter = "Quenda binary parser files (*.*)|*";

}  // namespace

CQuendaBinaryToAsciiDlg::CQuendaBinaryToAsciiDlg(wxWindow* parent)
    : CLogConversionDlg(parent, "Quenda BIN trigger files ->ASCII", "Quenda binary files (*.*)|*",
                        "Quenda BIN ASCII log files (*.*)|*",
                        {kIdInputPath, kIdOutputPath, kIdBrowseInputPath, kIdBrowseOutputPath}) {
    // m_files and m_extras are sizers the base constructor has already built, so the new controls
    // join its layout: one more file row of label, path and button, then the options below.
    m_files->Add(new wxStaticText(this, wxID_ANY, "Parser file:"), 0, wxALIGN_CENTER_VERTICAL);
    m_parserPath = new wxTextCtrl(this, kIdParserPath, "", wxDefaultPosition, wxSize(320, -1));
    m_files->Add(m_parserPath, 1, wxEXPAND);
    m_files->Add(new wxButton(this, kIdBrowseParser, "Browser..."));

    m_trigger = new wxCheckBox(this, kIdTriggerTime, "Use trigger time");
    m_extras->Add(m_trigger, 0, wxBOTTOM, 6);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_ANY, "Record length, bytes:"), 0,
             wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    m_recordLength = new wxTextCtrl(this, kIdRecordLength, "", wxDefaultPosition, wxSize(80, -1));
    row->Add(m_recordLength);
    row->AddStretchSpacer();
    row->Add(new wxButton(this, kIdEditParser, "Parser..."));
    row->Add(new wxButton(this, kIdSaveParser, "Save parser..."), 0, wxLEFT, 6);
    m_extras->Add(row, 0, wxEXPAND);
    // The controls above were added after the base constructor finished, so the window's size and
    // its minimum are worked out again to hold them.
    GetSizer()->SetSizeHints(this);

    Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent& event) {
        event.Skip();  // the framework's initialisation fills the controls
        // Skip only marks the event, so this load runs before the framework fills the controls. A
        // record length taken from the file is then already in m_nRecordLength when that happens.
        // With an empty parser name the load does nothing and the framework's fill is the only
        // one.
        LoadParserFile();
    });
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnBrowseParser(); }, kIdBrowseParser);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnEditParser(); }, kIdEditParser);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnSaveParser(); }, kIdSaveParser);
}

bool CQuendaBinaryToAsciiDlg::TransferDataToWindow() {
    CLogConversionDlg::TransferDataToWindow();
    m_parserPath->ChangeValue(wxString::FromUTF8(m_strParserFile));
    m_trigger->SetValue(m_bUseTriggerTime);
    m_recordLength->ChangeValue(wxString::Format("%d", m_nRecordLength));
    return true;
}

// The record length is left to ReadRecordLength, which can refuse it. That lets the parser browser
// open whatever is in that field.
bool CQuendaBinaryToAsciiDlg::TransferDataFromWindow() {
    CLogConversionDlg::TransferDataFromWindow();
    m_strParserFile = m_parserPath->GetValue().utf8_string();
    m_bUseTriggerTime = m_trigger->GetValue();
    return true;
}

bool CQuendaBinaryToAsciiDlg::ReadRecordLength() {
    // Records of no bytes would make every trigger record overlap the next.
    return ReadRangedInt(m_recordLength, 1, kMostRecordBytes, m_nRecordLength);
}

// Compares the names as typed, not as resolved: a relative name and the full path of the same file
// count as different and cause a reload.
bool CQuendaBinaryToAsciiDlg::ParserMatchesPath() const {
    return m_bParserLoaded && m_strLoadedParserFile == m_strParserFile;
}

void CQuendaBinaryToAsciiDlg::LoadParserFile() {
    // An empty name leaves the parser and m_bParserLoaded as they were, which is why AcceptOk
    // tests the name as well as the flag.
    if (m_strParserFile.empty()) return;
    const std::string path = Resolved(m_strParserFile);
    // The header is read into a local, so a failed read keeps m_header. The parser is passed
    // directly, so after a failure only the cleared flag tells that its content must not be used.
    QuendaParserHeader header;
    // The channel lines the file leaves out: the kept channels are used, and the run tells
    // the user which lines were not, however the reading ends.
    ToolRun run;
    if (!ReadQuendaParserFile(path, header, m_parser, run.Refused(path))) {
        m_bParserLoaded = 0;
        ShowMessage("Cannot load binary parser file\n" + path + "\nThis is not valid parser file",
                    MsgIcon::Warning);
        return;
    }
    m_header = header;
    // The file describes the device, so its record length is the one to convert with.
    if (header.m_nRecordLength > 0) m_nRecordLength = header.m_nRecordLength;
    m_strLoadedParserFile = m_strParserFile;
    m_bParserLoaded = 1;
    // Rewrites the controls from the members, so a caller must have run TransferDataFromWindow
    // first or freshly typed text would be lost.
    TransferDataToWindow();
}

// The order matters: loading the parser file can replace the record length and rewrite its field,
// so the length is read last and the value checked is the one the conversion gets.
bool CQuendaBinaryToAsciiDlg::AcceptOk() {
    TransferDataFromWindow();
    if (RefuseOutputThatIsInput()) return false;
    if (!m_strParserFile.empty() && !ParserMatchesPath()) LoadParserFile();
    // m_bParserLoaded starts at 1 before any file has been read, so the flag alone would let an
    // empty parser name through.
    if (!m_bParserLoaded || m_strParserFile.empty()) {
        ShowMessage("Can not use parser file. Please specify correct parser file",
                    MsgIcon::Warning);
        return false;
    }
    // A folder fails this test just as a missing file does.
    if (m_strInput.empty() || !std::filesystem::is_regular_file(Resolved(m_strInput))) {
        ShowMessage("Can not open input file!", MsgIcon::Warning);
        return false;
    }
    return ReadRecordLength();
}

void CQuendaBinaryToAsciiDlg::OnOk() {
    if (AcceptOk()) FinishDialog(*this, wxID_OK);
}

void CQuendaBinaryToAsciiDlg::OnBrowseParser() {
    TransferDataFromWindow();
    wxFileDialog dlg(this, "Open", wxString::FromUTF8(m_strFolder),
                     wxString::FromUTF8(m_strParserFile), kParserFilter,
                     wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dlg.ShowModal() != wxID_OK) return;
    m_strParserFile = dlg.GetPath().utf8_string();
    // The folder is shared by the whole dialog: the next browser starts there, and Resolved takes
    // relative names from it.
    m_strFolder = CPathName(m_strParserFile).GetDriveDir();
    // The picked name is shown before the load because a failed load returns without touching the
    // controls.
    TransferDataToWindow();
    LoadParserFile();
}

void CQuendaBinaryToAsciiDlg::OnEditParser() {
    TransferDataFromWindow();
    if (!ReadRecordLength()) return;
    if (!m_strParserFile.empty() && !ParserMatchesPath()) LoadParserFile();
    // Without a loaded parser the editor starts from an empty one. Editing does not set the flag:
    // a parser composed this way counts as loaded only once SaveParserFile has written it.
    if (!m_bParserLoaded) m_parser.Clear();
    CBinaryParserDlg dialog(this, &m_parser);
    if (dialog.ShowModal() != wxID_OK) return;
    // Copied after OK rather than before, and from the member rather than the field, because
    // LoadParserFile above may have replaced the typed length with the file's.
    m_parser.m_nRecordLength = m_nRecordLength;
    m_parser.SetCheckSumFunc(dialog.m_nCheckSumFunc);
}

void CQuendaBinaryToAsciiDlg::OnSaveParser() {
    TransferDataFromWindow();
    // The length goes into the saved header, so a bad one is refused before the user is asked for
    // a name.
    if (!ReadRecordLength()) return;
    wxFileDialog dlg(this, "Save As", wxString::FromUTF8(m_strFolder),
                     wxString::FromUTF8(m_strParserFile), kParserFilter,
                     wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dlg.ShowModal() != wxID_OK) return;
    m_strParserFile = dlg.GetPath().utf8_string();
    TransferDataToWindow();
    SaveParserFile();
}

bool CQuendaBinaryToAsciiDlg::SaveParserFile() {
    const std::string path = Resolved(m_strParserFile);
    // Only the length is updated; the rest of m_header is what the last successful load left, so
    // loading one file and saving under another name carries those fields over.
    m_header.m_nRecordLength = m_nRecordLength;
    std::string error;
    if (!WriteQuendaParserFile(path, m_header, m_parser, &error)) {
        ShowMessage("Cannot write binary parser file\n" + path + "!\n" + error,
                    MsgIcon::Information);
        return false;
    }
    // With the name recorded, ParserMatchesPath holds and OK uses the parser in memory without
    // reading the file again. After a failed write the old name stays, so OK would try to load the
    // new one.
    m_strLoadedParserFile = m_strParserFile;
    m_bParserLoaded = 1;
    return true;
}

}  // namespace tarvex
