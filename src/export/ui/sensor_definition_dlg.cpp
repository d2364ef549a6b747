/*
 * Builds the modal export settings dialog, keeps its controls consistent while the user works, and
 * collects their values for the caller. The constructor fills the controls from the setup passed
 * in and ends in ApplyLayout, which runs again on each change of sensor layout and decides which
 * columns and fields are usable. Column choices live in a bit mask that the buttons only display,
 * limited by a second mask of what the layout allows. TakeValues gathers everything into m_values,
 * and both saving and exporting pass through it first. The dialog writes no export file: it closes
 * with kIdExportNow, and the caller reads Result().
 */
#include "export/ui/sensor_definition_dlg.h"

#include <charconv>
#include <cmath>

#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dcmemory.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

#include "export/column_export/column_header.h"
#include "export/diurnal/base_stations.h"
#include "export/export_file_name.h"
#include "export/export_format.h"
#include "gui/dialog_range.h"
#include "model/document/survey_doc.h"
#include "model/grid/grid.h"
#include "platform/c_locale.h"
#include "platform/message_box.h"
#include "platform/output_file_check.h"

namespace tarvex {

const char* const CSensorDefinition::kNoBaseStationText =
    "NO VALID BASE STATION FILES ARE CURRENTLY OPEN !!!\n"
    "If you did setup a base station while doing a survey,\n"
    "Please, first open the base station file(s) from the menu";

namespace {

// The index is the stored m_nSensorType, so the order is fixed. ApplyLayout relies on it too: 2 to
// 7 are the gradients, and each neighbouring pair (2 and 3, 4 and 5, 6 and 7) is one mounting with
// the difference taken either way round.
const char* const kLayoutTexts[9] = {
    "One sensor (1 or left or top or front)",
    "One sensor (2 or right or bottom or rear)",
    "Horizontal gradient (right - left, when walking according to \"FORWARD\" direction)",
    "Horizontal gradient (left - right) , when walking according to\"FORWARD\" direction)",
    "Vertical gradient (top - bottom)",
    "Vertical gradient (bottom - top)",
    "Longitudinal gradient (rear - front, when walking according to \"FORWARD\" direction)",
    "Longitudinal gradient (front - rear, when walking according to \"FORWARD\" direction)",
    "2 sensors to cover 2 lines",
};

// Labels of the sensor 1, sensor 2, gradient, diurnal 1 and diurnal 2 buttons by layout.
const char* const kLayoutLabels[5][5] = {
    {"SENSOR 1", "SENSOR 2", "  NO\nGRADIENT", "SENSOR 1\nDIURNAL", "SENSOR 2\nDIURNAL"},
    {"LEFT\nSENSOR", "RIGHT\nSENSOR", "HORIZ.\nGRADIENT", "LEFT\nDIURNAL", "RIGHT\nDIURNAL"},
    {"TOP\nSENSOR", "BOTTOM\nSENSOR", "VERTICAL\nGRADIENT", "TOP\nDIURNAL", "BOTTOM\nDIURNAL"},
    {"FRONT\nSENSOR", "REAR\nSENSOR", "LONGITUD.\nGRADIENT", "FRONT\nDIURNAL", "REAR\nDIURNAL"},
    {"FIELD", "", "", "DIURNAL", ""},
};

// Indexed like kColumnButtonIds. The five empty entries, 2 to 6, get their labels from
// kLayoutLabels in ApplyLayout, because they depend on the sensor layout.
const char* const kFixedLabels[13] = {"X",    "Y",    "",     "",     "",         "",         "",
                                      "TIME", "DATE", "LINE", "MARK", "LATITUDE", "LONGITUDE"};

constexpr uint32_t kDiurnalBits = kColumnDiurnal1 | kColumnDiurnal2;

// Button 0 is the top bit, 31, and button 12 is bit 19. The constant is unsigned because the shift
// reaches bit 31. ColumnButton does the reverse.
uint32_t BitOfButton(int i) { return 1u << (31 - i); }

// An arrow on a small cross of axes, pointing in direction 0-7 (north, then clockwise).
wxBitmap ArrowBitmap(int direction) {
    constexpr int kSize = 28;
    wxBitmap bitmap(kSize, kSize);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    const int c = kSize / 2;
    dc.SetPen(*wxLIGHT_GREY_PEN);
    dc.DrawLine(2, c, kSize - 2, c);
    dc.DrawLine(c, 2, c, kSize - 2);
    // Screen y grows downwards, so north is -cos. For direction 1 (45 degrees) the unit vector is
    // about (0.71, -0.71) and the tip lies 11 pixels from the centre 14,14, at 22,6.
    const double angle = direction * M_PI / 4;  // from north, clockwise
    const double ux = std::sin(angle), uy = -std::cos(angle);
    const int tipX = c + static_cast<int>(std::lround(ux * (c - 3)));
    const int tipY = c + static_cast<int>(std::lround(uy * (c - 3)));
    dc.SetPen(wxPen(*wxBLACK, 2));
    dc.DrawLine(c, c, tipX, tipY);
    for (double side : {-1.0, 1.0}) {
        // Each barb goes back along the shaft by 0.8 and sideways by 0.6, which makes a unit
        // vector again, scaled to 7 pixels. For direction 2 the tip is 25,14 and the barbs end at
        // 19,10 and 19,18.
        const double hx = -ux * 0.8 + side * -uy * 0.6, hy = -uy * 0.8 + side * ux * 0.6;
        dc.DrawLine(tipX, tipY, tipX + static_cast<int>(std::lround(hx * 7)),
                    tipY + static_cast<int>(std::lround(hy * 7)));
    }
    // The bitmap has to be released from the memory DC before it is handed on and used elsewhere.
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

}  // namespace

CSensorDefinition::CSensorDefinition(wxWindow* parent, SurveyDoc& doc,
                                     const SensorDefinitionSetup& setup)
    : wxDialog(parent, wxID_ANY, "Export Setting"), m_doc(doc), m_values(setup), m_timer(this) {
    m_nColumnMask = static_cast<uint32_t>(setup.settings.m_nColumnMask);
    m_nAllowedMask = static_cast<uint32_t>(setup.settings.m_nAllowedMask);
    auto* top = new wxBoxSizer(wxVERTICAL);

    // Sensor layout, bias, separation and file format.
    auto* grid = new wxFlexGridSizer(2, 6, 6);
    grid->AddGrowableCol(1);
    m_layout = new wxChoice(this, kIdLayout);
    // "2 sensors to cover 2 lines" is not offered for a geographic survey. Being the last entry,
    // it can be left out without shifting the others, so the selection index still equals the
    // layout number.
    for (int i = 0; i < 9; ++i)
        if (i < 8 || !doc.m_bGeographic) m_layout->Append(kLayoutTexts[i]);
    const int layout = setup.settings.m_nSensorType;
    // Checked against the actual count, not 9: a stored 8 in a geographic survey leaves the choice
    // with no selection.
    if (layout >= 0 && layout < static_cast<int>(m_layout->GetCount()))
        m_layout->SetSelection(layout);
    grid->Add(new wxStaticText(this, wxID_ANY, "Sensor layout:"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(m_layout, 1, wxEXPAND);
    m_bias = new wxTextCtrl(this, kIdBias, FieldNumberText(setup.settings.m_dBiasField));
    grid->Add(new wxStaticText(this, wxID_ANY, "Bias value for magnetics:"), 0,
              wxALIGN_CENTER_VERTICAL);
    grid->Add(m_bias, 0);
    m_separation =
        new wxTextCtrl(this, kIdSeparation, FieldNumberText(setup.settings.m_dSensorSeparation));
    grid->Add(new wxStaticText(this, wxID_ANY, "Sensor separation:"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(m_separation, 0);
    // The formats the column export offers; a stored number it does not write shows its first.
    m_format = new wxChoice(this, kIdFormat);
    const int stored = ColumnFormatOf(setup.settings.m_nFileFormat);
    for (const ExportFormatInfo* format : ExportFormats().OfferedBy(kOfferedByColumnExport)) {
        m_format->Append(wxString::FromUTF8(format->choiceText));
        // The size is read before the push, so it is the index of the line just appended. m_format
        // and m_formats must grow together, since ChosenFormat looks up one by the other.
        if (format->stored == stored) m_format->SetSelection(static_cast<int>(m_formats.size()));
        m_formats.push_back(format->stored);
    }
    grid->Add(new wxStaticText(this, wxID_ANY, "File format:"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(m_format, 0);
    top->Add(grid, 0, wxEXPAND | wxALL, 8);

    // The "FORWARD" direction: arrows above their radio buttons, in two rows.
    auto* directionBox = new wxStaticBoxSizer(wxVERTICAL, this, "\"FORWARD\" direction");
    m_directionGroup = directionBox->GetStaticBox();
    m_directionGroup->SetId(kIdDirectionGroup);
    auto* arrows = new wxGridSizer(2, 4, 4, 12);
    const int rows[2][4] = {{0, 1, 2, 3}, {4, 5, 6, 7}};
    for (const auto& row : rows) {
        for (int d : row) {
            auto* cell = new wxBoxSizer(wxVERTICAL);
            m_arrows[d] = new wxStaticBitmap(m_directionGroup, wxID_ANY, ArrowBitmap(d));
            // wxRB_GROUP on the first button only makes all eight one exclusive group, across both
            // rows.
            m_directions[d] =
                new wxRadioButton(m_directionGroup, kDirectionIds[d], "", wxDefaultPosition,
                                  wxDefaultSize, d == 0 ? wxRB_GROUP : 0);
            cell->Add(m_arrows[d], 0, wxALIGN_CENTER_HORIZONTAL);
            cell->Add(m_directions[d], 0, wxALIGN_CENTER_HORIZONTAL);
            arrows->Add(cell, 0, wxALIGN_CENTER);
        }
    }
    const int direction = setup.settings.m_nForwardDirection;
    if (direction >= 0 && direction < 8) m_directions[direction]->SetValue(true);
    directionBox->Add(arrows, 0, wxALL, 4);
    top->Add(directionBox, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);

    // The columns: push-like buttons in bit order.
    auto* columnsBox = new wxStaticBoxSizer(wxHORIZONTAL, this, "Output format");
    for (int i = 0; i < 13; ++i) {
        m_columnButtons[i] =
            new wxToggleButton(columnsBox->GetStaticBox(), kColumnButtonIds[i], kFixedLabels[i]);
        columnsBox->Add(m_columnButtons[i], 0, wxALL, 2);
        // The buttons are children of the static box, but command events travel up to the dialog,
        // so binding here by id is enough.
        Bind(wxEVT_TOGGLEBUTTON, &CSensorDefinition::OnColumnButton, this, kColumnButtonIds[i]);
    }
    // Latitude and longitude have no row field; no layout ever allows them.
    m_columnButtons[11]->Hide();
    m_columnButtons[12]->Hide();
    top->Add(columnsBox, 0, wxEXPAND | wxALL, 8);

    auto* fileBox = new wxStaticBoxSizer(wxHORIZONTAL, this, "Output file");
    m_fileName = new wxTextCtrl(fileBox->GetStaticBox(), kIdFileName, setup.fileName,
                                wxDefaultPosition, wxSize(360, -1));
    fileBox->Add(m_fileName, 1, wxALL | wxALIGN_CENTER_VERTICAL, 4);
    fileBox->Add(new wxButton(fileBox->GetStaticBox(), kIdBrowse, "BROWSE"), 0, wxALL, 4);
    top->Add(fileBox, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);

    auto* serial = new wxBoxSizer(wxHORIZONTAL);
    auto* serialLabel = new wxStaticText(this, kIdSerialLabel, "Export 430 serial data:");
    m_serialMode = new wxChoice(this, kIdSerialMode);
    m_serialMode->Append("Do not export");
    m_serialMode->Append("Export raw");
    m_serialMode->Append("Export parsed");
    if (setup.serialExportMode >= 0 && setup.serialExportMode <= 2)
        m_serialMode->SetSelection(setup.serialExportMode);
    serial->Add(serialLabel, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    serial->Add(m_serialMode, 0);
    serialLabel->Show(setup.showSerialData);
    m_serialMode->Show(setup.showSerialData);
    top->Add(serial, 0, wxALL, 8);

    m_blinkText = new wxStaticText(this, kIdBlinkText, "", wxDefaultPosition, wxSize(-1, 50));
    m_blinkText->SetForegroundColour(*wxRED);
    top->Add(m_blinkText, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, kIdExportNow, "EXPORT NOW"), 0, wxALL, 6);
    buttons->Add(new wxButton(this, kIdSaveSetting, "SAVE\nSETTING"), 0, wxALL, 6);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxALL, 6);
    top->Add(buttons, 0, wxALIGN_RIGHT);
    SetSizerAndFit(top);

    Bind(wxEVT_CHOICE, &CSensorDefinition::OnLayout, this, kIdLayout);
    Bind(wxEVT_CHOICE, &CSensorDefinition::OnFormat, this, kIdFormat);
    // Typing a name withdraws an earlier confirmation. ChangeValue sends no text event, so
    // OnFormat and OnBrowse set the flag themselves.
    Bind(
        wxEVT_TEXT, [this](wxCommandEvent&) { m_bFileConfirmed = false; }, kIdFileName);
    Bind(wxEVT_BUTTON, &CSensorDefinition::OnBrowse, this, kIdBrowse);
    Bind(wxEVT_BUTTON, &CSensorDefinition::OnSaveSetting, this, kIdSaveSetting);
    Bind(wxEVT_BUTTON, &CSensorDefinition::OnExportNow, this, kIdExportNow);
    Bind(wxEVT_TIMER, &CSensorDefinition::OnTimer, this);
    // Must come last: it enables, relabels and refits controls created throughout the constructor,
    // and may start the blink timer whose handler has just been bound.
    ApplyLayout();
}

// The timer reports to this dialog, so no tick may arrive once it is being torn down.
CSensorDefinition::~CSensorDefinition() { m_timer.Stop(); }

// Takes a mask bit number, not a button index: bit 31 gives the first button, bit 19 the last, and
// a bit outside that range gives null.
wxToggleButton* CSensorDefinition::ColumnButton(int bit) const {
    const int i = 31 - bit;
    return i >= 0 && i < 13 ? m_columnButtons[i] : nullptr;
}

// Recomputes everything that depends on the sensor layout. The allowed mask is built afresh from
// the layout and then cut down, so the order of the steps matters and RefreshColumnButtons has to
// come last. m_nColumnMask is left alone: a column picked under one layout shows as pressed again
// when the user returns to it.
void CSensorDefinition::ApplyLayout() {
    const int layout = m_layout->GetSelection();
    if (layout >= 0 && layout <= 8) {
        // Halving maps both signs of a mounting to one label row: 0 and 1 give row 0, 4 and 5 give
        // row 2, 6 and 7 give row 3. Layout 8 would also halve to 4, its own row.
        const auto& labels = kLayoutLabels[layout == 8 ? 4 : layout / 2];
        for (int k = 0; k < 5; ++k) m_columnButtons[2 + k]->SetLabel(labels[k]);
        // The labels of a layout differ in length and lines: the buttons take their room.
        if (GetSizer()) {
            Layout();
            GetSizer()->Fit(this);
        }
    }
    m_nAllowedMask = static_cast<uint32_t>(AllowedColumnsForLayout(layout));
    const bool gradient = layout >= 2 && layout <= 7;
    // Layouts 4 and 5 are the vertical gradients. Top minus bottom does not depend on which way
    // the operator walks, so the direction controls are disabled for them.
    const bool direction = gradient && layout != 4 && layout != 5;
    m_directionGroup->Enable(direction);
    for (int d = 0; d < 8; ++d) {
        m_arrows[d]->Enable(direction);
        m_directions[d]->Enable(direction);
    }
    m_bias->Enable(gradient);
    // Layout 8 takes no gradient, hence no bias, but it still needs the distance between its two
    // sensors.
    m_separation->Enable(gradient || layout == 8);

    std::vector<BaseStationEntry> bases;
    // Only the number of stations found counts here; the list itself is dropped. With none, the
    // diurnal columns are disabled for this layout and the warning starts. The timer may already
    // run from an earlier layout change, so it is not started twice.
    if (!IsBaseStationOpen() || CollectBaseStations(m_doc, bases, kMaxBaseStations) == 0) {
        m_nAllowedMask &= ~kDiurnalBits;
        if (!m_timer.IsRunning()) m_timer.Start(kBlinkMilliseconds);
    }
    RefreshColumnButtons();
}

// Shows a button as pressed only when its column is both chosen and allowed, and disables it when
// not allowed. SetValue sends no toggle event, so refreshing does not flip bits through
// OnColumnButton.
void CSensorDefinition::RefreshColumnButtons() {
    for (int i = 0; i < 13; ++i) {
        const uint32_t bit = BitOfButton(i);
        m_columnButtons[i]->SetValue((m_nColumnMask & m_nAllowedMask & bit) != 0);
        m_columnButtons[i]->Enable((m_nAllowedMask & bit) != 0);
    }
}

void CSensorDefinition::OnLayout(wxCommandEvent&) { ApplyLayout(); }

// With nothing selected it falls back to what ColumnFormatOf gives for -1, so callers get a format
// number in either case.
int CSensorDefinition::ChosenFormat() const {
    const int choice = m_format->GetSelection();
    return choice >= 0 && choice < static_cast<int>(m_formats.size())
               ? m_formats[static_cast<std::size_t>(choice)]
               : ColumnFormatOf(-1);
}

// The name is rebuilt to suit the new format, so a confirmation given for the old name no longer
// holds.
void CSensorDefinition::OnFormat(wxCommandEvent&) {
    m_fileName->ChangeValue(wxString::FromUTF8(
        MakeExportFileName(ChosenFormat(), m_fileName->GetValue().utf8_string())));
    m_bFileConfirmed = false;
}

// Flips the bit instead of reading the button. The two stay in step because only allowed columns
// are enabled, and for those the button shows exactly the mask's bit.
void CSensorDefinition::OnColumnButton(wxCommandEvent& event) {
    for (int i = 0; i < 13; ++i)
        if (kColumnButtonIds[i] == event.GetId()) m_nColumnMask ^= BitOfButton(i);
}

void CSensorDefinition::OnBrowse(wxCommandEvent&) {
    const ExportFormatInfo& format = ExportFormatOrText(ChosenFormat());
    wxFileName current(m_fileName->GetValue());
    wxFileDialog files(this, "Set new file name", current.GetPath(), current.GetFullName(),
                       wxString::FromUTF8(format.filter), wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    // Cancelling keeps both the present name and its confirmation state.
    if (files.ShowModal() != wxID_OK) return;
    wxFileName chosen(files.GetPath());
    if (!chosen.HasExt()) chosen.SetExt(wxString::FromUTF8(format.extension));
    m_fileName->ChangeValue(chosen.GetFullPath());
    m_bFileConfirmed = true;
}

// Both numbers are read into locals first, so a refused value leaves m_values untouched. The
// fields are checked even while the layout has them disabled. The second is not read when the
// first fails, so one message is shown at a time.
bool CSensorDefinition::TakeValues() {
    double bias = 0, separation = 0;
    if (!ReadRangedDouble(m_bias, -115000, 115000, bias) ||
        !ReadRangedDouble(m_separation, 0.01, 1000000, separation))
        return false;
    TExportSettings& s = m_values.settings;
    s.m_dBiasField = bias;
    s.m_dSensorSeparation = separation;
    s.m_nSensorType = m_layout->GetSelection();
    s.m_nFileFormat = ChosenFormat();
    // The choice is stored without applying the allowed mask, which goes beside it. Columns the
    // present layout forbids therefore stay remembered for the next time the dialog opens with
    // these settings.
    s.m_nColumnMask = static_cast<int32_t>(m_nColumnMask);
    s.m_nAllowedMask = static_cast<int32_t>(m_nAllowedMask);
    // Stays -1 when no direction button is set. The constructor accepts that value and then
    // selects none.
    s.m_nForwardDirection = -1;
    for (int d = 0; d < 8; ++d)
        if (m_directions[d]->GetValue()) s.m_nForwardDirection = d;
    m_values.fileName = m_fileName->GetValue().ToStdString();
    m_values.serialExportMode = m_serialMode->GetSelection();
    return true;
}

// Uses m_values, so TakeValues must have succeeded just before. The settings go to the survey's
// grid, if it has one, and to the program's settings in either case.
void CSensorDefinition::StoreSettings() {
    if (m_doc.m_pGrid) m_doc.m_pGrid->m_export = m_values.settings;
    StoreProgramExportSettings(m_values.settings);
}

// The dialog stays open after saving. m_values has then changed even if the user cancels later, so
// a caller must go by the modal result to know whether to export.
void CSensorDefinition::OnSaveSetting(wxCommandEvent&) {
    if (TakeValues()) StoreSettings();
}

// TakeValues comes first because the output check works on m_values.fileName. If either step
// refuses, the dialog stays open. Settings are not stored here, only handed back through Result().
void CSensorDefinition::OnExportNow(wxCommandEvent&) {
    if (!TakeValues()) return;
    if (!ConfirmOutputFile(m_values.fileName, m_bFileConfirmed)) return;
    EndModal(kIdExportNow);
}

// One cycle is ten ticks of 150 ms. The text appears when the counter reaches 1 and is cleared
// when it wraps to 0, so it shows for 1350 ms and is gone for 150 ms. The counter starts at 0, so
// the first tick already shows the warning.
void CSensorDefinition::OnTimer(wxTimerEvent&) {
    m_nBlinkCounter = (m_nBlinkCounter + 1) % 10;
    if (m_nBlinkCounter == 1) m_blinkText->SetLabel(kNoBaseStationText);
    if (m_nBlinkCounter == 0) m_blinkText->SetLabel("");
}

}  // namespace tarvex
