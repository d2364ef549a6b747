/*
 * Shows the survey's line geometries in a list where they can be added, edited, deleted and
 * marked. The rows live in m_model and the list control only displays them, row i of one being row
 * i of the other, so a handler changes the model first and then rewrites or refills the list.
 * ShowModal fills the dialog, OnOkButton commits the marks to m_choice, and CloseWith releases the
 * rows on OK and cancel alike. OnEmGeometry opens the dialog by itself, outside an export.
 */
#include "export/ui/resv_geometry_dlg.h"

#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dcmemory.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "export/ui/line_geometry_dlg.h"
#include "gui/dialog_range.h"
#include "gui/list_columns.h"
#include "model/document/survey_doc.h"
#include "platform/message_box.h"
#include "settings/document_settings.h"

namespace tarvex {
namespace {

// Limits of the sample interval in seconds, applied when OK is pressed.
constexpr double kMinInterval = 0.5;
constexpr double kMaxInterval = 10000.0;
constexpr const char* kQlxWarning = "Note: Operator offset is auto correcred for QLX!";

// The towed array as the receivers see it: the operator, the receiver bodies with their
// dipoles, and the transmitter dipole behind them, with the lengths' names.
wxBitmap ArrayPicture() {
    wxBitmap bitmap(260, 56);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetPen(*wxBLACK_PEN);
    dc.DrawLine(8, 20, 252, 20);
    dc.DrawCircle(10, 20, 5);  // the operator
    // Each part starts where the one before it ends, so the loop draws just the left tick of each
    // and the last tick, at 250, is drawn after it. A name is put near the middle: F goes at (15 +
    // 60) / 2 - 4 = 33 in whole pixels.
    const struct {
        int x0, x1;
        const char* name;
    } parts[] = {{15, 60, "F"}, {60, 120, "P"}, {120, 180, "S"}, {180, 250, "C"}};
    for (const auto& part : parts) {
        dc.DrawLine(part.x0, 14, part.x0, 26);
        dc.DrawText(part.name, (part.x0 + part.x1) / 2 - 4, 30);
    }
    dc.DrawLine(250, 14, 250, 26);
    dc.SetBrush(*wxLIGHT_GREY_BRUSH);
    for (int x : {70, 95}) dc.DrawRectangle(x, 16, 14, 9);  // receiver bodies
    // The bitmap has to be released from the drawing context before it can be used elsewhere.
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

// Three decimals for the list cells: 12.5 becomes "12.500". A text longer than the buffer is cut,
// not overrun.
std::string Number(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.3lf", value);
    return text;
}

}  // namespace

CResvGeomtryDlg::CResvGeomtryDlg(wxWindow* parent, SurveyDoc& doc)
    : wxDialog(parent, wxID_ANY, "Resivane Geometry", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_doc(doc),
      m_model(doc) {
    CreateControls();
}

CResvGeomtryDlg::~CResvGeomtryDlg() = default;

void CResvGeomtryDlg::CreateControls() {
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* body = new wxBoxSizer(wxHORIZONTAL);
    m_list = new wxListCtrl(this, kIdList, wxDefaultPosition, wxSize(520, 260), wxLC_REPORT);
    body->Add(m_list, 1, wxEXPAND | wxALL, 6);

    auto* side = new wxBoxSizer(wxVERTICAL);
    side->Add(new wxStaticText(this, wxID_ANY, "Sort by:"));
    m_sortBy = new wxChoice(this, kIdSortBy);
    // The position of a key in this list is the number handed to m_model.Sort, so the order must
    // match the model's sort keys.
    for (const char* key : {"Time", "Line#", "F", "P", "S", "C", "n factor"}) m_sortBy->Append(key);
    m_sortBy->SetSelection(0);
    side->Add(m_sortBy, 0, wxEXPAND | wxBOTTOM, 6);
    const struct {
        int id;
        const char* label;
    } buttons[] = {{kIdAdd, "Add..."}, {kIdEdit, "Edit..."},  {kIdDelete, "Delete"},
                   {kIdMark, "Mark"},  {kIdUnMark, "UnMark"}, {kIdToggleAll, "Toggle all..."}};
    for (const auto& b : buttons)
        side->Add(new wxButton(this, b.id, b.label), 0, wxEXPAND | wxBOTTOM, 3);
    side->Add(new wxCheckBox(this, kIdLog10, "Use log10 scale"), 0, wxTOP, 6);
    auto* interval = new wxBoxSizer(wxHORIZONTAL);
    interval->Add(new wxStaticText(this, wxID_ANY, "Sample Interval,s:"), 0,
                  wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    interval->Add(new wxTextCtrl(this, kIdSampleInterval, "", wxDefaultPosition, wxSize(70, -1)));
    side->Add(interval, 0, wxTOP, 6);
    body->Add(side, 0, wxALL, 6);
    top->Add(body, 1, wxEXPAND);
    auto* picture = new wxStaticBitmap(this, kIdPicture, ArrayPicture());
    // Hidden before the first fit, so no room is kept for it; Populate shows it for a multi-sensor
    // survey.
    picture->Hide();
    top->Add(picture, 0, wxALL, 6);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);

    const struct {
        const char* text;
        int align;
    } columns[] = {{"Line #", wxLIST_FORMAT_CENTRE}, {"", wxLIST_FORMAT_CENTRE},
                   {"F, m", wxLIST_FORMAT_CENTRE},   {"P, m", wxLIST_FORMAT_CENTRE},
                   {"S, m", wxLIST_FORMAT_CENTRE},   {"C, m", wxLIST_FORMAT_LEFT},
                   {"n factor", wxLIST_FORMAT_LEFT}};
    // Column 1 has no heading and is narrow because it holds just the mark star.
    for (int column = 0; column < 7; ++column)
        m_list->InsertColumn(column, columns[column].text, columns[column].align,
                             column == 1 ? 20 : 70);

    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnAdd(); }, kIdAdd);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnEdit(); }, kIdEdit);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnDelete(); }, kIdDelete);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnMark(1); }, kIdMark);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnMark(0); }, kIdUnMark);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnToggleAll(); }, kIdToggleAll);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnOkButton(); }, wxID_OK);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { CloseWith(wxID_CANCEL); }, wxID_CANCEL);
    // Closing the window takes the same way out as Cancel, so the rows are released there too.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { CloseWith(wxID_CANCEL); });
    Bind(
        wxEVT_CHOICE,
        [this](wxCommandEvent&) {
            if (!m_model.rows().empty()) SortAndShow();
        },
        kIdSortBy);
    m_list->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent&) { UpdateButtons(); });
    m_list->Bind(wxEVT_LIST_ITEM_DESELECTED, [this](wxListEvent&) { UpdateButtons(); });
    m_list->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { OnDoubleClick(); });
}

void CResvGeomtryDlg::Populate() {
    // Resetting the flag and the choice lets one dialog object be shown more than once, and leaves
    // m_choice empty if this run is cancelled.
    m_released = false;
    m_choice = GeometryChoice();
    static_cast<wxCheckBox*>(FindWindow(kIdLog10))->SetValue(m_bLog10 != 0);
    // ChangeValue sets the text without sending a text event.
    static_cast<wxTextCtrl*>(FindWindow(kIdSampleInterval))
        ->ChangeValue(DialogNumberText(m_dSampleInterval));
    m_sortBy->SetSelection(kSortTime);
    FindWindow(kIdLog10)->Show(m_bHideLog10 == 0);
    FindWindow(kIdPicture)->Show(m_doc.m_bMultiSensor != 0);
    // Showing or hiding the check box and the picture changes the space needed, so the layout and
    // the fit come after both.
    Layout();
    GetSizer()->Fit(this);
    if (!m_aKeep.empty()) {
        // The list as the caller kept it from the last run: no warning again.
        m_model.Adopt(std::move(m_aKeep));
        // A moved-from vector has no promised content, so it is cleared to make sure the next
        // opening does not take it for a kept list.
        m_aKeep.clear();
        m_model.Relabel();
        SortAndShow();
        return;
    }
    m_model.Build();
    // Labels are made before the rows are shown, as WriteRow reads them. A true result from
    // Relabel is what brings up the warning about duplicates, here and after adding or deleting.
    if (m_model.Relabel()) ShowMessage("Warning: muliple geometry!");
    SortAndShow();
}

int CResvGeomtryDlg::ShowModal() {
    // Done here and not in the constructor because callers set the interval and the log10 flag on
    // the finished object before showing it.
    Populate();
    return wxDialog::ShowModal();
}

void CResvGeomtryDlg::WriteRow(int row) {
    const TGeometryRow& r = m_model.rows()[static_cast<std::size_t>(row)];
    m_list->SetItem(row, 0, wxString::FromUTF8(m_model.Label(row)));
    m_list->SetItem(row, 1, r.marked ? "*" : " ");
    // The cells take the shown values, which are separate fields from the F, P, S and C that
    // OnEdit starts from. They fill columns 2 to 6, so shownF is in column 2 and shownN in column
    // 6.
    const double values[] = {r.shownF, r.shownP, r.shownS, r.shownC, r.shownN};
    for (int c = 0; c < 5; ++c) m_list->SetItem(row, 2 + c, Number(values[c]));
}

void CResvGeomtryDlg::FitColumns() { FitListColumns(*m_list, wxSize(520, 260)); }

void CResvGeomtryDlg::FillList() {
    // Emptying the list also drops the selection, which is why callers of FillList go on to
    // UpdateButtons.
    m_list->DeleteAllItems();
    for (int i = 0; i < static_cast<int>(m_model.rows().size()); ++i) {
        m_list->InsertItem(i, "");
        WriteRow(i);
    }
    FitColumns();
}

void CResvGeomtryDlg::SortAndShow() {
    m_model.Sort(m_sortBy->GetSelection());
    FillList();
    UpdateButtons();
}

std::vector<int> CResvGeomtryDlg::SelectedRows() const {
    std::vector<int> rows;
    // The search starts before the first row and ends at -1, so the rows come back in ascending
    // order and an empty selection gives an empty vector.
    for (long i = m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); i >= 0;
         i = m_list->GetNextItem(i, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        rows.push_back(static_cast<int>(i));
    return rows;
}

void CResvGeomtryDlg::UpdateButtons() {
    const bool any = m_list->GetSelectedItemCount() > 0;
    // These four act on selected rows; Add and Toggle all work without a selection and stay
    // enabled.
    for (int id : {kIdEdit, kIdDelete, kIdMark, kIdUnMark}) FindWindow(id)->Enable(any);
}

void CResvGeomtryDlg::OnDoubleClick() {
    for (int row : SelectedRows()) {
        // Stops at the first selected row whose mark could be toggled, so a double click with
        // several rows selected changes one of them. Rows that refuse are passed over.
        if (m_model.ToggleMark(row, m_bSelectPositions != 0)) {
            WriteRow(row);
            return;
        }
    }
}

void CResvGeomtryDlg::OnMark(int on) {
    const std::vector<int> rows = SelectedRows();
    m_model.SetMarks(rows, on, m_bSelectPositions != 0);
    // Rewriting the rows in place keeps the selection, so the same rows can be unmarked straight
    // away.
    for (int row : rows) WriteRow(row);
}

void CResvGeomtryDlg::OnToggleAll() {
    m_model.ToggleAll(m_bSelectPositions != 0);
    for (int i = 0; i < static_cast<int>(m_model.rows().size()); ++i) WriteRow(i);
}

void CResvGeomtryDlg::OnAdd() {
    CLineGeometry entry(this, "Add geometry parameters");
    entry.m_bShowLine = 1;
    entry.m_strWarning = ResvReceiverMode(m_doc) != 0 ? kQlxWarning : "";
    if (entry.ShowModal() != wxID_OK) return;
    // A refused entry ends here with the list as it was.
    if (!m_model.Add(entry.m_dF, entry.m_dP, entry.m_dS, entry.m_dC, entry.m_nLine)) return;
    const bool duplicates = m_model.Relabel();
    SortAndShow();
    // The warning waits until the list is redrawn, so the new row is already visible behind it.
    if (duplicates) ShowMessage("Warning: Multiple positions.");
}

void CResvGeomtryDlg::OnEdit() {
    const std::vector<int> rows = SelectedRows();
    if (rows.empty()) return;
    CLineGeometry entry(this, m_model.EditTitle(rows));
    // With several rows selected, the lowest one in the list supplies the starting values, and the
    // result is handed to Edit for the whole selection. With rows 2, 4 and 7 selected, the entry
    // opens with the values of row 7.
    const TGeometryRow& last = m_model.rows()[static_cast<std::size_t>(rows.back())];
    entry.m_dF = last.F;
    entry.m_dP = last.P;
    entry.m_dS = last.S;
    entry.m_dC = last.C;
    entry.m_strWarning = ResvReceiverMode(m_doc) != 0 ? kQlxWarning : "";
    if (entry.ShowModal() != wxID_OK) return;
    m_model.Edit(rows, entry.m_dF, entry.m_dP, entry.m_dS, entry.m_dC);
    // The list is rewritten without sorting, so edited rows keep their place and stay selected
    // even if the sort key changed.
    for (int i = 0; i < static_cast<int>(m_model.rows().size()); ++i) WriteRow(i);
    FitColumns();
}

void CResvGeomtryDlg::OnDelete() {
    const std::vector<int> rows = SelectedRows();
    if (rows.empty()) return;
    if (ShowMessage(m_model.DeleteQuestion(rows), MsgIcon::Question, MsgButtons::YesNo,
                    MsgAnswer::Yes) != MsgAnswer::Yes)
        return;
    // The row numbers hold only until this call, so the question is worded from them beforehand
    // and the list is refilled afterwards.
    m_model.Delete(rows);
    const bool duplicates = m_model.Relabel();
    FillList();
    UpdateButtons();
    if (duplicates) ShowMessage("Warning: Multiple geometry!");
}

bool CResvGeomtryDlg::OnOkButton() {
    double interval = 0;
    // An interval outside 0.5 to 10000 keeps the dialog open, before the model is asked to commit.
    if (!ReadRangedDouble(static_cast<wxTextCtrl*>(FindWindow(kIdSampleInterval)), kMinInterval,
                          kMaxInterval, interval))
        return false;
    GeometryChoice choice;
    if (!m_model.Commit(choice)) return false;
    // The members are set after both checks have passed, so a refused OK leaves the earlier values
    // in place. The choice has to be taken before CloseWith, which empties the model's rows.
    m_dSampleInterval = interval;
    m_bLog10 = static_cast<wxCheckBox*>(FindWindow(kIdLog10))->GetValue() ? 1 : 0;
    m_choice = std::move(choice);
    CloseWith(wxID_OK);
    return true;
}

void CResvGeomtryDlg::ReleaseRows() {
    // A second call would move the already emptied rows over m_aKeep and lose the kept list.
    if (m_released) return;
    m_released = true;
    // Unless m_bFreeRows is set, the rows are put aside, on cancel as well as on OK, and the next
    // Populate adopts them instead of building the list anew.
    if (!m_bFreeRows) m_aKeep = std::move(m_model.rows());
    m_model.rows().clear();
}

void CResvGeomtryDlg::CloseWith(int code) {
    ReleaseRows();
    m_list->DeleteAllItems();
    // EndModal is valid only while the dialog runs modally; otherwise just the result code is
    // recorded.
    if (IsModal())
        EndModal(code);
    else
        SetReturnCode(code);
}

void OnEmGeometry(SurveyDoc& doc, wxWindow* parent) {
    CResvGeomtryDlg dialog(parent, doc);
    dialog.m_dSampleInterval = doc.m_dSampleInterval;
    dialog.m_bLog10 = doc.m_bResvLog10;
    const bool ok = dialog.ShowModal() == wxID_OK;
    // The new interval reaches the document and the application's settings on OK alone; a
    // cancelled list leaves both as they were.
    if (ok) {
        doc.m_dSampleInterval = dialog.m_dSampleInterval;
        AppDocumentSettings().g_dSampleInterval = dialog.m_dSampleInterval;
    }
    // Marking lines selected their positions, also when the list was cancelled.
    doc.RedrawMapViews();
}

}  // namespace tarvex
