/*
 * Runs the parameter dialog shared by all the KVR tools. The choices start from the tool's
 * defaults, are overlaid by its parameter file and live in m_params; the window is filled from
 * there and read back when Run is pressed. The line list follows the database name, and the choice
 * of lines is kept both as list rows and, in m_params, as line numbers. Run checks everything,
 * writes the parameter file and the pointer file, and closes with a result that tells the caller
 * to start the tool; the dialog itself starts nothing.
 */
#include "kvr/ui/kvr_common_dlg.h"

#include <algorithm>
#include <filesystem>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "gui/command_ids.h"
#include "kvr/kvr_old_format.h"
#include "kvr/tools/kvr_run_files.h"
#include "kvr/tools/kvr_tool_checks.h"
#include "kvr/ui/kvr_file_chooser.h"
#include "kvr/ui/kvr_tulven_dlg.h"
#include "kvr/ui/kvr_vintar_dlg.h"
#include "model/ui/kvr_solbry_dlg.h"
#include "platform/message_box.h"

namespace tarvex {

using namespace kvr;

namespace {

// An empty path does not exist, and neither does one whose state cannot be read: the error code
// keeps the query from throwing.
bool Exists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::exists(path, ec);
}

// Any answer other than Yes counts as a refusal.
bool Ask(const std::string& question) {
    return ShowMessage(question, MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::Yes) ==
           MsgAnswer::Yes;
}

// Paths are held as UTF-8 in the parameters, so both directions convert explicitly and names
// outside ASCII survive.
wxString Wx(const std::string& s) { return wxString::FromUTF8(s); }
std::string Std(const wxString& s) { return s.utf8_string(); }

}  // namespace

CKVRCommonDlg::CKVRCommonDlg(wxWindow* parent, KvrTool tool, const std::string& docPath,
                             const TSpectralModel& model, const std::string& parameterPath,
                             int viewListing)
    : wxDialog(parent, wxID_ANY, "Common KVR Parameters"),
      m_nTool(tool),
      m_strParameterPath(parameterPath),
      m_bViewListing(viewListing) {
    m_params = KvrToolDefaults(tool, docPath, model);
    // A tool that uses a coefficient file starts with the default name, not a chosen one.
    m_bCoefChosen = !(tool == kTulven || tool == kGazlin);
    // Read over the defaults, so what the file does not set keeps its default.
    ReadParameterFile(parameterPath, tool, m_params);
    SetTitle(KvrToolOf(tool).caption);
    // The order matters: the controls must exist before ToWindow fills them, and LoadLineList
    // reads both the "all lines" box and the line numbers in m_params. It is called by hand
    // because filling the window sends no text event.
    Build();
    ToWindow();
    ShowByTool();
    LoadLineList(m_params.kvrPath);
}

// The tool's command number, moved into the range wx uses, so the caller can tell Run from Cancel
// by the return code.
int CKVRCommonDlg::RunResult() const { return cmd::Id(KvrToolOf(m_nTool).programId); }

void CKVRCommonDlg::Build() {
    auto* top = new wxBoxSizer(wxVERTICAL);
    // Makes a caption, an edit and a Browse button. The edit comes in as a reference to the member
    // pointer, so the new control is stored in the member itself.
    auto pathRow = [this, top](const char* label, wxTextCtrl*& edit, int editId, int browseId) {
        top->Add(new wxStaticText(this, wxID_ANY, label), 0, wxLEFT | wxRIGHT | wxTOP, 8);
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        edit = new wxTextCtrl(this, editId, wxEmptyString, wxDefaultPosition, wxSize(420, -1));
        row->Add(edit, 1, wxRIGHT, 4);
        row->Add(new wxButton(this, browseId, "Browse"));
        top->Add(row, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
    };
    pathRow("Select KVR Path/File Name:", m_kvrPath, kIdKvrPath, kIdKvrBrowse);
    pathRow("Select Listing Path/File Name:", m_listingPath, kIdListingPath, kIdListingBrowse);

    auto* lists = new wxBoxSizer(wxHORIZONTAL);
    auto* lineColumn = new wxBoxSizer(wxVERTICAL);
    lineColumn->Add(new wxStaticText(this, wxID_ANY, "Select Line to Be Processed:"));
    // Multiple selection is needed for TULVEN. For the other tools OnLineClicked cuts the
    // selection back to one line.
    m_lineList = new wxListBox(this, kIdLines, wxDefaultPosition, wxSize(140, 180), 0, nullptr,
                               wxLB_MULTIPLE);
    lineColumn->Add(m_lineList, 1, wxEXPAND);
    m_allLines = new wxCheckBox(this, kIdAllLines, "Process All Lines");
    lineColumn->Add(m_allLines, 0, wxTOP, 4);
    lists->Add(lineColumn, 0, wxEXPAND | wxRIGHT, 8);
    auto* requiredColumn = new wxBoxSizer(wxVERTICAL);
    requiredColumn->Add(new wxStaticText(this, wxID_ANY, "Required Variable List"));
    m_required = new wxListBox(this, kIdRequired, wxDefaultPosition, wxSize(170, 180));
    requiredColumn->Add(m_required, 1, wxEXPAND);
    lists->Add(requiredColumn, 0, wxEXPAND | wxRIGHT, 8);
    auto* fieldColumn = new wxBoxSizer(wxVERTICAL);
    fieldColumn->Add(new wxStaticText(this, wxID_ANY, "Mapped KVR Field"));
    m_fields = new wxListBox(this, kIdFields, wxDefaultPosition, wxSize(170, 180));
    // Row 0 is field 1: OnRequiredSelected and OnFieldSelected rely on this shift by one.
    for (int f = 1; f <= kKvrFieldCount; ++f) m_fields->Append(KvrFieldListName(f));
    fieldColumn->Add(m_fields, 1, wxEXPAND);
    lists->Add(fieldColumn, 0, wxEXPAND);
    top->Add(lists, 0, wxEXPAND | wxALL, 8);

    m_coefCaption = new wxStaticText(this, kIdCoefCaption, "Select Coefficient Path/File Name:");
    top->Add(m_coefCaption, 0, wxLEFT | wxRIGHT, 8);
    auto* coefRow = new wxBoxSizer(wxHORIZONTAL);
    m_coefPath =
        new wxTextCtrl(this, kIdCoefPath, wxEmptyString, wxDefaultPosition, wxSize(420, -1));
    coefRow->Add(m_coefPath, 1, wxRIGHT, 4);
    m_coefBrowse = new wxButton(this, kIdCoefBrowse, "Browse");
    coefRow->Add(m_coefBrowse);
    // Shares the row with the coefficient path; ShowByTool shows at most one of the two.
    m_lagText = new wxTextCtrl(this, kIdLagText);
    coefRow->Add(m_lagText);
    top->Add(coefRow, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);

    m_viewListing = new wxCheckBox(this, kIdViewListing, "View Listing File after Done");
    top->Add(m_viewListing, 0, wxALL, 8);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    m_more = new wxButton(this, kIdMore, "More Parameters...");
    buttons->Add(m_more, 0, wxRIGHT, 8);
    buttons->Add(new wxButton(this, kIdRun, "Run"), 0, wxRIGHT, 8);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"));
    top->Add(buttons, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    SetSizer(top);

    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnRun(); }, kIdRun);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnBrowseKvr(); }, kIdKvrBrowse);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnBrowseListing(); }, kIdListingBrowse);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnBrowseCoefficient(); }, kIdCoefBrowse);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnMore(); }, kIdMore);
    Bind(
        wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnAllLinesClicked(); }, kIdAllLines);
    Bind(
        wxEVT_LISTBOX, [this](wxCommandEvent& e) { OnLineClicked(e.GetSelection()); }, kIdLines);
    Bind(
        wxEVT_LISTBOX, [this](wxCommandEvent&) { OnRequiredSelected(); }, kIdRequired);
    Bind(
        wxEVT_LISTBOX, [this](wxCommandEvent&) { OnFieldSelected(); }, kIdFields);
    // Every change of the database's name shows that database's lines.
    Bind(
        wxEVT_TEXT, [this](wxCommandEvent&) { LoadLineList(Std(m_kvrPath->GetValue())); },
        kIdKvrPath);
    // Typing another name withdraws the consent given in the file dialog, so OnRun asks about the
    // file again.
    Bind(
        wxEVT_TEXT, [this](wxCommandEvent&) { m_bListingChosen = false; }, kIdListingPath);
    // The same for the coefficient file: after typing, TULVEN asks before replacing it and GAZLIN
    // checks that it exists.
    Bind(
        wxEVT_TEXT, [this](wxCommandEvent&) { m_bCoefChosen = false; }, kIdCoefPath);
}

// Hides what the tool has no use for. TULVEN and GAZLIN show the coefficient file, PRASKO puts its
// average lag in the same place under a changed caption, and only TULVEN, SOLBRY and VINTAR have
// further parameters.
void CKVRCommonDlg::ShowByTool() {
    const bool coefficient = m_nTool == kTulven || m_nTool == kGazlin;
    m_coefCaption->Show(coefficient || m_nTool == kPrasko);
    if (m_nTool == kPrasko) m_coefCaption->SetLabel("Average Lag:");
    m_coefPath->Show(coefficient);
    m_coefBrowse->Show(coefficient);
    m_lagText->Show(m_nTool == kPrasko);
    m_more->Show(m_nTool == kTulven || m_nTool == kSolbry || m_nTool == kVintar);
    // Comes after the Show calls, so that the window is fitted to the controls that remain.
    GetSizer()->SetSizeHints(this);
    Layout();
}

void CKVRCommonDlg::ToWindow() {
    // ChangeValue sends no text event, so filling the window neither loads the line list nor
    // clears the flags of chosen files.
    m_kvrPath->ChangeValue(Wx(m_params.kvrPath));
    m_listingPath->ChangeValue(Wx(m_params.listingPath));
    m_coefPath->ChangeValue(Wx(m_params.coefficientPath));
    m_lagText->ChangeValue(Wx(m_params.lagText));
    m_allLines->SetValue(m_params.allLines != 0);
    m_viewListing->SetValue(m_bViewListing != 0);
    m_required->Clear();
    for (const KvrRequiredVariable& v : KvrToolOf(m_nTool).variables) m_required->Append(v.name);
    m_nCurRequired = 0;
    m_required->SetSelection(0);
    // Selecting a row from code sends no event either, so the mapped field is brought up by a
    // direct call.
    OnRequiredSelected();
}

// Reads back the edits and boxes only. The mapped fields are already in m_params, put there by
// OnFieldSelected, and the selected lines are added by OnRun after its checks.
void CKVRCommonDlg::FromWindow() {
    m_params.kvrPath = Std(m_kvrPath->GetValue());
    m_params.listingPath = Std(m_listingPath->GetValue());
    m_params.coefficientPath = Std(m_coefPath->GetValue());
    m_params.lagText = Std(m_lagText->GetValue());
    m_params.allLines = m_allLines->GetValue();
    m_bViewListing = m_viewListing->GetValue();
}

void CKVRCommonDlg::OnRequiredSelected() {
    const int required = m_required->GetSelection();
    if (required == wxNOT_FOUND) return;
    // Remembered because a later click in the field list applies to this variable.
    m_nCurRequired = required;
    const int field = m_params.fields[required];
    // Field 9 selects row 8. A number outside 1 to 16, as a parameter file might hold, leaves the
    // field list without a selection.
    if (field >= 1 && field <= kKvrFieldCount)
        m_fields->SetSelection(field - 1);
    else
        m_fields->SetSelection(wxNOT_FOUND);
}

// The row is stored as a field number at once: row 8 becomes field 9 for the current variable.
void CKVRCommonDlg::OnFieldSelected() {
    const int field = m_fields->GetSelection();
    if (field != wxNOT_FOUND) m_params.fields[m_nCurRequired] = field + 1;
}

// Reads the lines of the named database and selects those that m_params asks for. It runs on every
// change of the name, so half-typed paths come through here too; they leave m_bKvrValid false when
// the file does not open, and OnRun then refuses.
void CKVRCommonDlg::LoadLineList(const std::string& path) {
    m_bLoading = true;
    m_lines = kvr::LoadLineList(path);
    m_bKvrValid = m_lines.opened;
    m_lineList->Clear();
    // The remembered rows belong to the old list and mean nothing in the new one.
    m_nCurLine = -1;
    m_tulvenPositions.clear();
    for (std::size_t i = 0; i < m_lines.lines.size(); ++i) {
        const KvrLine& line = m_lines.lines[i];
        m_lineList->Append(Wx(ListedLineText(line)));
        // Lines are matched by number, not by row, so a choice carries over to a database that
        // lists them in other places. TULVEN takes every listed line whose number was chosen, up
        // to kMaxTulvenLines; the other tools take the first match only, even when a number occurs
        // twice.
        const bool wanted = m_nTool == kTulven
                                ? std::count(m_params.selectedLines.begin(),
                                             m_params.selectedLines.end(), line.number) > 0
                                : m_nCurLine < 0 && line.number == m_params.line;
        if (!wanted) continue;
        if (m_nTool != kTulven)
            m_nCurLine = static_cast<int>(i);
        else if (m_tulvenPositions.size() < static_cast<std::size_t>(kMaxTulvenLines))
            m_tulvenPositions.push_back(static_cast<int>(i));
    }
    if (m_allLines->GetValue())
        SelectAllLines(true);
    else
        RestoreSelection();
    m_bLoading = false;
}

void CKVRCommonDlg::SelectAllLines(bool select) {
    for (unsigned i = 0; i < m_lineList->GetCount(); ++i) {
        if (select)
            m_lineList->SetSelection(static_cast<int>(i));
        else
            m_lineList->Deselect(static_cast<int>(i));
    }
}

// Only adds selections, so the list must be cleared before the call. The rows come from the last
// choice made or loaded while "Process All Lines" was off.
void CKVRCommonDlg::RestoreSelection() {
    if (m_nTool == kTulven) {
        for (int position : m_tulvenPositions) m_lineList->SetSelection(position);
    } else if (m_nCurLine >= 0) {
        m_lineList->SetSelection(m_nCurLine);
    }
}

// The list is filled in the order of m_lines.lines and is not sorted, so a row number is also an
// index into that vector.
std::vector<int> CKVRCommonDlg::SelectedPositions() const {
    wxArrayInt selections;
    m_lineList->GetSelections(selections);
    return std::vector<int>(selections.begin(), selections.end());
}

// The list box has already toggled the clicked row when this runs, so the selection seen here is
// the one after the click.
void CKVRCommonDlg::OnLineClicked(int item) {
    if (m_bLoading) return;
    // Read before the box is cleared, because a click means something else when all lines were
    // selected.
    const bool wasAll = m_allLines->GetValue();
    m_allLines->SetValue(false);
    m_bLoading = true;
    if (m_nTool == kTulven) {
        const std::vector<int> positions = SelectedPositions();
        // Picking the last missing row turns the choice into "all lines": with 5 lines and 4
        // selected, clicking the fifth ticks the box. The remembered rows are then left as they
        // were, for unticking to bring back. Otherwise the first kMaxTulvenLines selected rows are
        // remembered.
        if (!wasAll && !positions.empty() && positions.size() == m_lines.lines.size()) {
            m_allLines->SetValue(true);
        } else {
            m_tulvenPositions.assign(
                positions.begin(),
                positions.begin() + std::min<std::size_t>(positions.size(), kMaxTulvenLines));
        }
    } else if (item >= 0 && item < static_cast<int>(m_lineList->GetCount())) {
        // One line at a time: the clicked line becomes the line (a click on every line's
        // selection also picks just that one).
        const bool take = wasAll || m_lineList->IsSelected(item);
        // Everything is cleared first so that at most one row remains. With all lines on, a click
        // on row 3 has just deselected it, yet row 3 is taken. With only row 3 selected, a click
        // on it leaves no line and m_nCurLine at -1.
        SelectAllLines(false);
        if (take) m_lineList->SetSelection(item);
        m_nCurLine = take ? item : -1;
    }
    m_bLoading = false;
}

// Ticking selects every row without touching the remembered ones, so unticking can return to the
// earlier choice.
void CKVRCommonDlg::OnAllLinesClicked() {
    m_bLoading = true;
    // Clears the list for both cases, since RestoreSelection does not deselect anything.
    SelectAllLines(false);
    if (m_allLines->GetValue())
        SelectAllLines(true);
    else
        RestoreSelection();
    m_bLoading = false;
}

void CKVRCommonDlg::OnBrowseKvr() {
    std::string path;
    if (!ChooseKvrFile(
            this, {"KVR Files (*.kvr)|*.kvr||", "kvr", Std(m_kvrPath->GetValue()), false, false},
            path))
        return;
    // ChangeValue keeps the text handler quiet, so the database is read once, by the call below.
    m_kvrPath->ChangeValue(Wx(path));
    LoadLineList(path);
}

void CKVRCommonDlg::OnBrowseListing() {
    std::string path;
    if (!ChooseKvrFile(this,
                       {"KVR Listing Files (*.lst)|*.lst||", "lst", Std(m_listingPath->GetValue()),
                        true, true},
                       path))
        return;
    // The user agreed to replace it; only a run that succeeds replaces it.
    m_listingPath->ChangeValue(Wx(path));
    // Spares the user a second overwrite question in OnRun, until the name is edited by hand.
    m_bListingChosen = true;
}

void CKVRCommonDlg::OnBrowseCoefficient() {
    // TULVEN produces the coefficient file while GAZLIN takes an existing one, so the file chooser
    // is asked for different behaviour.
    const bool written = m_nTool == kTulven;
    std::string path;
    if (!ChooseKvrFile(this,
                       {"KVR Coefficient Files (*.*)|*.*||", "", Std(m_coefPath->GetValue()),
                        written, written},
                       path))
        return;
    m_coefPath->ChangeValue(Wx(path));
    m_bCoefChosen = true;
}

// Each dialog works on copies of the values, which go back to m_params only on OK; Cancel leaves
// the parameters as they were. They reach the parameter file when OnRun writes it.
void CKVRCommonDlg::OnMore() {
    if (m_nTool == kTulven) {
        CKVRTulvenDlg dialog(this);
        dialog.m_fDeclination = m_params.declination;
        dialog.m_nLag = m_params.lag;
        if (dialog.ShowModal() != wxID_OK) return;
        m_params.declination = dialog.m_fDeclination;
        m_params.lag = dialog.m_nLag;
    } else if (m_nTool == kSolbry) {
        CKVRSolbryDlg dialog(this);
        dialog.m_afValues = m_params.solbry;
        if (dialog.ShowModal() == wxID_OK) m_params.solbry = dialog.m_afValues;
    } else if (m_nTool == kVintar) {
        CKVRVintarDlg dialog(this);
        KvrToolParams& p = m_params;
        dialog.m_fOffset = p.offset;
        dialog.m_bCalcHeading = p.calcHeading;
        dialog.m_bCalcSpeed = p.calcSpeed;
        dialog.m_bCalcTime = p.calcTime;
        dialog.m_fAverageTime = p.averageTime;
        dialog.m_bOverwriteTime = p.overwriteTime;
        dialog.m_bCalcLayback = p.calcLayback;
        if (dialog.ShowModal() != wxID_OK) return;
        p.offset = dialog.m_fOffset;
        p.calcHeading = dialog.m_bCalcHeading;
        p.calcSpeed = dialog.m_bCalcSpeed;
        p.calcTime = dialog.m_bCalcTime;
        p.averageTime = dialog.m_fAverageTime;
        p.overwriteTime = dialog.m_bOverwriteTime;
        p.calcLayback = dialog.m_bCalcLayback;
    }
}

// Asks before an existing file is replaced and before a missing folder is made. A No to either
// question gives false, and OnRun then stops with the dialog still open. A new name in an existing
// folder raises no question.
bool CKVRCommonDlg::ConfirmOutputFile(const std::string& path) {
    if (Exists(path) && !Ask(path + " exists - overwrite?")) return false;
    const std::string folder = KvrWorkingFolderOf(path);
    if (!folder.empty() && !Exists(folder)) {
        if (!Ask(folder + " does not exist - create directory?")) return false;
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
    }
    return true;
}

// Checks first, writes last. Until the parameter file is written, each refusal returns with the
// dialog open, so the user can correct the entry. From the pointer file on, a failure closes the
// dialog as cancelled, and only the end of the method reports a run.
void CKVRCommonDlg::OnRun() {
    FromWindow();
    KvrToolParams& p = m_params;
    if (!m_bKvrValid || m_lines.lines.empty()) {
        ShowMessage("Invalid input KVR file");
        return;
    }
    // The listing's folder is the tool's working folder, so the pointer file goes there.
    const std::string folder = KvrWorkingFolderOf(p.listingPath);
    // Before any question or file: no file the run writes may be another of its files.
    if (const std::string clash = KvrRunFileClash(KvrRunFilesOf(m_nTool, p, m_strParameterPath));
        !clash.empty()) {
        ShowMessage(clash, MsgIcon::Stop);
        return;
    }
    // The files the user agrees to replace stay as they are here: the run sets them aside
    // and only a run that succeeds replaces them.
    if (!m_bListingChosen && !ConfirmOutputFile(p.listingPath)) return;
    if (m_nTool == kTulven && !m_bCoefChosen && !ConfirmOutputFile(p.coefficientPath)) return;
    // GAZLIN reads this file, so it has to be there already, whereas TULVEN above needs only leave
    // to write it.
    if (m_nTool == kGazlin && !m_bCoefChosen && !Exists(p.coefficientPath)) {
        ShowMessage(p.coefficientPath + " does not exist");
        return;
    }
    const std::vector<int> positions = SelectedPositions();
    // An empty text means no objection. Each later check runs only while there is none, so the
    // user is told of the first problem alone.
    std::string refusal = CheckLineLimits(m_lines, p.kvrPath, m_nTool, p.allLines, positions);
    if (refusal.empty() && m_nTool == kSolbry) refusal = CheckSolbryValues(p.solbry);
    if (refusal.empty() && m_nTool == kVintar)
        refusal = CheckVintarValues(p.offset, p.calcTime, p.averageTime);
    if (!refusal.empty()) {
        ShowMessage(refusal);
        return;
    }
    // Rows are turned into line numbers, the form in which LoadLineList finds them again next
    // time. With all lines chosen, the earlier numbers stay in the parameters untouched.
    if (!p.allLines) {
        if (m_nTool == kTulven) {
            p.selectedLines.clear();
            for (int position : positions)
                p.selectedLines.push_back(m_lines.lines[position].number);
        } else {
            // Takes the first selected row, so at least one must be selected when this is reached.
            p.line = m_lines.lines[positions.front()].number;
        }
    }
    std::string error;
    // Written before the pointer file, which only names it: a tool following the pointer must find
    // the finished parameters.
    if (!WriteParameterFile(m_strParameterPath, m_nTool, p, &error)) {
        ShowMessage("Cannot save parameter file\n" + error);
        return;
    }
    if (!WritePointerFile(folder, m_nTool, m_strParameterPath, &error)) {
        ShowMessage("Cannot make input parameter file for KVR Tool\n" + error);
        Finish(wxID_CANCEL);
        return;
    }
    // An old-format database is dealt with last, so the user is not asked about converting it for
    // a run that some other check would have refused.
    if (m_lines.oldFormat && !EnsureNewFormat(p.kvrPath, ConversionAsker::SelectedFile)) {
        Finish(wxID_CANCEL);
        return;
    }
    Finish(RunResult());
}

// EndModal may be called only on a dialog shown modally. Otherwise the dialog is just hidden, and
// the caller finds the result in the return code, which is set in both cases.
void CKVRCommonDlg::Finish(int result) {
    SetReturnCode(result);
    if (IsModal())
        EndModal(result);
    else
        Hide();
}

}  // namespace tarvex
