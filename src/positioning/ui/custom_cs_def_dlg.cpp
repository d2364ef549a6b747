/*
 * Gathers the code, description and definition of a coordinate system and lets the user leave with
 * OK only when they pass a check. The public members carry the values: TransferDataToWindow shows
 * them, and Accept reads them back and has CheckCustomCsDefinition judge them. The dialog does not
 * register the system; whoever opened it does that from the members after OK.
 */
#include "positioning/ui/custom_cs_def_dlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "gui/dialog_helpers.h"
#include "platform/message_box.h"
#include "positioning/custom_cs.h"

namespace tarvex {

CCustomCSDefDlg::CCustomCSDefDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Define cusom Coordinate System", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto addField = [&](const char* label, int id) {
        top->Add(new wxStaticText(this, wxID_ANY, label), 0, wxLEFT | wxRIGHT | wxTOP, 8);
        auto* edit = new wxTextCtrl(this, id, "", wxDefaultPosition, wxSize(460, -1));
        top->Add(edit, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
        // An edit in one field can complete or break the set of three, so each field re-evaluates
        // the OK button.
        edit->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { UpdateOk(); });
        return edit;
    };
    m_description = addField("Free-format one-string  CS description (NOT blank):", kIdDescription);
    m_code = addField("Your new projection code (no spaces):", kIdCode);
    m_definition =
        addField("CS definition in PROJ options (do not use +init option):", kIdDefinition);
    m_removeOld = new wxCheckBox(this, kIdRemoveOld, "Remove all old custom projections");
    top->Add(m_removeOld, 0, wxALL, 8);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);

    // The event is not skipped, so the stock OK handling does not run and a failed Accept leaves
    // the dialog open.
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            if (Accept()) EndModal(wxID_OK);
        },
        wxID_OK);
    UpdateOk();
}

bool CCustomCSDefDlg::TransferDataToWindow() {
    m_description->ChangeValue(wxString::FromUTF8(m_strDescription));
    m_code->ChangeValue(wxString::FromUTF8(m_strCode));
    m_definition->ChangeValue(wxString::FromUTF8(m_strDefinition));
    m_removeOld->SetValue(m_bRemoveOld != 0);
    // ChangeValue sends no text event, so the button has to be brought up to date by hand here.
    UpdateOk();
    return true;
}

bool CCustomCSDefDlg::TransferDataFromWindow() {
    m_strDescription = m_description->GetValue().utf8_string();
    m_strCode = m_code->GetValue().utf8_string();
    m_strDefinition = m_definition->GetValue().utf8_string();
    m_bRemoveOld = m_removeOld->GetValue() ? 1 : 0;
    return true;
}

bool CCustomCSDefDlg::Accept() {
    TransferDataFromWindow();
    const std::string message = CheckCustomCsDefinition(m_strCode, m_strDefinition);
    // The check may have altered the definition, so the field is rewritten on failure too, and the
    // user goes on from the same text that the member holds.
    m_definition->ChangeValue(wxString::FromUTF8(m_strDefinition));
    if (!message.empty()) {
        ShowMessage(message, MsgIcon::Warning);
        return false;
    }
    return true;
}

void CCustomCSDefDlg::UpdateOk() {
    EnableKeepingKeys(FindWindow(wxID_OK),
                      !m_description->IsEmpty() && !m_code->IsEmpty() && !m_definition->IsEmpty());
}

}  // namespace tarvex
