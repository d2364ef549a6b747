/*
 * Edits the advanced settings of a column file beside a sample of its first lines. The caller sets
 * m_strPath and m_values before showing the dialog and takes m_values after OK. Initialise reads
 * the sample and fills the controls; on OK the framework calls TransferDataFromWindow, which keeps
 * the dialog open when a number is bad. The controls are looked up by id instead of being held as
 * members.
 */
#include "import/ui/surfer_adv_dlg.h"

#include <fstream>

#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "gui/dialog_helpers.h"
#include "gui/dialog_range.h"
#include "import/ui/dialog_fields.h"
#include "platform/message_box.h"

namespace tarvex {
namespace {
constexpr int kMaxHeaderLines = 1000000;
}

// Opened in binary mode, so carriage returns arrive on every platform and are removed here. "1
// 2\r\n3 4" becomes "1 2\n3 4\n": the last line gets a break even if the file has none. An empty
// file gives true and an empty sample; a file that cannot be opened gives false, also with an
// empty sample.
bool ReadFileSample(const std::string& path, int lines, std::string& sample) {
    sample.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::string line;
    for (int i = 0; i < lines && std::getline(in, line); ++i) {
        std::erase(line, '\r');
        sample += line;
        sample += '\n';
    }
    return true;
}

CSurferAdvDlg::CSurferAdvDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Advanced import", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
    // Minus one is wxNOT_FOUND, which leaves the separator choice blank unless the caller assigns
    // other values.
    m_values.separator = -1;
    auto* grid = new wxFlexGridSizer(2, 4, 8);
    auto addRow = [&](const char* label, wxWindow* control) {
        grid->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(control, 0, wxEXPAND);
    };
    addRow("Comment characters:", new wxTextCtrl(this, kIdComments));
    addRow("Number of header lines:", new wxTextCtrl(this, kIdHeaderLines));
    addRow("Scale factor for X position:", new wxTextCtrl(this, kIdScaleX));
    addRow("Scale factor for Y position:", new wxTextCtrl(this, kIdScaleY));
    addRow("Scale factor for data:", new wxTextCtrl(this, kIdScaleData));
    const wxString separators[] = {"SPACE", "COMMA OR SPACE"};
    addRow("Field separator:",
           new wxChoice(this, kIdSeparator, wxDefaultPosition, wxDefaultSize, 2, separators));
    grid->AddGrowableCol(1);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 0, wxEXPAND | wxALL, 8);
    top->Add(new wxStaticText(this, wxID_ANY, "File sample:"), 0, wxLEFT | wxRIGHT, 8);
    top->Add(new wxTextCtrl(this, kIdSample, "", wxDefaultPosition, wxSize(520, 260),
                            wxTE_MULTILINE | wxTE_READONLY | wxTE_DONTWRAP | wxHSCROLL),
             1, wxEXPAND | wxALL, 8);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);
    // The event is not skipped, so the framework does not fill the controls; Initialise has to do
    // it.
    Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent&) { Initialise(); });
}

void CSurferAdvDlg::Initialise() {
    // A failed read does not close the dialog: the values can still be edited, beside an empty
    // sample.
    if (!ReadFileSample(m_strPath, kSampleLines, m_strSample)) {
        ShowMessage("Cannot open data file.", MsgIcon::Warning);
        m_strPath.clear();
    }
    TransferDataToWindow();
}

bool CSurferAdvDlg::TransferDataToWindow() {
    SetFieldText(this, kIdComments, wxString::FromUTF8(m_values.comments));
    SetFieldText(this, kIdHeaderLines, wxString::Format("%d", m_values.headerLines));
    SetFieldText(this, kIdScaleX, NumberText(m_values.scaleX));
    SetFieldText(this, kIdScaleY, NumberText(m_values.scaleY));
    SetFieldText(this, kIdScaleData, NumberText(m_values.scaleData));
    // The stored separator is the entry's position in the list: 0 for SPACE, 1 for COMMA OR SPACE.
    static_cast<wxChoice*>(FindWindow(kIdSeparator))->SetSelection(m_values.separator);
    SetFieldText(this, kIdSample, wxString::FromUTF8(m_strSample));
    return true;
}

// Parses all four numbers into locals before storing one, so a refusal leaves m_values untouched.
// With 2 header lines and "abc" as the X scale, the old header count stays too. The chain stops at
// the first bad field, so the user is told of one at a time.
bool CSurferAdvDlg::TransferDataFromWindow() {
    int headerLines = 0;
    double x = 0, y = 0, data = 0;
    auto field = [this](int id) { return static_cast<wxTextCtrl*>(FindWindow(id)); };
    if (!ReadRangedInt(field(kIdHeaderLines), 0, kMaxHeaderLines, headerLines) ||
        !ReadDialogDouble(field(kIdScaleX), x) || !ReadDialogDouble(field(kIdScaleY), y) ||
        !ReadDialogDouble(field(kIdScaleData), data))
        return false;
    m_values.comments = FieldText(FieldValue(this, kIdComments));
    m_values.headerLines = headerLines;
    m_values.scaleX = x;
    m_values.scaleY = y;
    m_values.scaleData = data;
    // Gives -1 when nothing is chosen; the caller decides what that means.
    m_values.separator = static_cast<wxChoice*>(FindWindow(kIdSeparator))->GetSelection();
    return true;
}

}  // namespace tarvex
