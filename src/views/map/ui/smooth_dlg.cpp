/*
 * Edits the smoothing settings of the survey lines in a list whose cell texts are the working
 * copy. The row dialog and the column dialogs change only those cells; SmoothNow stores them in
 * the document's smoothing data and then calls the load action. Each small dialog gets its values
 * through public members set before ShowModal, and they are read back only after OK. The window is
 * modeless and ends through the end action, from which the map calls Detach, or through Detach
 * directly when there is no such action.
 */
#include "views/map/ui/smooth_dlg.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "gui/dialog_range.h"
#include "gui/list_columns.h"
#include "gui/spin_number_field.h"
#include "model/document/survey_doc.h"
#include "platform/c_locale.h"
#include "views/map/position_smoothing.h"

namespace tarvex {
namespace {

// Column 0 is the line, 1, 3 and 5 are Yes/No switches, and 2, 4 and 6 are the numbers that go
// with them. The titles, the two column tests below and the cell indexes in CSmoothDlg all rely on
// this order.
constexpr int kColumns = 7;

constexpr FieldRange kDegreeRange{kLeastSmoothDegree, kMostSmoothDegree};
// The list shows a jump in whole metres and smooths with what it shows: a jump must show as
// 1 m at least, never as the 0 that would make every point a spike.
constexpr FieldRange kJumpRange{0.5, kMostSmoothJump, true};

// An edit with arrows beside it that step the value by one within the range it reads.
SpinNumberField* SpinEdit(wxWindow* parent, wxSizer* sizer, FieldRange range) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* edit = new SpinNumberField(parent, wxID_ANY, range, 1.0, 1.0);
    row->Add(edit, 1, wxEXPAND);
    edit->AddArrows(row);
    sizer->Add(row, 0, wxEXPAND | wxBOTTOM, 4);
    return edit;
}

void Label(wxWindow* parent, wxSizer* sizer, const char* text) {
    sizer->Add(new wxStaticText(parent, wxID_ANY, text), 0, wxTOP, 2);
}

wxString NumberText(double v) { return wxString::FromUTF8(FieldNumberText(v)); }

// A row's number as the list shows it ("4", "10 m"); 0 for a cell without one.
double ListNumber(const wxString& cell) {
    // BeforeFirst returns the whole text when there is no space, so "4" is parsed as it stands and
    // "10 m" as "10".
    double v = 0;
    return ParseDialogNumber(cell.BeforeFirst(' '), v) ? v : 0;
}

// Column 0 belongs to neither group, so a click on the line header opens no dialog.
bool IsYesNoColumn(int column) { return column == 1 || column == 3 || column == 5; }
bool IsNumberColumn(int column) { return column == 2 || column == 4 || column == 6; }

}  // namespace

// ---- one line's settings

CSetLineSmooth::CSetLineSmooth(wxWindow* parent, const wxString& lineText)
    : wxDialog(parent, wxID_ANY, wxString::Format("Smooth parameters for %s", lineText)) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* body = new wxBoxSizer(wxVERTICAL);
    m_smoothI = new wxCheckBox(this, 1316, "Spline smooth I");
    body->Add(m_smoothI, 0, wxBOTTOM, 2);
    Label(this, body, "Parameter:");
    m_parameterI = SpinEdit(this, body, kDegreeRange);
    // Both degree fields carry the label "Parameter:", so each gets a window name of its own.
    m_parameterI->SetName("Spline smooth I parameter");
    m_despike = new wxCheckBox(this, 1318, "Position despike");
    body->Add(m_despike, 0, wxTOP | wxBOTTOM, 2);
    Label(this, body, "Jump, m");
    // Unlike the degrees, the jump is a plain edit with no range of its own; kJumpRange is applied
    // when TransferDataFromWindow reads it.
    m_jump = new wxTextCtrl(this, 1319);
    body->Add(m_jump, 0, wxEXPAND | wxBOTTOM, 4);
    m_smoothII = new wxCheckBox(this, 1320, "Spline smooth II");
    body->Add(m_smoothII, 0, wxTOP | wxBOTTOM, 2);
    Label(this, body, "Parameter:");
    m_parameterII = SpinEdit(this, body, kDegreeRange);
    m_parameterII->SetName("Spline smooth II parameter");
    top->Add(body, 0, wxEXPAND | wxALL, 10);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);
}

// wxWidgets calls this as the dialog is shown, so the caller must set the members between
// construction and ShowModal; later changes to them would not reach the controls.
bool CSetLineSmooth::TransferDataToWindow() {
    m_smoothI->SetValue(m_bSmoothI);
    m_despike->SetValue(m_bDespike);
    m_smoothII->SetValue(m_bSmoothII);
    m_parameterI->ChangeValue(NumberText(m_dParameterI));
    m_jump->ChangeValue(NumberText(m_dJump));
    m_parameterII->ChangeValue(NumberText(m_dParameterII));
    return true;
}

bool CSetLineSmooth::TransferDataFromWindow() {
    // The numbers go into locals first and the members are set only when all three have been read,
    // so a refused field leaves the earlier settings whole. Reading stops at the first refused
    // field, and returning false keeps the dialog open.
    double a = 0, jump = 0, b = 0;
    if (!m_parameterI->Read("Spline smooth I parameter", a) ||
        !ReadRangedNumberField(m_jump, "Jump, m", kJumpRange, jump) ||
        !m_parameterII->Read("Spline smooth II parameter", b))
        return false;
    m_bSmoothI = m_smoothI->GetValue();
    m_bDespike = m_despike->GetValue();
    m_bSmoothII = m_smoothII->GetValue();
    m_dParameterI = a;
    m_dJump = jump;
    m_dParameterII = b;
    return true;
}

// ---- a column's value

CSetParameterDlg::CSetParameterDlg(wxWindow* parent, bool jump)
    : wxDialog(parent, wxID_ANY, "Set parameter fo all lines"), m_bJump(jump) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* body = new wxBoxSizer(wxVERTICAL);
    Label(this, body, "Parameter:");
    // The range is fixed at construction, which is why the kind of column is a constructor
    // argument and m_bJump is const.
    m_parameter = SpinEdit(this, body, m_bJump ? kJumpRange : kDegreeRange);
    top->Add(body, 0, wxEXPAND | wxALL, 10);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);
}

bool CSetParameterDlg::TransferDataToWindow() {
    m_parameter->ChangeValue(NumberText(m_dParameter));
    return true;
}

bool CSetParameterDlg::TransferDataFromWindow() {
    // A false result keeps the dialog open, so after wxID_OK m_dParameter holds a number that was
    // read within the range.
    return m_parameter->Read("Parameter", m_dParameter);
}

CYesToAll::CYesToAll(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Apply to all") {
    auto* top = new wxBoxSizer(wxVERTICAL);
    // wxRB_GROUP starts a new group that the next button joins, so choosing one clears the other.
    m_yes =
        new wxRadioButton(this, 1326, "Yes to all", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    m_no = new wxRadioButton(this, 1327, "No to all");
    top->Add(m_yes, 0, wxALL, 8);
    top->Add(m_no, 0, wxLEFT | wxRIGHT | wxBOTTOM, 8);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);
}

// Only 1 selects No; a choice of any other value shows as Yes.
bool CYesToAll::TransferDataToWindow() {
    (m_nChoice == 1 ? m_no : m_yes)->SetValue(true);
    return true;
}

bool CYesToAll::TransferDataFromWindow() {
    m_nChoice = m_no->GetValue() ? 1 : 0;
    return true;
}

// ---- the smoothing window

CSmoothDlg::CSmoothDlg(wxWindow* parent, SurveyDoc& doc, Actions actions)
    : wxDialog(parent, wxID_ANY, "Line smoothing parameters setup", wxDefaultPosition,
               wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_pDoc(&doc),
      m_actions(std::move(actions)) {
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    m_list = new wxListCtrl(this, kIdList, wxDefaultPosition, wxSize(500, 220),
                            wxLC_REPORT | wxLC_SINGLE_SEL);
    const char* titles[kColumns] = {"Line #", "Spl.smooth I",  "Parameter", "Despike",
                                    "Jump,m", "Spl.smooth II", "Parameter"};
    for (int c = 0; c < kColumns; ++c) m_list->InsertColumn(c, titles[c], wxLIST_FORMAT_CENTRE);
    top->Add(m_list, 1, wxEXPAND | wxALL, 8);
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    buttons->Add(new wxButton(this, kIdChange, "Change line parameters..."), 0, wxEXPAND | wxBOTTOM,
                 4);
    buttons->Add(new wxButton(this, kIdSmooth, "Smooth"), 0, wxEXPAND | wxBOTTOM, 4);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Close"), 0, wxEXPAND | wxBOTTOM, 4);
    m_apply = new wxButton(this, wxID_OK, "Close and apply...");
    buttons->Add(m_apply, 0, wxEXPAND);
    top->Add(buttons, 0, wxALL, 8);
    FillList();
    SetSizerAndFit(top);
    // Results may already be there from an earlier window, in which case they can be applied
    // without smoothing again.
    m_apply->Enable(doc.m_pSmooth && doc.m_pSmooth->Computed());

    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { ChangeLineParameters(); }, kIdChange);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { SmoothNow(); }, kIdSmooth);
    // These handlers take the place of the standard OK and Cancel handling of wxDialog, which
    // would merely hide a modeless window and leave the map thinking it is still open.
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { CloseWindow(false); }, wxID_CANCEL);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { CloseWindow(true); }, wxID_OK);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { CloseWindow(false); });
    m_list->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { ChangeLineParameters(); });
    m_list->Bind(wxEVT_LIST_COL_CLICK, [this](wxListEvent& e) { HeaderClicked(e.GetColumn()); });
}

void CSmoothDlg::FillList() {
    m_list->DeleteAllItems();
    // A detached window has no document, and its list stays empty.
    if (!m_pDoc) return;
    long row = 0;
    for (const SmoothListRow& r : SmoothListRows(*m_pDoc)) {
        m_list->InsertItem(row, wxString::FromUTF8(r.texts[0]));
        for (int c = 1; c < kColumns; ++c) m_list->SetItem(row, c, wxString::FromUTF8(r.texts[c]));
        ++row;
    }
    FitColumns();
}

void CSmoothDlg::FitColumns() { FitListColumns(*m_list, wxSize(500, 220)); }

void CSmoothDlg::ChangeLineParameters() {
    const long row = m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    // GetNextItem gives -1 when no row is selected, and there is then nothing to edit.
    if (row < 0) return;
    // The dialog is filled from the cells and not from the document, so edits made since the last
    // SmoothNow are kept.
    auto cell = [this, row](int c) { return m_list->GetItemText(row, c); };
    auto number = [&](int c) { return ListNumber(cell(c)); };
    CSetLineSmooth dialog(this, cell(0));
    dialog.m_bSmoothI = cell(1) == "Yes";
    dialog.m_dParameterI = number(2);
    dialog.m_bDespike = cell(3) == "Yes";
    dialog.m_dJump = number(4);
    dialog.m_bSmoothII = cell(5) == "Yes";
    dialog.m_dParameterII = number(6);
    if (dialog.ShowModal() != wxID_OK) return;
    auto yes = [](bool on) { return on ? "Yes" : "No"; };
    m_list->SetItem(row, 1, yes(dialog.m_bSmoothI));
    // The cell keeps a whole number, and later steps read the cell: a degree entered as 2.6
    // becomes "3" and is smoothed as 3.
    m_list->SetItem(row, 2, wxString::Format("%.0lf", dialog.m_dParameterI));
    m_list->SetItem(row, 3, yes(dialog.m_bDespike));
    m_list->SetItem(row, 4, wxString::Format("%.0lf m", dialog.m_dJump));
    m_list->SetItem(row, 5, yes(dialog.m_bSmoothII));
    m_list->SetItem(row, 6, wxString::Format("%.0lf", dialog.m_dParameterII));
    FitColumns();
}

void CSmoothDlg::HeaderClicked(int column) {
    if (IsNumberColumn(column)) {
        CSetParameterDlg dialog(this, column == 4);
        if (dialog.ShowModal() != wxID_OK) return;
        // The value is formatted once, in the form ChangeLineParameters writes, and overwrites the
        // column in every row: 25 gives "25 m" for the jump and "25" for a degree.
        const wxString text =
            wxString::Format(column == 4 ? "%.0lf m" : "%.0lf", dialog.m_dParameter);
        for (long row = 0; row < m_list->GetItemCount(); ++row) m_list->SetItem(row, column, text);
    } else if (IsYesNoColumn(column)) {
        CYesToAll dialog(this);
        if (dialog.ShowModal() != wxID_OK) return;
        for (long row = 0; row < m_list->GetItemCount(); ++row)
            m_list->SetItem(row, column, dialog.m_nChoice == 0 ? "Yes" : "No");
    }
    FitColumns();
}

// Stores the rows first and calls load afterwards, since load computes with the stored settings.
// Without a load action the settings are stored but nothing is computed here.
void CSmoothDlg::SmoothNow() {
    if (!m_pDoc || !m_pDoc->m_pSmooth) return;
    for (long row = 0; row < m_list->GetItemCount(); ++row) {
        SmoothRow texts;
        for (int c = 0; c < kColumns; ++c)
            texts[static_cast<std::size_t>(c)] = m_list->GetItemText(row, c).utf8_string();
        // The line is looked up by the text in column 0 and not by the row index, because the list
        // runs from the last line to the first.
        m_pDoc->m_pSmooth->SetLineParams(SmoothRowLine(*m_pDoc, texts[0]), SmoothRowParams(texts));
    }
    if (m_actions.load) m_actions.load();
    // Asked anew, because the load action may have changed whether there are results to apply.
    m_apply->Enable(m_pDoc->m_pSmooth && m_pDoc->m_pSmooth->Computed());
}

// Works on a copy of the actions because apply and end can lead to Detach, which empties
// m_actions; without the copy, the function being run would be destroyed during its own call.
void CSmoothDlg::CloseWindow(bool apply) {
    // The map forgets the window and detaches it; without a map it goes by itself.
    const Actions actions = m_actions;
    // A refused apply keeps the window open, with the button set to match the current results.
    // Without an apply action the window closes and writes nothing.
    if (apply && actions.apply && !actions.apply()) {
        m_apply->Enable(m_pDoc && m_pDoc->m_pSmooth && m_pDoc->m_pSmooth->Computed());
        return;
    }
    // After a successful apply the map has already detached this window. The object still exists
    // here, since Destroy on a top-level window defers the deletion, and the second end finds no
    // dialog left to detach.
    if (actions.end)
        actions.end();
    else
        Detach();
}

// Drops the actions and the document before Destroy, because events can still arrive until the
// deferred deletion; FillList and SmoothNow return at once on the null document.
void CSmoothDlg::Detach() {
    m_actions = {};
    m_pDoc = nullptr;
    Destroy();
}

}  // namespace tarvex
