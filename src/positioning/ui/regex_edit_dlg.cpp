/*
 * Edits one parsing pattern as four values: kind, name, expression and example. The caller sets
 * the public members before ShowModal; wxWidgets copies them into the controls when the dialog
 * opens and back on OK, so after Cancel they still hold what the caller put in. The constructor
 * fills only the example.
 */
#include "positioning/ui/regex_edit_dlg.h"

#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "positioning/gps_parsing/time_pattern_table.h"

namespace tarvex {
namespace {

constexpr const char* kAttention1 = "ATTENTION! PLEASE EXIT THIS DIALOG IF YOU ARE";
constexpr const char* kAttention2 = "NOT FARMILIAR WITH REGULAR EXPRESSIONS!";

// The example shown with a new or edited entry: the "Quenda data" pattern.
std::string QuendaExample() {
    // A fresh default table is searched, so changes to a table in use don't alter the example.
    const TTimePatternTable defaults = TTimePatternTable::Defaults();
    for (int i = 0; i < defaults.GetCount(); ++i)
        if (defaults.names[i] == "Quenda data") return defaults.patterns[i];
    // Without an entry of that name the example field starts empty.
    return {};
}

}  // namespace

CRegExEditDlg::CRegExEditDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Edit parsing pattern", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_strExample(QuendaExample()) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* grid = new wxFlexGridSizer(2, wxSize(8, 4));
    grid->AddGrowableCol(1);
    grid->Add(new wxStaticText(this, wxID_ANY, "Type:"), 0, wxALIGN_CENTER_VERTICAL);
    m_kind = new wxChoice(this, kIdKind);
    // The row order is the stored number: 0 for a data string, 1 for a GPS message, 2 for a PPS
    // string. A row inserted in between would change what existing entries mean.
    m_kind->Append("Data string");
    m_kind->Append("GPS message");
    m_kind->Append("PPS string");
    grid->Add(m_kind, 0);
    grid->Add(new wxStaticText(this, wxID_ANY, "Name:"), 0, wxALIGN_CENTER_VERTICAL);
    m_name = new wxTextCtrl(this, kIdName, "", wxDefaultPosition, wxSize(420, -1));
    grid->Add(m_name, 1, wxEXPAND);
    top->Add(grid, 0, wxEXPAND | wxALL, 8);
    top->Add(new wxStaticText(this, wxID_ANY, "Regular expression for parsing:"), 0,
             wxLEFT | wxRIGHT, 8);
    m_pattern = new wxTextCtrl(this, kIdPattern);
    top->Add(m_pattern, 0, wxEXPAND | wxALL, 8);
    top->Add(new wxStaticText(this, wxID_ANY, "Example (Quenda time stamps):"), 0, wxLEFT | wxRIGHT,
             8);
    m_example = new wxTextCtrl(this, kIdExample);
    top->Add(m_example, 0, wxEXPAND | wxALL, 8);
    for (const char* help :
         {"The following variables must be defined:", "hh - hour;  mm - minute;   ss - second.",
          "mt - month;  dd - day;  yy - year;", kAttention1, kAttention2}) {
        top->Add(new wxStaticText(this, wxID_ANY, help), 0, wxLEFT | wxRIGHT, 8);
    }
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);
}

bool CRegExEditDlg::TransferDataToWindow() {
    // A kind outside 0 to 2 is shown as the first row, so a 5 becomes 0 if the user presses OK
    // without choosing another.
    m_kind->SetSelection(m_nKind >= 0 && m_nKind < 3 ? m_nKind : 0);
    m_name->ChangeValue(wxString::FromUTF8(m_strName));
    m_pattern->ChangeValue(wxString::FromUTF8(m_strPattern));
    m_example->ChangeValue(wxString::FromUTF8(m_strExample));
    return true;
}

bool CRegExEditDlg::TransferDataFromWindow() {
    // GetSelection is negative when no row is selected; that is stored as kind 0.
    m_nKind = m_kind->GetSelection() < 0 ? 0 : m_kind->GetSelection();
    m_strName = m_name->GetValue().utf8_string();
    m_strPattern = m_pattern->GetValue().utf8_string();
    m_strExample = m_example->GetValue().utf8_string();
    return true;
}

}  // namespace tarvex
