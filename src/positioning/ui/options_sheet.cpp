/*
 * Runs the three-page options sheet: GPS message patterns, the GPS datum and the marker for
 * deleted data. Each page keeps its own working values and moves them to and from its controls, so
 * nothing outside changes while the user edits. On OK the sheet first reads all pages, and only
 * when none refuses does it commit the patterns and gather the other two pages into one set of
 * values. The caller then applies that set to the settings once the dialog has closed with OK.
 */
#include "positioning/ui/options_sheet.h"

#include <wx/bookctrl.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "gui/dialog_range.h"
#include "gui/sheet_layout.h"
#include "platform/c_locale.h"
#include "positioning/gps_parsing/app_regex_patterns.h"
#include "positioning/gps_parsing/regex_pattern_set.h"
#include "settings/settings.h"

namespace tarvex {

// ---- GPS

CGpsRegexpPage::CGpsRegexpPage(wxWindow* parent, const CRegExPatternSet& patterns,
                               const Settings& settings)
    : wxPanel(parent, kIdPage) {
    // The model must be filled before the controls are built, because the list takes its rows and
    // the label its text from it.
    m_model.Init(patterns, settings);

    auto* top = new wxBoxSizer(wxVERTICAL);
    m_useRegex = new wxCheckBox(this, kIdUseRegex, "Use GPS regexp parsing rules below:");
    top->Add(m_useRegex, 0, wxALL, 6);
    m_list = new wxCheckListBox(this, kIdPatternList, wxDefaultPosition, wxSize(320, 140));
    // Rows are appended in model order and the list is not sorted, so a list index is also an
    // index into the model's rows. The transfers and the tick handler depend on this.
    for (const GpsPatternRow& row : m_model.rows) m_list->Append(wxString::FromUTF8(row.name));
    top->Add(m_list, 1, wxEXPAND | wxLEFT | wxRIGHT, 6);
    auto* lastRow = new wxBoxSizer(wxHORIZONTAL);
    lastRow->Add(new wxStaticText(this, wxID_ANY, "Last used:"), 0, wxRIGHT, 6);
    m_lastUsed = new wxStaticText(this, kIdLastUsed, wxString::FromUTF8(m_model.lastUsed));
    lastRow->Add(m_lastUsed, 1);
    top->Add(lastRow, 0, wxEXPAND | wxALL, 6);
    m_warning1 = new wxStaticText(this, kIdWarning1,
                                  "Warning: If recorded message is not selected, no GPS data");
    m_warning2 = new wxStaticText(this, kIdWarning2, "is loaded or recognized");
    top->Add(m_warning1, 0, wxLEFT | wxRIGHT, 6);
    top->Add(m_warning2, 0, wxLEFT | wxRIGHT | wxBOTTOM, 6);
    m_ggaOnlyNote =
        new wxStaticText(this, kIdGgaOnlyNote, "--- ONLY GGA AND GGK  NMEA MESSAGES ARE USED! ---");
    top->Add(m_ggaOnlyNote, 0, wxALL, 6);
    m_checksum = new wxCheckBox(this, kIdChecksum, "Verify check sum for NMEA messages");
    top->Add(m_checksum, 0, wxALL, 6);
    m_acceptAny = new wxCheckBox(this, kIdAcceptAny, "Accept GPS messages with any QC level");
    top->Add(m_acceptAny, 0, wxALL, 6);
    SetSizerAndFit(top);

    m_useRegex->Bind(wxEVT_CHECKBOX, &CGpsRegexpPage::OnUseRegex, this);
    // Both events lead to the same handler, so merely selecting a row also passes its current tick
    // to the model.
    m_list->Bind(wxEVT_CHECKLISTBOX, &CGpsRegexpPage::OnRowChanged, this);
    m_list->Bind(wxEVT_LISTBOX, &CGpsRegexpPage::OnRowChanged, this);
    TransferDataToWindow();
}

// Setting check boxes and ticks from code sends no events in wxWidgets, so the handlers can call
// this without being entered again.
bool CGpsRegexpPage::TransferDataToWindow() {
    m_useRegex->SetValue(m_model.useRegex);
    m_checksum->SetValue(m_model.checkChecksum);
    m_acceptAny->SetValue(m_model.acceptInvalid);
    for (unsigned i = 0; i < m_model.rows.size(); ++i) m_list->Check(i, m_model.rows[i].ticked);
    // Comes last, since the enabled and visible states are worked out from the model just shown.
    UpdateControls();
    return true;
}

bool CGpsRegexpPage::TransferDataFromWindow() {
    m_model.useRegex = m_useRegex->GetValue();
    m_model.checkChecksum = m_checksum->GetValue();
    m_model.acceptInvalid = m_acceptAny->GetValue();
    for (unsigned i = 0; i < m_model.rows.size(); ++i)
        m_model.rows[i].ticked = m_list->IsChecked(i);
    return true;
}

void CGpsRegexpPage::UpdateControls() {
    m_list->Enable(m_model.ListEnabled());
    m_ggaOnlyNote->Show(m_model.GgaOnlyNoteVisible());
    m_warning1->Enable(m_model.useRegex);
    m_warning2->Enable(m_model.useRegex);
    // Showing or hiding the note changes the space its neighbours have, so the page is laid out
    // again.
    Layout();
}

void CGpsRegexpPage::OnUseRegex(wxCommandEvent&) {
    // Reads the controls first, so the model decides on the ticks as they stand and the write back
    // below does not lose them.
    TransferDataFromWindow();
    m_model.OnUseRegexClicked(m_model.useRegex);
    TransferDataToWindow();
}

void CGpsRegexpPage::OnRowChanged(wxCommandEvent& event) {
    TransferDataFromWindow();
    const int row = event.GetInt();
    // Remembered because the model may switch the pattern rules on or off in answer to a tick.
    const bool wasOn = m_model.useRegex;
    m_model.OnRowTicked(row,
                        row >= 0 && unsigned(row) < m_list->GetCount() && m_list->IsChecked(row));
    // The controls already show the tick itself; they need rewriting only when the model changed
    // the rules switch, which also affects what is enabled.
    if (wasOn != m_model.useRegex) TransferDataToWindow();
}

// ---- GPS DATUM

CDatumPage::CDatumPage(wxWindow* parent, const OptionsValues& values)
    : wxPanel(parent, kIdPage), m_useWgs84(values.useWgs84) {
    // The page edits its own copy of the nine numbers; StoreInto() hands them back after a
    // successful read.
    std::copy(std::begin(values.datum), std::end(values.datum), std::begin(m_values));
    auto* top = new wxBoxSizer(wxVERTICAL);
    m_wgs84 = new wxCheckBox(this, kIdUseWgs84, "Use standard WGS84 datum");
    top->Add(m_wgs84, 0, wxALL, 6);
    auto* grid = new wxFlexGridSizer(2, wxSize(8, 4));
    grid->AddGrowableCol(1);
    // The label, control id and value arrays share one index, so their order must agree. The first
    // two entries are a and 1/f, which the check on reading relies on.
    for (int i = 0; i < 9; ++i) {
        grid->Add(new wxStaticText(this, wxID_ANY, kDatumLabels[i]), 0, wxALIGN_CENTER_VERTICAL);
        m_edits[i] = new wxTextCtrl(this, kIdEdits[i]);
        grid->Add(m_edits[i], 1, wxEXPAND);
    }
    top->Add(grid, 1, wxEXPAND | wxALL, 6);
    SetSizerAndFit(top);
    m_wgs84->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
        // Only the tick is taken over here. The typed numbers stay in the edits unread, so a
        // half-typed value brings no complaint while the user toggles the box.
        m_useWgs84 = m_wgs84->GetValue();
        UpdateControls();
    });
    TransferDataToWindow();
}

bool CDatumPage::TransferDataToWindow() {
    m_wgs84->SetValue(m_useWgs84);
    // ChangeValue sets the text without sending a text event, unlike SetValue.
    for (int i = 0; i < 9; ++i)
        m_edits[i]->ChangeValue(wxString::FromUTF8(FieldNumberText(m_values[i])));
    UpdateControls();
    return true;
}

// Every field must hold a number; the datum in use must have an ellipsoid (a and 1/f above
// 0). With the WGS84 tick the fields are kept for later and not checked further.
bool CDatumPage::TransferDataFromWindow() {
    const bool wgs84 = m_wgs84->GetValue();
    // Numbers are collected here first, so a refusal at the fifth field leaves the page's values
    // and its WGS84 flag as they were, not half replaced.
    double read[9];
    for (int i = 0; i < 9; ++i) {
        // The conditional picks the reader: fields 0 and 1 must be above 0 when the custom datum
        // is in use, and otherwise a number is enough. With the tick off, 0 in the first field is
        // refused; with it on, 0 is accepted.
        if (i < 2 && !wgs84 ? ReadDoubleAbove(m_edits[i], 0, read[i])
                            : ReadDialogDouble(m_edits[i], read[i]))
            continue;
        // The sheet may be showing another page: bring the refused field into view.
        if (auto* book = dynamic_cast<wxBookCtrlBase*>(GetParent())) {
            // The page has to be showing before its field can usefully take the focus, so the
            // switch comes first. ChangeSelection sends no page change events.
            book->ChangeSelection(static_cast<size_t>(book->FindPage(this)));
            m_edits[i]->SetFocus();
        }
        return false;
    }
    m_useWgs84 = wgs84;
    std::copy(std::begin(read), std::end(read), std::begin(m_values));
    return true;
}

void CDatumPage::StoreInto(OptionsValues& values) const {
    values.useWgs84 = m_useWgs84;
    std::copy(std::begin(m_values), std::end(m_values), std::begin(values.datum));
}

void CDatumPage::UpdateControls() {
    // The edits are disabled rather than cleared, so the custom numbers reappear unchanged when
    // the tick is removed.
    for (wxTextCtrl* edit : m_edits) edit->Enable(!m_useWgs84);
}

// ---- Misc. Settings

CMiscSettingPage::CMiscSettingPage(wxWindow* parent, const OptionsValues& values)
    : wxPanel(parent, kIdPage),
      m_useDefault(values.deletedUseDefault),
      m_marker(values.deletedMarker) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    m_default = new wxCheckBox(this, kIdUseDefault, "Use default deleted data flag for export");
    top->Add(m_default, 0, wxALL, 6);
    top->Add(new wxStaticText(this, wxID_ANY, "Custom string to flad deleted data on export:"), 0,
             wxLEFT | wxRIGHT, 6);
    top->Add(new wxStaticText(this, wxID_ANY, "(up to 12 characters)"), 0, wxLEFT | wxRIGHT, 6);
    m_text = new wxTextCtrl(this, kIdMarker);
    top->Add(m_text, 0, wxEXPAND | wxALL, 6);
    SetSizerAndFit(top);
    // Updates the flag at once, because UpdateControls() looks at the member and not at the check
    // box.
    m_default->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
        m_useDefault = m_default->GetValue();
        UpdateControls();
    });
    TransferDataToWindow();
}

bool CMiscSettingPage::TransferDataToWindow() {
    m_default->SetValue(m_useDefault);
    m_text->ChangeValue(wxString::FromUTF8(m_marker));
    UpdateControls();
    return true;
}

bool CMiscSettingPage::TransferDataFromWindow() {
    m_useDefault = m_default->GetValue();
    // Read even while the field is disabled, so a custom marker survives a spell of using the
    // default.
    m_marker = m_text->GetValue().utf8_string();
    return true;
}

void CMiscSettingPage::StoreInto(OptionsValues& values) const {
    values.deletedUseDefault = m_useDefault;
    values.deletedMarker = m_marker;
}

// The custom text can be edited only while the default flag is off.
void CMiscSettingPage::UpdateControls() { m_text->Enable(!m_useDefault); }

// ---- The sheet

CRegExDlg::CRegExDlg(wxWindow* parent, const wxString& caption, CRegExPatternSet& patterns,
                     Settings& settings)
    : wxPropertySheetDialog(parent, wxID_ANY, caption),
      m_patterns(patterns),
      m_settings(settings),
      m_values(OptionsValues::FromSettings(settings)) {
    // OK and Cancel only: no Apply, no Help.
    CreateButtons(wxOK | wxCANCEL);
    // The pages are created as children of the book, which is also how the datum page finds it
    // through GetParent() to bring itself forward.
    wxBookCtrlBase* book = GetBookCtrl();
    // This page builds its model from the patterns and settings themselves, while the other two
    // copy from m_values, which is filled in the initializer list.
    m_gps = new CGpsRegexpPage(book, patterns, settings);
    m_datum = new CDatumPage(book, m_values);
    m_misc = new CMiscSettingPage(book, m_values);
    book->AddPage(m_gps, "GPS", true);
    book->AddPage(m_datum, "GPS DATUM");
    book->AddPage(m_misc, "Misc. Settings");
    LayoutSheetShowingEveryTab(*this);
}

// wxWidgets calls this when the dialog is initialised, and the sheet passes the call on to each
// page.
bool CRegExDlg::TransferDataToWindow() {
    return m_gps->TransferDataToWindow() && m_datum->TransferDataToWindow() &&
           m_misc->TransferDataToWindow();
}

bool CRegExDlg::TransferDataFromWindow() {
    // Reading changes only the pages' own values. The datum page is the one that can refuse, and
    // it goes first; a false result keeps the sheet open.
    if (!m_datum->TransferDataFromWindow() || !m_misc->TransferDataFromWindow() ||
        !m_gps->TransferDataFromWindow()) {
        return false;
    }
    // Reached only when every page has been read, so a refused datum cannot leave the patterns
    // committed on their own.
    m_gps->Model().Commit(m_patterns, m_settings);
    m_datum->StoreInto(m_values);
    m_misc->StoreInto(m_values);
    return true;
}

bool ShowOptionsSheet(wxWindow* parent) {
    CRegExPatternSet& patterns = AppRegexPatterns();
    Settings& settings = AppSettings();
    CRegExDlg sheet(parent, "Tarvex options", patterns, settings);
    // Any other way of closing the sheet ends here, before the gathered values are applied.
    if (sheet.ShowModal() != wxID_OK) return false;
    // The values belong to the sheet, which lives until the function returns, so they can still be
    // read after the dialog has closed.
    ApplyOptionsSheet(sheet.Values(), patterns, settings);
    return true;
}

}  // namespace tarvex
