/*
 * Runs two dialogs for line laybacks: one value for one line, and a table over a document's lines.
 * The table fills its rows from LaybackRows, and on OK it collects the second column and passes it
 * to StoreLaybacks in row order, so a row number has to mean the same line both ways.
 * EditLineLaybacks wraps the table with a copy of the lines that is put back unless the dialog
 * ends with OK.
 */
#include "model/ui/line_layback_dlg.h"

#include <vector>

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "gui/dialog_range.h"
#include "model/document/survey_doc.h"
#include "model/grid/line_array.h"
#include "model/grid/line_laybacks.h"
#include "model/ui/editable_list_ctrl.h"
#include "platform/c_locale.h"
#include "platform/message_box.h"

namespace tarvex {

CLineLaybackDlg::CLineLaybackDlg(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Line layback") {
    auto* grid = new wxFlexGridSizer(2, wxSize(8, 6));
    grid->Add(new wxStaticText(this, wxID_ANY, "Line:"), 0, wxALIGN_CENTER_VERTICAL);
    m_line = new wxStaticText(this, kIdLine, "");
    grid->Add(m_line, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(new wxStaticText(this, wxID_ANY, "Line layback (meters):"), 0,
              wxALIGN_CENTER_VERTICAL);
    m_layback = new wxTextCtrl(this, kIdLayback);
    grid->Add(m_layback, 1, wxEXPAND);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 0, wxEXPAND | wxALL, 10);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);
}

bool CLineLaybackDlg::TransferDataToWindow() {
    m_line->SetLabel(wxString::FromUTF8(m_strLine));
    m_layback->ChangeValue(wxString::FromUTF8(FieldNumberText(m_dLayback)));
    return true;
}

bool CLineLaybackDlg::TransferDataFromWindow() {
    return ReadRangedDouble(m_layback, kMinLayback, kMaxLayback, m_dLayback);
}

CLineLaybackTableDlg::CLineLaybackTableDlg(wxWindow* parent, SurveyDoc* document)
    : wxDialog(parent, wxID_ANY, "Individual line laybacks"), m_pDocument(document) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    m_list = new CMyListCtrl(this, kIdList, wxDefaultPosition, wxSize(220, 240));
    m_list->SetReportStyle();
    m_list->InsertColumn(0, "Line", wxLIST_FORMAT_LEFT, 100);
    m_list->InsertColumn(1, kLaybackColumn, wxLIST_FORMAT_LEFT, 100);
    // Column 0 only identifies the line, so in-place editing is left to the layback column.
    const int readOnly[] = {0};
    m_list->SetReadOnlyColumns(1, readOnly);
    top->Add(m_list, 1, wxEXPAND | wxALL, 8);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);
}

int CLineLaybackTableDlg::ShowModal() {
    // A document without a line array is treated the same way, and the caller sees a cancel.
    if (!m_pDocument || !m_pDocument->m_pLineArray) return wxID_CANCEL;
    return wxDialog::ShowModal();
}

bool CLineLaybackTableDlg::TransferDataToWindow() {
    m_list->DeleteAllItems();
    // ShowModal already turns this case away, but the transfer can also be called without it.
    if (!m_pDocument || !m_pDocument->m_pLineArray) return true;
    long row = 0;
    for (const LaybackRow& r : LaybackRows(*m_pDocument->m_pLineArray)) {
        m_list->InsertItem(row, wxString::FromUTF8(r.number));
        m_list->SetItem(row, 1, wxString::FromUTF8(r.layback));
        ++row;
    }
    return true;
}

bool CLineLaybackTableDlg::TransferDataFromWindow() {
    if (!m_pDocument || !m_pDocument->m_pLineArray) return true;
    TLineArray& lines = *m_pDocument->m_pLineArray;
    std::vector<std::string> texts;
    for (long row = 0; row < m_list->GetItemCount(); ++row)
        texts.push_back(m_list->GetItemText(row, 1).utf8_string());
    // A negative result means no row was refused; otherwise it is the index of the refused row.
    // With the texts 0.5, x and 1 it is 1, and rows[1] and texts[1] supply the line and the text
    // for the message.
    const int refused = StoreLaybacks(lines, texts);
    if (refused < 0) return true;
    const std::vector<LaybackRow> rows = LaybackRows(lines);
    ShowMessage(LaybackRefusedMessage(rows[refused], texts[refused]), MsgIcon::Warning);
    // Selects and focuses the refused row, so the user sees which cell to correct.
    m_list->SetItemState(refused, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                         wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    return false;
}

bool EditLineLaybacks(wxWindow* parent, SurveyDoc& document) {
    if (!document.m_pLineArray) return false;
    // Copied before the dialog opens, since its OK handling writes straight into the document's
    // lines.
    LineArrayCopy kept(*document.m_pLineArray);
    CLineLaybackTableDlg dialog(parent, &document);
    if (dialog.ShowModal() == wxID_OK) return true;
    kept.Restore();
    return false;
}

}  // namespace tarvex
