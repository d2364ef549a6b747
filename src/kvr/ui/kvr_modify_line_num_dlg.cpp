/*
 * Edits the numbers and lags of a KVR database in a list, and writes them to the file together on
 * OK. The list is the working copy: EditItem opens the small change dialog on one row and puts the
 * accepted values back as text, without touching the file. Each row also carries the number read
 * from the file, by which OnOk tells ModifyKvrLines which line a change belongs to. Cancelling
 * therefore drops all the edits.
 */
#include "kvr/ui/kvr_modify_line_num_dlg.h"

#include <cerrno>
#include <cstdlib>
#include <limits>
#include <vector>

#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "gui/dialog_helpers.h"
#include "gui/dialog_range.h"
#include "kvr/kvr_line_walk.h"
#include "kvr/kvr_old_format.h"
#include "kvr/line_edits/kvr_modify_lines.h"
#include "model/document/survey_doc.h"
#include "model/records/kvr_records.h"
#include "platform/message_box.h"

namespace tarvex {

namespace {

// Eight digits, which is as much of the number's text as OnOk passes on.
constexpr int kMaxLineNumber = 99999999;

// strtol stops at the first character that is not part of a number, so "12a" gives 12, and text
// without leading digits gives 0.
int LeadingInt(const wxString& text) {
    return static_cast<int>(std::strtol(FieldText(text).c_str(), nullptr, 10));
}

}  // namespace

CKVRChangeLineNumDlg::CKVRChangeLineNumDlg(wxWindow* parent, int lineNumber, float lag)
    : wxDialog(parent, wxID_ANY, "Change Lag and Line Number"),
      m_fLag(lag),
      m_nLineNumber(lineNumber) {
    auto* grid = new wxFlexGridSizer(3, 6, 6);
    grid->Add(new wxStaticText(this, wxID_ANY, "Lag"), 0, wxALIGN_CENTER_VERTICAL);
    m_lagField = new wxTextCtrl(this, kIdLag, NumberText(lag));
    grid->Add(m_lagField);
    grid->Add(new wxStaticText(this, wxID_ANY, "samples"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(new wxStaticText(this, wxID_ANY, "Line Number"), 0, wxALIGN_CENTER_VERTICAL);
    m_numberField = new wxTextCtrl(this, kIdLineNumber, wxString::Format("%d", lineNumber));
    grid->Add(m_numberField);
    // Fills the third cell of the second row, as the line number has no unit to show.
    grid->AddSpacer(0);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 0, wxALL, 8);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 6);
    SetSizerAndFit(top);
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            // A refused value leaves the dialog open with the fields as typed.
            if (TakeValues()) FinishDialog(*this, wxID_OK);
        },
        wxID_OK);
}

bool CKVRChangeLineNumDlg::TakeValues() {
    // The lag is kept in single precision: a larger one would be stored as infinity.
    double lag = 0.0;
    int number = 0;
    // Both fields are read into locals before either member is set, so a bad line number cannot
    // leave a new lag beside the old number.
    if (!ReadRangedDouble(m_lagField, -std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::max(), lag) ||
        !ReadRangedInt(m_numberField, 0, kMaxLineNumber, number))
        return false;
    m_fLag = static_cast<float>(lag);
    m_nLineNumber = number;
    return true;
}

CKVRModifyLineNumDlg::CKVRModifyLineNumDlg(wxWindow* parent, SurveyDoc& doc)
    : wxDialog(parent, wxID_ANY, "Modify Lag and Line Number"),
      m_doc(doc),
      m_path(doc.GetPathName()) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    m_list = new wxListCtrl(this, kIdLineList, wxDefaultPosition, wxSize(270, 220),
                            wxLC_REPORT | wxLC_SINGLE_SEL);
    m_list->InsertColumn(0, "Line Index   ", wxLIST_FORMAT_LEFT, 50);
    m_list->InsertColumn(1, "Line Number  ", wxLIST_FORMAT_LEFT, 100);
    m_list->InsertColumn(2, "Lag          ", wxLIST_FORMAT_LEFT, 100);
    // Every line is listed, empty ones too: OK rewrites the headers in this order.
    const kvr::KvrLineList lines = kvr::WalkKvrLines(m_path, false);
    for (const kvr::KvrLine& line : lines.lines) {
        // The index shown counts from 0 and equals the row's position, since m_nLines grows by one
        // with each row.
        const long item = m_list->InsertItem(m_nLines, wxString::Format("%d", m_nLines));
        m_list->SetItem(item, 1, wxString::FromUTF8(line.text));
        m_list->SetItem(item, 2, wxString::FromUTF8(line.lagText));
        m_list->SetItemData(item, line.number);
        ++m_nLines;
    }
    top->Add(m_list, 1, wxEXPAND | wxALL, 6);
    top->Add(new wxStaticText(this, wxID_ANY, "Doulbe click on line index to make the change."), 0,
             wxLEFT | wxRIGHT, 6);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 6);
    SetSizerAndFit(top);

    m_list->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent& e) {
        long item = e.GetIndex();
        // An event without a row index falls back to the row that has the focus; with no such row
        // nothing is edited.
        if (item < 0) item = m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED);
        if (item >= 0) EditItem(item);
    });
    Bind(wxEVT_BUTTON, &CKVRModifyLineNumDlg::OnOk, this, wxID_OK);
}

void CKVRModifyLineNumDlg::EditItem(long item) {
    // The values come from the row's text and not from the file, so a second edit of a line starts
    // from the result of the first.
    const int number = LeadingInt(m_list->GetItemText(item, 1));
    const float lag =
        static_cast<float>(kvr::LeadingNumber(FieldText(m_list->GetItemText(item, 2))));
    CKVRChangeLineNumDlg change(this, number, lag);
    // A set editor takes the place of the modal dialog, and its true counts as OK.
    const bool ok = m_editor ? m_editor(change) : change.ShowModal() == wxID_OK;
    if (!ok) return;
    m_list->SetItem(item, 1, wxString::Format("%d", change.m_nLineNumber));
    // Six decimals are written, so a lag of 2.5 is shown, and later sent, as "2.500000".
    m_list->SetItem(item, 2, wxString::Format("%f", static_cast<double>(change.m_fLag)));
}

void CKVRModifyLineNumDlg::OnOk(wxCommandEvent&) {
    // The format step comes before any change is gathered; if it fails, the dialog ends as
    // cancelled without calling ModifyKvrLines.
    if (!kvr::EnsureNewFormat(m_path, kvr::ConversionAsker::CurrentFile)) {
        FinishDialog(*this, wxID_CANCEL);
        return;
    }
    std::vector<kvr::KvrLineChange> changes;
    // Rows are sent in list order, edited or not, because the whole set of headers is rewritten.
    for (long item = 0; item < m_list->GetItemCount(); ++item)
        changes.push_back({static_cast<int>(m_list->GetItemData(item)),
                           // Copied as shown: an unchanged number keeps its alignment.
                           std::string(m_list->GetItemText(item, 1).utf8_str()).substr(0, 8),
                           FieldText(m_list->GetItemText(item, 2))});
    if (!kvr::ModifyKvrLines(m_path, changes, &m_doc)) {
        FinishDialog(*this, wxID_CANCEL);
        return;
    }
    // Reached only after the lines were written, so the map views are redrawn for a successful
    // change alone.
    m_doc.RedrawMapViews();
    FinishDialog(*this, wxID_OK);
}

}  // namespace tarvex
