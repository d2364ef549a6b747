/*
 * Builds a resizable dialog with a field side and a control side above a list of results, and
 * carries out the commands on that list. The column choices of a side come from the file named in
 * its text field and are refilled when that text changes. Computing reads both sides, loads the
 * two lines and appends one row with their deviation; loading a saved list appends its rows
 * through the same helper. The list control itself holds the results, so saving reads the cells
 * back as text.
 */
#include "processing/ui/compare_lines_dlg.h"

#include <string>
#include <utility>
#include <vector>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "gui/dialog_helpers.h"
#include "gui/list_columns.h"
#include "platform/message_box.h"
#include "platform/tool_run.h"

namespace tarvex {

namespace {

constexpr const char* kSurferFilter = "Surfer data files (*.dat)|*.dat|All Files (*.*)|*.*";

// The alignment is a wxLIST_FORMAT value kept as an int, so it has to be cast back to
// wxListColumnFormat when the columns are added.
struct ColumnLook {
    int align, width;
};
// Alignment and width of the twelve result columns.
constexpr ColumnLook kColumnLooks[kCompareColumns] = {
    {wxLIST_FORMAT_CENTRE, 30}, {wxLIST_FORMAT_CENTRE, 70}, {wxLIST_FORMAT_CENTRE, 100},
    {wxLIST_FORMAT_CENTRE, 50}, {wxLIST_FORMAT_LEFT, 50},   {wxLIST_FORMAT_LEFT, 50},
    {wxLIST_FORMAT_LEFT, 50},   {wxLIST_FORMAT_LEFT, 100},  {wxLIST_FORMAT_LEFT, 50},
    {wxLIST_FORMAT_LEFT, 50},   {wxLIST_FORMAT_LEFT, 50},   {wxLIST_FORMAT_LEFT, 50}};

// Each question asks before results go for good: Return keeps them.
bool Asked(const char* question) {
    return ShowMessage(question, MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::No) ==
           MsgAnswer::Yes;
}

const wxSize kLeastListSize(640, 200);

}  // namespace

CCompareLinesDlg::CCompareLinesDlg(wxWindow* parent, const CompareLineSource& field,
                                   const CompareLineSource& control)
    : wxDialog(parent, wxID_ANY, "Noise estimation (compare lines)", wxDefaultPosition,
               wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
    // The default chooser returns a UTF-8 path, or an empty string on Cancel, which callers take
    // as a request to stop. Saving asks before overwriting, and opening accepts only an existing
    // file.
    m_chooseFile = [this](bool save, const std::string& current) {
        wxFileDialog dialog(
            this, save ? "Save As" : "Open", wxEmptyString, wxString::FromUTF8(current),
            kSurferFilter,
            save ? wxFD_SAVE | wxFD_OVERWRITE_PROMPT : wxFD_OPEN | wxFD_FILE_MUST_EXIST);
        return dialog.ShowModal() == wxID_OK ? std::string(dialog.GetPath().utf8_str())
                                             : std::string();
    };
    auto* sides = new wxBoxSizer(wxHORIZONTAL);
    sides->Add(BuildSide("Field file:", field, m_fieldSide), 1, wxEXPAND | wxRIGHT, 10);
    sides->Add(BuildSide("Control file:", control, m_controlSide), 1, wxEXPAND);

    m_list = new wxListCtrl(this, wxID_ANY, wxDefaultPosition, kLeastListSize, wxLC_REPORT);
    m_list->EnableCheckBoxes();
    for (int c = 0; c < kCompareColumns; ++c)
        m_list->AppendColumn(kCompareHeaders[c],
                             static_cast<wxListColumnFormat>(kColumnLooks[c].align),
                             kColumnLooks[c].width);
    // A column narrower than its title draws its header too small to hold it.
    FitListColumns(*m_list, kLeastListSize);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    // The handler keeps its own copy of the action, because the parameter is gone once addButton
    // returns while the button lives on.
    auto addButton = [&](const char* label, std::function<void()> action, int id = wxID_ANY) {
        auto* button = new wxButton(this, id, label);
        button->Bind(wxEVT_BUTTON, [action](wxCommandEvent&) { action(); });
        buttons->Add(button, 0, wxRIGHT, 6);
        return button;
    };
    addButton("Compute line deviation", [this] { Compute(); });
    addButton("Save...", [this] { SaveList(); });
    addButton("Remove all", [this] { RemoveAll(); });
    addButton("Remove", [this] { RemoveSelected(); });
    addButton("Load...", [this] { LoadList(); });
    buttons->AddStretchSpacer();
    // The standard OK and Cancel ids let wxDialog close itself, so neither button needs a handler
    // here.
    buttons->Add(new wxButton(this, wxID_OK, "OK"), 0, wxRIGHT, 6);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"));

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(sides, 0, wxALL | wxEXPAND, 10);
    // Only the list has a non-zero proportion, so extra height goes to it when the window grows.
    top->Add(m_list, 1, wxLEFT | wxRIGHT | wxEXPAND, 10);
    top->Add(buttons, 0, wxALL | wxEXPAND, 10);
    // This also makes the fitted size the smallest one the user can shrink the window to.
    SetSizerAndFit(top);
}

// Lays out one side as a grid of three columns and stores its controls in side. The event handlers
// keep a pointer to side, so it must live as long as the dialog, as the two member sides do.
wxSizer* CCompareLinesDlg::BuildSide(const char* title, const CompareLineSource& source,
                                     Side& side) {
    auto* grid = new wxFlexGridSizer(3, wxSize(6, 6));
    grid->AddGrowableCol(1);
    grid->Add(new wxStaticText(this, wxID_ANY, title), 0, wxALIGN_CENTER_VERTICAL);
    side.file = new wxTextCtrl(this, wxID_ANY, wxString::FromUTF8(source.file));
    grid->Add(side.file, 1, wxEXPAND);
    auto* browse = new wxButton(this, wxID_ANY, "Browse...");
    grid->Add(browse);
    auto addCombo = [&](const char* label) {
        grid->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
        auto* combo = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxSize(160, -1));
        grid->Add(combo, 1, wxEXPAND);
        // Fills the third cell, which holds the Browse button in the first row; without it the
        // next label would land there and shift the rows that follow.
        grid->AddSpacer(0);
        return combo;
    };
    side.coord = addCombo("Coordinate:");
    side.data = addCombo("Data:");
    side.line = addCombo("Line:");
    grid->Add(new wxStaticText(this, wxID_ANY, "Line number:"), 0, wxALIGN_CENTER_VERTICAL);
    side.lineName = new wxTextCtrl(this, wxID_ANY, wxString::FromUTF8(source.line));
    grid->Add(side.lineName, 1, wxEXPAND);
    // The only fill that keeps the caller's column choices. Later ones follow a change of file
    // name, where the old column numbers need not fit, and start from the defaults.
    FillCombos(side, source, true);
    Side* s = &side;
    // A name typed or chosen with Browse alike: once it names a file that reads, the column
    // lists are that file's.
    side.file->Bind(wxEVT_TEXT, [this, s](wxCommandEvent&) {
        CompareLineSource named;
        named.file = FieldText(s->file->GetValue());
        FillCombos(*s, named, false);
    });
    browse->Bind(wxEVT_BUTTON, [this, s](wxCommandEvent&) {
        // The chooser is looked up at the click, so one assigned after construction is used here
        // too.
        const std::string path = m_chooseFile(false, FieldText(s->file->GetValue()));
        // SetValue raises wxEVT_TEXT, and so refills the column lists through the handler above;
        // ChangeValue would not.
        if (!path.empty()) s->file->SetValue(wxString::FromUTF8(path));
    });
    return grid;
}

void CCompareLinesDlg::FillCombos(Side& side, const CompareLineSource& source,
                                  bool keepSelections) {
    std::vector<std::string> entries;
    int lineSelection = 0;
    // Returning here leaves the lists and their selections as they were, so a half-typed file name
    // does not empty them.
    if (!CompareColumnEntries(source.file, &entries, &lineSelection)) return;
    wxArrayString items;
    for (const std::string& e : entries) items.Add(wxString::FromUTF8(e));
    const int count = static_cast<int>(items.size());
    auto fill = [&](wxChoice* combo, int selection) {
        combo->Set(items);
        // An index outside the new list falls back to the first entry: column 7 with 5 entries
        // selects 0. An empty list gets no selection.
        if (count > 0) combo->SetSelection(selection >= 0 && selection < count ? selection : 0);
    };
    fill(side.coord, keepSelections ? source.coordColumn : 0);
    fill(side.data, keepSelections ? source.dataColumn : 0);
    // A negative line column means that the caller has no choice of its own, so the entry proposed
    // by CompareColumnEntries is used.
    fill(side.line, keepSelections && source.lineColumn >= 0 ? source.lineColumn : lineSelection);
}

// A choice with nothing selected gives wxNOT_FOUND, which is -1, as its column number.
CompareLineSource CCompareLinesDlg::ReadSide(const Side& side) const {
    CompareLineSource s;
    s.file = FieldText(side.file->GetValue());
    s.coordColumn = side.coord->GetSelection();
    s.dataColumn = side.data->GetSelection();
    s.lineColumn = side.line->GetSelection();
    s.line = FieldText(side.lineName->GetValue());
    return s;
}

// Adds one unticked row at the end. Cells beyond kCompareColumns are dropped and missing ones stay
// blank, so rows of another length from a loaded list can be shown.
void CCompareLinesDlg::AppendRow(const std::vector<std::string>& cells) {
    // The row has to exist before SetItem can fill its other columns, so the first cell goes in
    // with the insertion.
    const long row = m_list->InsertItem(m_list->GetItemCount(),
                                        cells.empty() ? "" : wxString::FromUTF8(cells[0]));
    for (std::size_t c = 1; c < cells.size() && c < static_cast<std::size_t>(kCompareColumns); ++c)
        m_list->SetItem(row, static_cast<int>(c), wxString::FromUTF8(cells[c]));
    m_list->CheckItem(row, false);
    FitListColumns(*m_list, kLeastListSize);
}

void CCompareLinesDlg::Compute() {
    const CompareLineSource field = Field(), control = Control();
    // The order decides which message appears: with all four fields empty, only the missing
    // control file is reported.
    const std::pair<bool, const char*> missing[] = {
        {control.file.empty(), "There is no control file. Please specify."},
        {control.line.empty(), "There is no control line. Please specify."},
        {field.file.empty(), "There is no field file. Please specify."},
        {field.line.empty(), "There is no field line. Please specify."}};
    for (const auto& [empty, message] : missing)
        if (empty) {
            ShowMessage(message, MsgIcon::Warning);
            return;
        }
    std::vector<double> fc, fv, cc, cv;
    std::string error;
    double deviation = 0;
    // The records that could not be read: told with the deviation, or after a failure.
    ToolRun run;
    // The chain stops at the first step that fails, so error holds the text of that step and no
    // row is added. The control line is not loaded when the field line fails.
    if (!LoadCompareLine(field, &fc, &fv, &error, run.Refused(field.file)) ||
        !LoadCompareLine(control, &cc, &cv, &error, run.Refused(control.file)) ||
        !ComputeLineDeviation(fc, fv, cc, cv, &deviation, &error)) {
        ShowMessage(error, MsgIcon::Warning);
        return;
    }
    // The count is taken before the row is added, so the first result in an empty list passes 0.
    const CompareRow row = MakeCompareRow(m_list->GetItemCount(), deviation, field, control);
    AppendRow({row.begin(), row.end()});
    // The deviation stands without the records that could not be read: the user is told which.
    const std::string told = run.TakeReport();
    if (!told.empty()) ShowMessage(told, MsgIcon::Information);
}

// Collects kCompareColumns cells from each row, blank ones included. Ticks and highlighting are
// not passed on to be saved.
void CCompareLinesDlg::SaveList() {
    std::vector<std::vector<std::string>> rows;
    for (long r = 0; r < m_list->GetItemCount(); ++r) {
        std::vector<std::string> cells;
        for (int c = 0; c < kCompareColumns; ++c)
            cells.emplace_back(m_list->GetItemText(r, c).utf8_str());
        rows.push_back(std::move(cells));
    }
    if (rows.empty()) {  // said before a name is asked for
        ShowMessage(kNoResultsToSave, MsgIcon::Information);
        return;
    }
    const std::string path = m_chooseFile(true, "");
    if (path.empty()) return;
    std::string error;
    if (!SaveCompareList(path, rows, &error))
        ShowMessage("Can not open output file\n" + error, MsgIcon::Warning);
}

void CCompareLinesDlg::LoadList() {
    if (!Asked("Loading new data removes ALL results. Proceed?")) return;
    m_list->DeleteAllItems();
    const std::string path = m_chooseFile(false, "");
    if (path.empty()) return;
    // Rows are gathered here first and shown only after the whole load succeeds, so a failed load
    // adds none of them.
    std::vector<std::vector<std::string>> rows;
    if (!LoadCompareList(path, &rows)) {
        ShowMessage("Can not open input file", MsgIcon::Warning);
        return;
    }
    for (const auto& row : rows) AppendRow(row);
}

void CCompareLinesDlg::RemoveAll() {
    if (Asked("Would you like to remove ALL results?")) m_list->DeleteAllItems();
}

// Goes by the highlighted rows; the check boxes play no part.
void CCompareLinesDlg::RemoveSelected() {
    if (!Asked("Would you like to remove selected results?")) return;
    // Runs from the last row up because a deletion moves later rows down by one: after deleting
    // row 2, the old row 3 is row 2, and a forward loop would step over it.
    for (long r = m_list->GetItemCount() - 1; r >= 0; --r)
        if (m_list->GetItemState(r, wxLIST_STATE_SELECTED) & wxLIST_STATE_SELECTED)
            m_list->DeleteItem(r);
}

}  // namespace tarvex
