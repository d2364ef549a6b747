/*
 * Edits a private copy of a time-pattern table in a list where row i stands for table entry i.
 * Each operation therefore changes the table and the list together, or refills the list.
 * EditTimePatternsAdvanced asks for confirmation, runs the dialog and copies the table back to the
 * caller on OK. Restoring the defaults reaches further, as it also writes to the application's
 * settings straight away.
 */
#include "positioning/ui/regex_list_dlg.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "platform/message_box.h"
#include "positioning/ui/regex_edit_dlg.h"

namespace tarvex {

// The table is copied, but the settings are held by reference and must outlive the dialog.
CRegExListDlg::CRegExListDlg(wxWindow* parent, const TTimePatternTable& table,
                             Settings& appSettings)
    : wxDialog(parent, wxID_ANY, "Available patterns"), m_table(table), m_appSettings(appSettings) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, wxID_ANY, "Parsing Rules:"), 0, wxLEFT | wxRIGHT | wxTOP, 8);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // Without wxLC_SINGLE_SEL several rows can be selected at once: ModifySelected walks through
    // them, while RemoveSelected takes the first.
    m_list = new wxListCtrl(this, kIdList, wxDefaultPosition, wxSize(290, 220), wxLC_REPORT);
    m_list->AppendColumn("Type", wxLIST_FORMAT_LEFT, 50);
    m_list->AppendColumn("Name", wxLIST_FORMAT_LEFT, 220);
    row->Add(m_list, 1, wxEXPAND | wxALL, 8);
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    buttons->Add(new wxButton(this, kIdAdd, "Add..."), 0, wxEXPAND | wxBOTTOM, 4);
    buttons->Add(new wxButton(this, kIdModify, "Modify..."), 0, wxEXPAND | wxBOTTOM, 4);
    buttons->Add(new wxButton(this, kIdRemove, "Remove..."), 0, wxEXPAND | wxBOTTOM, 4);
    buttons->Add(new wxButton(this, kIdRestore, "Restore defaults"), 0, wxEXPAND | wxBOTTOM, 4);
    row->Add(buttons, 0, wxALL, 8);
    top->Add(row, 1, wxEXPAND);
    top->Add(new wxStaticText(this, wxID_ANY, "ATTENTION! PLEASE EXIT THIS DIALOG IF YOU ARE"), 0,
             wxLEFT | wxRIGHT, 8);
    top->Add(new wxStaticText(this, wxID_ANY, "NOT FARMILIAR WITH REGULAR EXPRESSIONS!"), 0,
             wxLEFT | wxRIGHT, 8);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);

    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Add(); }, kIdAdd);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { ModifySelected(); }, kIdModify);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { RemoveSelected(); }, kIdRemove);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { RestoreDefaults(); }, kIdRestore);
    m_list->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { ModifySelected(); });
    FillList();
}

void CRegExListDlg::FillList() {
    m_list->DeleteAllItems();
    for (int i = 0; i < m_table.GetCount(); ++i) {
        // SetRow can only fill a row that exists, so an empty one goes in first.
        m_list->InsertItem(i, "");
        SetRow(i);
    }
}

void CRegExListDlg::SetRow(long row) {
    m_list->SetItem(row, 0, TimePatternKindText(m_table.kinds[row]));
    m_list->SetItem(row, 1, wxString::FromUTF8(m_table.names[row]));
}

// The arguments carry the entry in and out and change only after OK, so a caller can return on
// false with nothing to undo.
bool CRegExListDlg::Edit(int& kind, std::string& name, std::string& pattern) {
    CRegExEditDlg dlg(this);
    dlg.m_nKind = kind;
    dlg.m_strName = name;
    dlg.m_strPattern = pattern;
    if (dlg.ShowModal() != wxID_OK) return false;
    kind = dlg.m_nKind;
    name = dlg.m_strName;
    pattern = dlg.m_strPattern;
    return true;
}

void CRegExListDlg::Add() {
    int kind = 0;
    std::string name, pattern;
    if (!Edit(kind, name, pattern)) return;
    m_table.Append(static_cast<std::uint16_t>(kind), name, pattern);
    // The new row goes to the end of the list, and SetRow reads the table at that same index, so
    // both must have had equal length before the Append.
    const long row = m_list->InsertItem(m_list->GetItemCount(), "");
    SetRow(row);
}

void CRegExListDlg::ModifySelected() {
    // GetNextItem searches after the row it is given, so -1 finds the first selected row and each
    // edited row leads to the next. With rows 1 and 4 selected, the edit dialog opens for 1 and
    // then for 4.
    for (long row = m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row >= 0;
         row = m_list->GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)) {
        if (row >= m_table.GetCount()) break;
        int kind = m_table.kinds[row];
        std::string name = m_table.names[row], pattern = m_table.patterns[row];
        if (!Edit(kind, name, pattern)) return;  // Cancel ends the walk
        // Each confirmed entry is written before the next one is opened, so a later Cancel keeps
        // the earlier edits.
        m_table.Replace(int(row), static_cast<std::uint16_t>(kind), name, pattern);
        SetRow(row);
    }
}

void CRegExListDlg::RemoveSelected() {
    const long row = m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    // With nothing selected the row is -1 and nothing is removed.
    if (row < 0 || row >= m_table.GetCount()) return;
    // Table and list drop the same index, which keeps the rows below lined up with their entries.
    m_table.RemoveAt(int(row));
    m_list->DeleteItem(row);
}

void CRegExListDlg::RestoreDefaults() {
    if (ShowMessage("Warning! This will reset all parsing rules to their defaults!\n\n"
                    "Would you like to proceed?",
                    MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::No) != MsgAnswer::Yes) {
        return;
    }
    m_table.RestoreDefaults();
    // The application's table takes the defaults now, whatever this dialog ends with.
    m_table.StoreIn(m_appSettings);
    // The whole table was replaced, so the rows are rebuilt instead of updated one by one.
    FillList();
}

bool EditTimePatternsAdvanced(wxWindow* parent, TTimePatternTable& table, Settings& appSettings) {
    if (ShowMessage("ATTENTION! THIS IS ADVANCED FEATURE INTENDED TO BE USED BY DEVELOPERS "
                    "ONLY.\nPLEASE PRESS \"CANCEL\" TO DISCONTINUE OPERATION.",
                    MsgIcon::Warning, MsgButtons::OkCancel, MsgAnswer::Cancel) != MsgAnswer::Ok) {
        return false;
    }
    CRegExListDlg dlg(parent, table, appSettings);
    if (dlg.ShowModal() != wxID_OK) return false;
    // The caller's table is replaced only here; both early returns leave it as it was.
    table = dlg.Table();
    return true;
}

}  // namespace tarvex
