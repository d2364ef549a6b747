/*
 * Lets the user choose a coordinate system and edit the parameters of the UTM one. The choice list
 * drives the rest: rows 0 and 1 are fixed, row 1 is UTM and opens the parameter fields, and rows
 * from 2 on are entries that can be found and removed. ShowValues puts the public values into the
 * controls, and ReadControls takes them back only if every field it reads is accepted. List
 * changes stay in the control until then, while the ellipsoid row and the user's own axis and
 * flattening enter values as they are edited.
 */
#include "positioning/ui/utm_setup_controls.h"

#include <cstdio>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "gui/dialog_range.h"
#include "gui/spin_number_field.h"
#include "platform/c_locale.h"
#include "platform/message_box.h"
#include "positioning/ui/find_cs_dlg.h"

namespace tarvex {

namespace {

wxString Number(double value) { return wxString::FromUTF8(FieldNumberText(value)); }

}  // namespace

CUtmSetupControls::CUtmSetupControls(wxWindow* parent, Form form)
    : wxPanel(parent, wxID_ANY), m_form(form) {
    // The constructor loads the stored values but does not show them; that takes a call to
    // ShowValues.
    values = TUtmSetupValues::FromSettings();
    // The default search, held in a replaceable function. An empty result counts as a cancelled
    // search, so FindProjection adds no blank row.
    runFindDialog = [](wxWindow* p, std::string& entry) {
        CFindCSDlg dlg(p);
        if (dlg.ShowModal() != wxID_OK) return false;
        entry = dlg.Result();
        return !entry.empty();
    };

    auto* top = new wxBoxSizer(wxVERTICAL);
    m_choice = new wxChoice(this, kIdChoice, wxDefaultPosition, wxSize(480, -1));
    top->Add(m_choice, 0, wxEXPAND | wxALL, 6);
    m_buttonRow = new wxBoxSizer(wxHORIZONTAL);
    auto* find = new wxButton(this, kIdFindProjection, "Find projection...");
    m_removeSelected = new wxButton(this, kIdRemoveSelected, "Remove selected");
    m_removeAll = new wxButton(this, kIdRemoveAll, "Remove All");
    m_buttonRow->Add(find, 0, wxRIGHT, 6);
    m_buttonRow->Add(m_removeSelected, 0, wxRIGHT, 6);
    m_buttonRow->Add(m_removeAll, 0, wxRIGHT, 6);
    top->Add(m_buttonRow, 0, wxLEFT | wxRIGHT | wxBOTTOM, 6);

    auto* grid = new wxFlexGridSizer(2, wxSize(8, 4));
    grid->AddGrowableCol(1);
    auto label = [&](const char* text) {
        grid->Add(new wxStaticText(this, wxID_ANY, text), 0, wxALIGN_CENTER_VERTICAL);
    };
    auto edit = [&](int id) {
        auto* e = new wxTextCtrl(this, id, "", wxDefaultPosition, wxSize(160, -1));
        grid->Add(e, 0, wxEXPAND);
        return e;
    };
    label("Ellipsoid name:");
    m_ellipsoid = new wxChoice(this, kIdEllipsoid);
    // The list row and the g_Ellipsoids index are the same number, which lets the selection be
    // stored directly as m_nEllipsoid.
    for (int row = 0; row < kEllipsoidCount; ++row) {
        // Names are padded to 20 columns ahead of the year; snprintf cuts a text that would not
        // fit the buffer.
        char text[64];
        // The page names the user's row without a year.
        if (form == Form::Page && row == kUserEllipsoid)
            std::snprintf(text, sizeof text, "%-20s", g_Ellipsoids[row].name);
        else
            std::snprintf(text, sizeof text, "%-20s %d", g_Ellipsoids[row].name,
                          g_Ellipsoids[row].year);
        m_ellipsoid->Append(text);
    }
    grid->Add(m_ellipsoid, 0, wxEXPAND);
    label("Major axis, meters:");
    m_a = edit(kIdMajorAxis);
    label("Flattening:");
    m_rf = edit(kIdFlattening);
    label("Central meridian:");
    auto* cmRow = new wxBoxSizer(wxHORIZONTAL);
    auto* cm =
        new SpinNumberField(this, kIdCentralMeridian, -180.0, 180.0, 0.0, 1.0, wxSize(140, -1));
    m_cm = cm;
    cmRow->Add(m_cm, 1);
    m_cmSpin = cm->AddArrows(cmRow, kIdMeridianSpin, 0);
    grid->Add(cmRow, 0, wxEXPAND);
    label("Scale factor (0.9996 for UTM):");
    m_scale = edit(form == Form::Page ? kIdScalePage : kIdScaleDialog);
    label("Easting, meters:");
    m_easting = edit(kIdEasting);
    label("Northing, meters:");
    m_northing = edit(kIdNorthing);
    top->Add(grid, 0, wxEXPAND | wxALL, 6);
    m_south = new wxCheckBox(
        this, kIdSouth, form == Form::Page ? "Southtern Hemisphere" : "Use Southtern Hemisphere");
    top->Add(m_south, 0, wxALL, 6);
    // The page form makes no such button, which is why UpdateEnabling tests m_autoset before using
    // it.
    if (form == Form::Dialog) {
        m_autoset = new wxButton(this, kIdAutoset, "Autoset projection parameters");
        top->Add(m_autoset, 0, wxALL, 6);
        m_autoset->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
            if (onAutoset) onAutoset();
        });
    }
    SetSizerAndFit(top);

    m_choice->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
        UpdateEnabling();
        if (onChoiceChanged) onChoiceChanged();
    });
    m_ellipsoid->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnEllipsoidChanged(); });
    // ShowEllipsoid fills these two fields with ChangeValue, which sends no text event, so values
    // shown by the code don't come back here as if the user had typed them.
    m_a->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnUserEllipsoidEdited(); });
    m_rf->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnUserEllipsoidEdited(); });
    find->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { FindProjection(); });
    m_removeSelected->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RemoveSelected(); });
    m_removeAll->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RemoveAll(); });
}

void CUtmSetupControls::ShowValues() {
    m_choice->Clear();
    for (const auto& fixed : FixedCsChoices()) m_choice->Append(wxString::FromUTF8(fixed));
    for (const auto& entry : values.projList) m_choice->Append(wxString::FromUTF8(entry));
    const int count = static_cast<int>(m_choice->GetCount());
    // Added entries follow the fixed rows, so with two fixed rows projList[0] is row 2. A choice
    // that no longer fits falls back to row 0: with one added entry the count is 3, and a stored
    // choice of 3 selects 0.
    m_choice->SetSelection(values.choice >= 0 && values.choice < count ? values.choice : 0);

    const int row = values.cs.m_nEllipsoid;
    m_ellipsoid->SetSelection(row >= 0 && row < kEllipsoidCount ? row : 0);
    m_cm->ChangeValue(Number(values.cs.m_dCentralMeridian));
    m_scale->ChangeValue(Number(values.cs.m_dScale));
    m_easting->ChangeValue(Number(values.cs.m_dFalseEasting));
    m_northing->ChangeValue(Number(values.cs.m_dFalseNorthing));
    m_south->SetValue(values.cs.m_bSouth != 0);
    // These two come last because they read the selections from the controls, not from values.
    ShowEllipsoid();
    UpdateEnabling();
}

bool CUtmSetupControls::ReadControls() {
    // Everything is read into a copy that replaces values only at the end, so a refused field
    // leaves values untouched.
    TUtmSetupValues v = values;
    v.choice = Choice();
    v.projList = ProjList();
    v.cs.m_nEllipsoid = m_ellipsoid->GetSelection() < 0 ? 0 : m_ellipsoid->GetSelection();
    // Every field must hold a number; the ranges hold where the UTM series uses the fields, so
    // a value kept for a system not in use never locks the dialog.
    const bool utm = v.choice == 1;
    // A scale of 0 is refused while UTM is chosen but accepted with another system, where it only
    // has to be a number.
    auto positive = [utm](wxTextCtrl* edit, double& value) {
        return utm ? ReadDoubleAbove(edit, 0, value) : ReadDialogDouble(edit, value);
    };
    // The meridian range is enforced only when UTM is chosen and the field is open to the user.
    // With m_fromData set the field is disabled, so a refusal would ask for a correction the user
    // couldn't type.
    const bool meridian = utm && !m_fromData
                              ? ReadRangedDouble(m_cm, -180, 180, v.cs.m_dCentralMeridian)
                              : ReadDialogDouble(m_cm, v.cs.m_dCentralMeridian);
    if (!meridian || !positive(m_scale, v.cs.m_dScale) ||
        !ReadDialogDouble(m_easting, v.cs.m_dFalseEasting) ||
        !ReadDialogDouble(m_northing, v.cs.m_dFalseNorthing))
        return false;
    // For other ellipsoids the two fields are not read, so the user's own numbers stay in values
    // as they were.
    if (v.cs.m_nEllipsoid == kUserEllipsoid &&
        (!positive(m_a, v.userA) || !positive(m_rf, v.userInverseFlattening)))
        return false;
    v.cs.m_bSouth = m_south->GetValue() ? 1 : 0;
    values = v;
    return true;
}

int CUtmSetupControls::Choice() const { return m_choice->GetSelection(); }

// SetSelection sends no choice event, so the enabling is refreshed here. onChoiceChanged is not
// called either; FindProjection does that itself.
void CUtmSetupControls::SetChoice(int choice) {
    m_choice->SetSelection(choice);
    UpdateEnabling();
}

std::vector<std::string> CUtmSetupControls::ProjList() const {
    std::vector<std::string> list;
    // Rows 0 and 1 are the fixed systems and are not part of the stored list.
    for (unsigned i = 2; i < m_choice->GetCount(); ++i)
        list.push_back(m_choice->GetString(i).utf8_string());
    return list;
}

// Only added entries can be deleted; a fixed or out-of-range row is left alone. The selection goes
// to row 0 in either case, since the rows after a deleted one move up and an old index would name
// another entry.
void CUtmSetupControls::RemoveEntry(int choice) {
    if (choice >= 2 && choice < static_cast<int>(m_choice->GetCount())) m_choice->Delete(choice);
    SetChoice(0);
}

void CUtmSetupControls::FindProjection() {
    std::string entry;
    if (!runFindDialog || !runFindDialog(this, entry)) return;
    // The exact, case-sensitive search selects an entry that is already listed instead of adding
    // it a second time.
    int index = m_choice->FindString(wxString::FromUTF8(entry), true);
    if (index == wxNOT_FOUND) index = m_choice->Append(wxString::FromUTF8(entry));
    SetChoice(index);
    if (onChoiceChanged) onChoiceChanged();
}

void CUtmSetupControls::RemoveSelected() {
    if (Choice() >= 2) RemoveEntry(Choice());
}

void CUtmSetupControls::RemoveAll() {
    while (m_choice->GetCount() > 2) m_choice->Delete(m_choice->GetCount() - 1);
    SetChoice(0);
}

// Tests the chosen entry with CheckCsEntry, where an empty message means it can be used. Otherwise
// the message is shown, the entry is dropped, row 0 is selected and the result is false. Fixed
// rows pass without a test.
bool CUtmSetupControls::CheckChoice() {
    const int choice = Choice();
    if (choice < 2) return true;
    const std::string message = CheckCsEntry(m_choice->GetString(choice).utf8_string());
    if (message.empty()) return true;
    ShowMessage(message, MsgIcon::Information);
    RemoveEntry(choice);
    return false;
}

void CUtmSetupControls::SetChooseFromData(bool fromData) {
    m_fromData = fromData;
    UpdateEnabling();
}

void CUtmSetupControls::UpdateEnabling() {
    const int choice = Choice();
    const bool utm = choice == 1;
    // Axis and flattening can be typed only for the user's ellipsoid, and only while UTM is
    // chosen.
    const bool user = utm && m_ellipsoid->GetSelection() == kUserEllipsoid;
    m_ellipsoid->Enable(utm);
    if (m_autoset) m_autoset->Enable(utm);
    // The meridian and the hemisphere are both closed when they are to be chosen from the data;
    // the other UTM fields stay open.
    m_cm->Enable(utm && !m_fromData);
    m_scale->Enable(utm);
    m_easting->Enable(utm);
    m_northing->Enable(utm);
    m_south->Enable(utm && !m_fromData);
    m_a->Enable(user);
    m_rf->Enable(user);
    m_removeSelected->Enable(choice >= 2);
    // The page offers this whenever an added entry exists, the dialog only while one is selected.
    // With four rows and row 1 chosen, it is enabled on the page and disabled in the dialog.
    m_removeAll->Enable(m_form == Form::Page ? m_choice->GetCount() > 2 : choice >= 2);
}

void CUtmSetupControls::ShowEllipsoid() {
    const bool user = m_ellipsoid->GetSelection() == kUserEllipsoid;
    // The copy takes the ellipsoid selected in the control, so the two Shown calls answer for the
    // row on screen without changing values.
    TUtmSetupValues shown = values;
    shown.cs.m_nEllipsoid = m_ellipsoid->GetSelection();
    m_a->ChangeValue(Number(shown.ShownA()));
    m_rf->ChangeValue(Number(shown.ShownInverseFlattening()));
    m_a->SetEditable(user);
    m_rf->SetEditable(user);
}

void CUtmSetupControls::OnEllipsoidChanged() {
    values.cs.m_nEllipsoid = m_ellipsoid->GetSelection();
    ShowEllipsoid();
    UpdateEnabling();
}

// Typing a or 1/f of the user's ellipsoid changes it at once, as far as the text is a value
// the field takes: OK refuses the rest with the field named.
void CUtmSetupControls::OnUserEllipsoidEdited() {
    // Text in these fields belongs to the user's ellipsoid only while that row is selected;
    // otherwise it must not overwrite the stored numbers.
    if (m_ellipsoid->GetSelection() != kUserEllipsoid) return;
    double v = 0;
    // This runs on each change of the text, so typing 300 stores 3, then 30, then 300. A 0 or
    // unreadable text keeps the last accepted value.
    if (ParseDialogNumber(m_a->GetValue(), v) && v > 0) values.userA = v;
    if (ParseDialogNumber(m_rf->GetValue(), v) && v > 0) values.userInverseFlattening = v;
}

}  // namespace tarvex
