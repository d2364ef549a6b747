/*
 * Lets the user edit an origin, two spacings and one of sixteen orientation codes, all held in the
 * dialog's members. Callers set the members before showing it; they are copied into the controls
 * at that point and back only when OK finds all four numbers valid, so a cancelled dialog leaves
 * them as they were. OK, Cancel, Escape and the close box all end in Finish(), and
 * m_bCancelAllowed decides whether the last three may do so, except for a close that cannot be
 * vetoed.
 */
#include "model/ui/grid_setting_dialog.h"

#include <string>

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "model/grid/grid_orientation.h"
#include "model/ui/orientation_picture.h"
#include "platform/message_box.h"

namespace tarvex {

namespace {

// Indexed by orientation code / 4, in step with kOrientationFrameTitles.
constexpr int kFrameIds[4] = {1135, 1136, 1137, 1138};
constexpr int kDirectionsTextId = 1134;
constexpr int kOriginBoxId = 1143;

// A label and its number edit, as one row of a two-column grid.
wxTextCtrl* AddNumberRow(wxWindow* parent, wxFlexGridSizer* grid, const char* label, int id) {
    grid->Add(new wxStaticText(parent, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
    auto* edit = new wxTextCtrl(parent, id, wxEmptyString, wxDefaultPosition, wxSize(90, -1));
    grid->Add(edit);
    return edit;
}

}  // namespace

CGridSetting::CGridSetting(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Grid Orientation", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE) {
    // Boxes first, so the controls they frame lie above them; the controls are the dialog's
    // own children so that the sixteen orientation buttons form one radio group.
    auto* originBox =
        new wxStaticBox(this, kOriginBoxId, "First position origin  (red dot on map)");
    auto* spacingBox = new wxStaticBox(this, wxID_ANY, "Position spacing");
    auto* originSizer = new wxStaticBoxSizer(originBox, wxHORIZONTAL);
    auto* spacingSizer = new wxStaticBoxSizer(spacingBox, wxHORIZONTAL);

    auto* originGrid = new wxFlexGridSizer(2, 2, 4, 6);
    m_pXOrigin = AddNumberRow(this, originGrid, "X=", kXOriginId);
    m_pYOrigin = AddNumberRow(this, originGrid, "Y=", kYOriginId);
    originSizer->Add(originGrid, 0, wxALL, 4);

    auto* spacingGrid = new wxFlexGridSizer(2, 2, 4, 6);
    m_pMarkSpacing = AddNumberRow(this, spacingGrid, "Mark spacing:", kMarkSpacingId);
    m_pLineSpacing = AddNumberRow(this, spacingGrid, "Line spacing:", kLineSpacingId);
    spacingSizer->Add(spacingGrid, 0, wxALL, 4);

    auto* directions = new wxStaticText(
        this, kDirectionsTextId, "First line sampling direction, line to line sampling direction");

    wxStaticBoxSizer* frames[4];
    for (int f = 0; f < 4; ++f)
        frames[f] = new wxStaticBoxSizer(
            new wxStaticBox(this, kFrameIds[f], kOrientationFrameTitles[f]), wxHORIZONTAL);

    // In tab order, which is code order.
    for (const TOrientationChoice& choice : OrientationChoices()) {
        auto* column = new wxBoxSizer(wxVERTICAL);
        auto* picture = new wxStaticBitmap(this, choice.nPictureId, DrawOrientationPicture(choice));
        // wxRB_GROUP starts a group and the radio buttons created after it join in. Code 0 must
        // therefore come first in OrientationChoices(), or the buttons before it would fall
        // outside the group.
        auto* button = new wxRadioButton(this, choice.nButtonId, wxEmptyString, wxDefaultPosition,
                                         wxDefaultSize, choice.nCode == 0 ? wxRB_GROUP : 0);
        // Stored by code and not by place in the list, so the transfer methods can use the code as
        // the index. Codes must lie in 0..15.
        m_apOrientation[choice.nCode] = button;
        column->Add(picture, 0, wxALIGN_CENTER_HORIZONTAL | wxBOTTOM, 2);
        column->Add(button, 0, wxALIGN_CENTER_HORIZONTAL);
        // Four codes share a frame: code 6 goes into frames[1], code 15 into frames[3].
        frames[choice.nCode / 4]->Add(column, 0, wxALL, 5);
    }

    auto* ok = new wxButton(this, kOkId, "OK");
    m_pCancel = new wxButton(this, wxID_CANCEL, "CANCEL");

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(originSizer, 1, wxEXPAND | wxRIGHT, 8);
    top->Add(spacingSizer, 1, wxEXPAND);
    auto* patterns = new wxFlexGridSizer(2, 2, 8, 8);
    for (wxStaticBoxSizer* frame : frames) patterns->Add(frame, 0, wxEXPAND);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    buttons->Add(ok, 0, wxRIGHT, 8);
    buttons->Add(m_pCancel);

    auto* all = new wxBoxSizer(wxVERTICAL);
    all->Add(top, 0, wxEXPAND | wxALL, 10);
    all->Add(directions, 0, wxLEFT | wxRIGHT | wxBOTTOM, 10);
    all->Add(patterns, 0, wxLEFT | wxRIGHT, 10);
    all->Add(buttons, 0, wxEXPAND | wxALL, 10);
    SetSizerAndFit(all);

    // No default button: Enter in an edit must not close the dialog.
    SetAffirmativeId(kOkId);
    // Keeps wx from turning Escape into a Cancel press by itself; OnCharHook() handles the key and
    // checks m_bCancelAllowed.
    SetEscapeId(wxID_NONE);
    Bind(wxEVT_BUTTON, &CGridSetting::OnOk, this, kOkId);
    Bind(wxEVT_BUTTON, &CGridSetting::OnCancel, this, wxID_CANCEL);
    Bind(wxEVT_CHAR_HOOK, &CGridSetting::OnCharHook, this);
    Bind(wxEVT_CLOSE_WINDOW, &CGridSetting::OnClose, this);
    // Covers showing the dialog modelessly, which does not pass through ShowModal(). The event is
    // not skipped, so the default handler does not transfer the data a second time.
    Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent&) { PrepareToShow(); });
}

int CGridSetting::ShowModal() {
    // The init event may repeat this during the modal show, which only copies the same members
    // again.
    PrepareToShow();
    return wxDialog::ShowModal();
}

void CGridSetting::PrepareToShow() {
    TransferDataToWindow();
    // Set at each showing, since the flag may have changed after the constructor ran.
    m_pCancel->Enable(m_bCancelAllowed != 0);
}

wxTextCtrl* CGridSetting::Edit(int id) const {
    switch (id) {
        case kXOriginId:
            return m_pXOrigin;
        case kYOriginId:
            return m_pYOrigin;
        case kMarkSpacingId:
            return m_pMarkSpacing;
        case kLineSpacingId:
            return m_pLineSpacing;
    }
    // An id that belongs to none of the four edits gives null, so callers must check.
    return nullptr;
}

bool CGridSetting::TransferDataToWindow() {
    // A code outside the table is laid out as code 1, so that is what the dialog shows.
    const int code = (m_nOrientation >= 0 && m_nOrientation <= 15) ? m_nOrientation : 1;
    // Checking one button clears the others of the group. For a code such as -1 or 16, button 1 is
    // checked while m_nOrientation keeps its value until OK stores the button's code.
    m_apOrientation[code]->SetValue(true);
    // ChangeValue() sends no text event, unlike SetValue(), so filling the fields does not look
    // like typing.
    m_pLineSpacing->ChangeValue(FormatGridSettingValue(m_dLineSpacing));
    m_pMarkSpacing->ChangeValue(FormatGridSettingValue(m_dMarkSpacing));
    m_pXOrigin->ChangeValue(FormatGridSettingValue(m_dXOrigin));
    m_pYOrigin->ChangeValue(FormatGridSettingValue(m_dYOrigin));
    return true;
}

bool CGridSetting::TransferDataFromWindow() {
    // The numbers are parsed into a local first. The members change only after the whole check has
    // passed, so a refused OK leaves no mixture of old and new values.
    TGridSettingValues values;
    const TGridSettingCheck check = CheckGridSettingTexts(
        m_pLineSpacing->GetValue().utf8_string(), m_pMarkSpacing->GetValue().utf8_string(),
        m_pXOrigin->GetValue().utf8_string(), m_pYOrigin->GetValue().utf8_string(), values);
    if (!check.bOk) {
        wxTextCtrl* edit = m_pLineSpacing;
        const char* name = "Line spacing";  // the field's label, as the user reads it
        double low = kMinGridSpacing, high = kMaxGridSpacing;
        switch (check.eField) {
            case EGridSettingField::LineSpacing:
                edit = m_pLineSpacing;
                break;
            case EGridSettingField::MarkSpacing:
                edit = m_pMarkSpacing, name = "Mark spacing";
                break;
            case EGridSettingField::XOrigin:
                edit = m_pXOrigin, name = "X";
                break;
            case EGridSettingField::YOrigin:
                edit = m_pYOrigin, name = "Y";
                break;
        }
        // Origins may be negative and have a range symmetric about zero; the spacings keep the
        // limits set above.
        if (edit == m_pXOrigin || edit == m_pYOrigin) low = -kMaxGridOrigin, high = kMaxGridOrigin;
        // Four fields take numbers here: the message says which one is wrong.
        ShowMessage("\"" + std::string(name) + "\" must be a number from " +
                        FormatGridSettingValue(low) + " to " + FormatGridSettingValue(high) + ".",
                    MsgIcon::Warning);
        // The wrong field gets the focus with its text selected, so typing replaces it at once.
        edit->SetFocus();
        edit->SelectAll();
        return false;
    }
    // The buttons form one group, so at most one is checked; if none were, the old code would
    // stay.
    for (int code = 0; code < 16; ++code)
        if (m_apOrientation[code]->GetValue()) m_nOrientation = code;
    m_dLineSpacing = values.dLineSpacing;
    m_dMarkSpacing = values.dMarkSpacing;
    m_dXOrigin = values.dXOrigin;
    m_dYOrigin = values.dYOrigin;
    return true;
}

// EndModal() may only be called while the dialog runs modally. A modeless dialog is hidden, not
// destroyed, and the caller can still read the return code and the members.
void CGridSetting::Finish(int code) {
    SetReturnCode(code);
    if (IsModal())
        EndModal(code);
    else
        Hide();
}

void CGridSetting::OnOk(wxCommandEvent&) {
    // After a failed check the dialog stays open for the user to correct the field.
    if (TransferDataFromWindow()) Finish(wxID_OK);
}

void CGridSetting::OnCancel(wxCommandEvent&) {
    // Tests the flag itself as well, and does not rely on the button being disabled.
    if (m_bCancelAllowed) Finish(wxID_CANCEL);
}

void CGridSetting::OnCharHook(wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    if (key == WXK_ESCAPE) {
        if (m_bCancelAllowed) Finish(wxID_CANCEL);
        // Escape is consumed even when cancelling is not allowed, so no other handler can act on
        // it.
        return;
    }
    if (key == WXK_RETURN || key == WXK_NUMPAD_ENTER) {
        // Enter presses a focused button, and does nothing anywhere else.
        if (dynamic_cast<wxButton*>(FindFocus())) event.Skip();
        return;
    }
    event.Skip();
}

void CGridSetting::OnClose(wxCloseEvent& event) {
    // A close that cannot be vetoed ends the dialog as cancelled even where cancelling is not
    // allowed, because refusing it would have no effect.
    if (m_bCancelAllowed || !event.CanVeto())
        Finish(wxID_CANCEL);
    else
        event.Veto();
}

}  // namespace tarvex
