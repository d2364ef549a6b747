/*
 * Five panels that gather the settings of a KVR simulation: the field profile, the base station
 * record, the time window and noise, the boat speed, and the output. Load copies KvrSettings into
 * a page's controls and Store copies them back. Where a page has numbers to check, Store reads
 * them all before it writes a setting, so a false result leaves the settings unchanged. Pages with
 * an input file fill their column lists from one line of it, through ReadColumnFields and
 * FillColumnLists, and keep each choice as an index from 0.
 */
#include "kvr/ui/kvr_simulate_pages.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/filedlg.h>
#include <wx/gauge.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timectrl.h>

#include "gui/dialog_range.h"
#include "gui/spin_number_field.h"
#include "kvr/simulation/column_series.h"
#include "settings/kvr_settings.h"

namespace tarvex {
namespace {

constexpr int kIdFile = 1584;
// The upper limit of the header rows field, whose lower limit is 0.
constexpr int kMostHeaderRows = 10000;
constexpr int kIdBrowse = 1585;

// Both cases of the extension are listed, since file names can be case-sensitive.
const char* const kDataFilter = "Surfer data files (*.dat)|*.dat;*.DAT|All Files (*.*)|*.*";

// The settings hold the position in this list, so the order of the entries is part of the stored
// format: 0 is DD/MM/YY, 1 is MM/DD/YY and 2 is YYYY-MM-DD. A new format belongs at the end.
wxChoice* DateOrderList(wxWindow* parent, int id) {
    auto* list = new wxChoice(parent, id);
    list->Append("DD/MM/YY");
    list->Append("MM/DD/YY");
    list->Append("YYYY-MM-DD");
    return list;
}

// A stored index may not suit the file now read: with five columns, 7 or -1 selects the first one.
// An empty list is left without a selection.
void SelectOr0(wxChoice* list, int item) {
    if (list->IsEmpty()) return;
    list->SetSelection(item >= 0 && item < static_cast<int>(list->GetCount()) ? item : 0);
}

// A list without a selection reports a negative index; it is stored as 0, which SelectOr0 accepts
// for a list of any length.
int Selected(wxChoice* list) { return list->GetSelection() < 0 ? 0 : list->GetSelection(); }

// A labelled row of a page: "text" then the controls.
wxBoxSizer* Row(wxWindow* page, wxSizer* into, const char* text) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // A null or empty text gives a row without a label.
    if (text && *text)
        row->Add(new wxStaticText(page, wxID_ANY, text), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    into->Add(row, 0, wxEXPAND | wxALL, 4);
    return row;
}

// The file edit with its "..." button; the button picks an existing file and calls back.
wxTextCtrl* FileRow(wxWindow* page, wxSizer* into, const char* text, int id, wxButton** button,
                    std::function<void()> picked) {
    auto* row = Row(page, into, text);
    auto* edit = new wxTextCtrl(page, id, "", wxDefaultPosition, wxSize(320, -1));
    auto* browse =
        new wxButton(page, kIdBrowse, "...", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    row->Add(edit, 1, wxEXPAND);
    row->Add(browse, 0, wxLEFT, 4);
    // The captures are copies, because the handler runs long after FileRow has returned.
    browse->Bind(wxEVT_BUTTON, [page, edit, picked](wxCommandEvent&) {
        wxFileDialog dialog(page, "Open", "", edit->GetValue(), kDataFilter,
                            wxFD_OPEN | wxFD_FILE_MUST_EXIST);
        if (dialog.ShowModal() != wxID_OK) return;
        // The path goes into the edit before the callback runs, since the callback reads it back
        // from there.
        edit->SetValue(dialog.GetPath());
        picked();
    });
    // Handed out for a page that must disable the button along with the edit; the others pass
    // null.
    if (button) *button = browse;
    return edit;
}

// Seconds since the start of 1970, or 0 for a control that holds no valid date.
std::int64_t Ticks(const wxDateTime& when) {
    return when.IsValid() ? static_cast<std::int64_t>(when.GetTicks()) : 0;
}

}  // namespace

std::vector<std::string> ReadColumnFields(const std::string& path, int lineNumber) {
    std::ifstream in(path, std::ios::binary);
    std::string line;
    for (int i = 0; i < (lineNumber > 1 ? lineNumber : 1); ++i)
        if (!std::getline(in, line)) return {};
    return SplitColumnLine(line);
}

void FillColumnLists(const std::vector<std::string>& fields, const std::vector<wxChoice*>& lists,
                     wxChoice* timeList, wxChoice* dateList) {
    for (wxChoice* list : lists) {
        // Clear drops the selection, so it is saved and set again by position. The choice thus
        // survives a refill, falling back to the first column when the new line has fewer.
        const int keep = list->GetSelection();
        list->Clear();
        for (std::size_t i = 0; i < fields.size(); ++i)
            list->Append(
                wxString::Format("%d: %s", static_cast<int>(i + 1), wxString::FromUTF8(fields[i])));
        SelectOr0(list, keep);
    }
    // A field naming the time or date overrides the kept choice. For the fields X, Y, TIME the
    // time list gets index 2, shown as "3: TIME". The search goes on to the end, so the last match
    // wins, and a field such as DATETIME sets both lists. Only all upper or all lower case
    // matches, not "Time".
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::string& f = fields[i];
        if (timeList &&
            (f.find("TIME") != std::string::npos || f.find("time") != std::string::npos))
            timeList->SetSelection(static_cast<int>(i));
        if (dateList &&
            (f.find("DATE") != std::string::npos || f.find("date") != std::string::npos))
            dateList->SetSelection(static_cast<int>(i));
    }
}

// ---- Profile --------------------------------------------------------------------------------

CKvrProfileDataPage::CKvrProfileDataPage(wxWindow* parent) : wxPanel(parent, 106) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    m_file =
        FileRow(this, top, "Magnetic field file:", kIdFile, nullptr, [this] { ReadColumns(); });
    m_column = new wxChoice(this, 1586);
    Row(this, top, "Field column:")->Add(m_column, 1);
    SetSizerAndFit(top);
}

void CKvrProfileDataPage::ReadColumns() {
    FillColumnLists(ReadColumnFields(m_file->GetValue().utf8_string(), 1), {m_column});
}

void CKvrProfileDataPage::Load(const KvrSettings& s) {
    m_file->ChangeValue(wxString::FromUTF8(s.m_strSimMagFile));
    // The list must be filled before the stored column can be selected in it; on an empty list
    // SelectOr0 does nothing.
    ReadColumns();
    SelectOr0(m_column, s.m_nSimMagColumn);
}

// There is no number to check here, so the result is always true.
bool CKvrProfileDataPage::Store(KvrSettings& s) {
    s.m_strSimMagFile = m_file->GetValue().utf8_string();
    s.m_nSimMagColumn = Selected(m_column);
    return true;
}

// ---- Time variation -------------------------------------------------------------------------

CKvrBaseStationPage::CKvrBaseStationPage(wxWindow* parent) : wxPanel(parent, 30114) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    m_file = FileRow(this, top, "Base station file:", kIdFile, nullptr, [this] { ReadColumns(); });
    auto* header = Row(this, top, "Header rows:");
    auto* headerRows = new SpinNumberField(this, 1590, 0, kMostHeaderRows, 0);
    m_header = headerRows;
    header->Add(m_header);
    // The arrows are added to the same row sizer, so they stand beside the field.
    m_spin = headerRows->AddArrows(header, 1303);
    m_dataString =
        new wxTextCtrl(this, 1592, "", wxDefaultPosition, wxSize(320, -1), wxTE_READONLY);
    Row(this, top, "Data string:")->Add(m_dataString, 1);
    m_field = new wxChoice(this, 1586);
    Row(this, top, "Field column:")->Add(m_field, 1);
    m_time = new wxChoice(this, 1587);
    Row(this, top, "Time column:")->Add(m_time, 1);
    m_date = new wxChoice(this, 1589);
    Row(this, top, "Date column:")->Add(m_date, 1);
    m_noValue = new wxTextCtrl(this, 1591);
    // Room for a marker as the field writes it, six decimals and all.
    m_noValue->SetInitialSize(
        m_noValue->GetSizeFromTextSize(m_noValue->GetTextExtent("-999999.000000")));
    Row(this, top, "No value:")->Add(m_noValue);
    m_format = DateOrderList(this, 1593);
    Row(this, top, "Time/date format:")->Add(m_format);
    SetSizerAndFit(top);

    // Bound at the end, when the lists and the data string that ReadColumns writes to exist.
    m_header->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { ReadColumns(); });
}

void CKvrBaseStationPage::ReadColumns() {
    // Columns are shown as the header count is typed; a count that is not yet one shows
    // the file from its first line.
    double typed = 0;
    // For example "3" gives 3, while "2.5" and "-1" give 0. The INT_MAX test comes before the
    // conversion, so the later cast to int stays in range.
    const long rows = ParseDialogNumber(m_header->GetValue(), typed) &&
                              typed == std::floor(typed) && typed >= 0 && typed <= INT_MAX
                          ? static_cast<long>(typed)
                          : 0;
    // A trace line on standard error, written at each re-read and so at each change of the header
    // count.
    std::fprintf(stderr, "m_nKvrSimBaseHeader=%d\n", static_cast<int>(rows));
    const std::vector<std::string> fields =
        ReadColumnFields(m_file->GetValue().utf8_string(), static_cast<int>(rows));
    // The fields are joined again with single blanks, whatever separated them in the file.
    std::string line;
    for (const std::string& f : fields) line += (line.empty() ? "" : " ") + f;
    m_dataString->ChangeValue(wxString::FromUTF8(line));
    FillColumnLists(fields, {m_field, m_time, m_date}, m_time, m_date);
}

void CKvrBaseStationPage::Load(const KvrSettings& s) {
    m_file->ChangeValue(wxString::FromUTF8(s.m_strSimBaseFile));
    // ChangeValue sends no text event, so the handler on this field does not read the file here;
    // ReadColumns is called below, once the path and the count are both in place.
    m_header->ChangeValue(wxString::Format("%d", s.m_nSimBaseHeader));
    m_noValue->ChangeValue(DialogNumberText(s.m_dSimNoValue));
    SelectOr0(m_format, s.m_nSimBaseTimeFormat);
    // This first read fills the lists, without which the three stored columns could not be
    // selected.
    ReadColumns();
    SelectOr0(m_field, s.m_nSimBaseFieldColumn);
    SelectOr0(m_time, s.m_nSimBaseTimeColumn);
    SelectOr0(m_date, s.m_nSimBaseDateColumn);
    // The file's own TIME and DATE fields win over the stored choices.
    ReadColumns();
}

bool CKvrBaseStationPage::Store(KvrSettings& s) {
    // Both numbers are read into locals first. If either is refused, no setting of this page has
    // been changed yet.
    int header = 0;
    if (!m_header->Read(header)) return false;
    double noValue = 0.0;
    if (!ReadDialogDouble(m_noValue, noValue)) return false;
    s.m_strSimBaseFile = m_file->GetValue().utf8_string();
    s.m_nSimBaseHeader = header;
    s.m_dSimNoValue = noValue;
    s.m_nSimBaseFieldColumn = Selected(m_field);
    s.m_nSimBaseTimeColumn = Selected(m_time);
    s.m_nSimBaseDateColumn = Selected(m_date);
    s.m_nSimBaseTimeFormat = Selected(m_format);
    return true;
}

// ---- Interval/Noise -------------------------------------------------------------------------

CKvrSimTimePage::CKvrSimTimePage(wxWindow* parent) : wxPanel(parent, 30117) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    m_useAll = new wxCheckBox(this, 1603, "Use all base station data");
    top->Add(m_useAll, 0, wxALL, 4);
    m_startDate = new wxDatePickerCtrl(this, 1605);
    m_startTime = new wxTimePickerCtrl(this, 1604);
    auto* start = Row(this, top, "Start:");
    start->Add(m_startDate);
    start->Add(m_startTime, 0, wxLEFT, 4);
    m_stopDate = new wxDatePickerCtrl(this, 1607);
    m_stopTime = new wxTimePickerCtrl(this, 1606);
    auto* stop = Row(this, top, "Stop:");
    stop->Add(m_stopDate);
    stop->Add(m_stopTime, 0, wxLEFT, 4);
    m_addNoise = new wxCheckBox(this, 1611, "Add noise");
    top->Add(m_addNoise, 0, wxALL, 4);
    m_dc = new wxTextCtrl(this, 1608);
    Row(this, top, "DC offset, nT:")->Add(m_dc);
    m_amplitude = new wxTextCtrl(this, 1609);
    Row(this, top, "Noise amplitude, nT:")->Add(m_amplitude);
    m_period = new wxTextCtrl(this, 1610);
    Row(this, top, "Noise period, s:")->Add(m_period);
    m_upward = new wxTextCtrl(this, 1612);
    Row(this, top, "Upward continue,m:")->Add(m_upward);
    SetSizerAndFit(top);
    // Either box runs the same method, which sets both groups of controls from the current state
    // of both boxes.
    m_useAll->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { UpdateEnabling(); });
    m_addNoise->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { UpdateEnabling(); });
}

void CKvrSimTimePage::UpdateEnabling() {
    // The start and stop controls matter only when part of the base station data is used.
    // Disabling them leaves their values in place, so clearing the box brings the earlier window
    // back.
    const bool window = !m_useAll->GetValue();
    for (wxWindow* w : {static_cast<wxWindow*>(m_startDate), static_cast<wxWindow*>(m_startTime),
                        static_cast<wxWindow*>(m_stopDate), static_cast<wxWindow*>(m_stopTime)})
        w->Enable(window);
    const bool noise = m_addNoise->GetValue();
    // The upward continuation distance is enabled with the noise values, though it is not one of
    // them.
    for (wxTextCtrl* e : {m_dc, m_amplitude, m_period, m_upward}) e->Enable(noise);
}

void CKvrSimTimePage::Load(const KvrSettings& s) {
    m_useAll->SetValue(s.m_bSimAllBaseData != 0);
    // The stored times are kept beside the pickers because Store writes these copies. Without a
    // Commit in between, Store returns the times that were loaded, whatever the pickers show.
    m_committed[0] = s.m_tSimStartDate;
    m_committed[1] = s.m_tSimStartTime;
    m_committed[2] = s.m_tSimStopDate;
    m_committed[3] = s.m_tSimStopTime;
    // Date and time are two separate values in seconds, each with its own control; nothing on this
    // page joins them into one moment.
    m_startDate->SetValue(wxDateTime(static_cast<time_t>(s.m_tSimStartDate)));
    m_startTime->SetValue(wxDateTime(static_cast<time_t>(s.m_tSimStartTime)));
    m_stopDate->SetValue(wxDateTime(static_cast<time_t>(s.m_tSimStopDate)));
    m_stopTime->SetValue(wxDateTime(static_cast<time_t>(s.m_tSimStopTime)));
    m_addNoise->SetValue(s.m_bSimAddNoise != 0);
    m_dc->ChangeValue(DialogNumberText(s.m_dSimSlaveDc));
    m_amplitude->ChangeValue(DialogNumberText(s.m_dSimSlaveAmplitude));
    m_period->ChangeValue(DialogNumberText(s.m_dSimSlavePeriod));
    m_upward->ChangeValue(DialogNumberText(s.m_dSimUpwardContinue));
    // Setting a check box from code sends no event, so the enabling has to be brought up to date
    // by hand.
    UpdateEnabling();
}

std::int64_t CKvrSimTimePage::StartDate() const { return Ticks(m_startDate->GetValue()); }
std::int64_t CKvrSimTimePage::StartTime() const { return Ticks(m_startTime->GetValue()); }
std::int64_t CKvrSimTimePage::StopDate() const { return Ticks(m_stopDate->GetValue()); }
std::int64_t CKvrSimTimePage::StopTime() const { return Ticks(m_stopTime->GetValue()); }

// Takes over what the pickers show, and has to run before Store for a changed window to reach the
// settings. The four places are start date, start time, stop date and stop time, in the same order
// as in Load and Store.
void CKvrSimTimePage::Commit() {
    m_committed[0] = StartDate();
    m_committed[1] = StartTime();
    m_committed[2] = StopDate();
    m_committed[3] = StopTime();
}

bool CKvrSimTimePage::Store(KvrSettings& s) {
    double dc = 0, amplitude = 0, period = 0, upward = 0;
    // The tests stop at the first number refused, before any setting is written. The upward
    // continuation distance alone has limits here, from 0 to 1000000.
    if (!ReadDialogDouble(m_dc, dc) || !ReadDialogDouble(m_amplitude, amplitude) ||
        !ReadDialogDouble(m_period, period) || !ReadRangedDouble(m_upward, 0.0, 1000000.0, upward))
        return false;
    s.m_bSimAllBaseData = m_useAll->GetValue() ? 1 : 0;
    s.m_bSimAddNoise = m_addNoise->GetValue() ? 1 : 0;
    s.m_dSimSlaveDc = dc;
    s.m_dSimSlaveAmplitude = amplitude;
    s.m_dSimSlavePeriod = period;
    s.m_dSimUpwardContinue = upward;
    // These come from the last Load or Commit and not from the pickers.
    s.m_tSimStartDate = m_committed[0];
    s.m_tSimStartTime = m_committed[1];
    s.m_tSimStopDate = m_committed[2];
    s.m_tSimStopTime = m_committed[3];
    return true;
}

// ---- Boat Speed -----------------------------------------------------------------------------

CKvrSpeedPage::CKvrSpeedPage(wxWindow* parent) : wxPanel(parent, 30115) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    m_constant = new wxCheckBox(this, 1593, "Constant");
    top->Add(m_constant, 0, wxALL, 4);
    auto* speed = Row(this, top, "Boat speed:");
    m_speed = new wxTextCtrl(this, 1595);
    m_units = new wxChoice(this, 1594);
    // The position is what the settings store: 0 for knots, 1 for km/h, 2 for m/s. The order must
    // therefore stay as it is.
    m_units->Append("knot");
    m_units->Append("km/h");
    m_units->Append("m/s");
    speed->Add(m_speed);
    speed->Add(m_units, 0, wxLEFT, 4);
    // The button is kept in m_browse so that UpdateEnabling can disable it with the rest of the
    // file controls.
    m_file = FileRow(this, top, "Speed file:", 1596, &m_browse, [this] { ReadColumns(); });
    m_speedColumn = new wxChoice(this, 1597);
    Row(this, top, "Speed column:")->Add(m_speedColumn, 1);
    m_timeColumn = new wxChoice(this, 1598);
    Row(this, top, "Time column:")->Add(m_timeColumn, 1);
    m_dateColumn = new wxChoice(this, 1599);
    Row(this, top, "Date column:")->Add(m_dateColumn, 1);
    m_format = DateOrderList(this, 1601);
    Row(this, top, "Time/date format:")->Add(m_format);
    SetSizerAndFit(top);
    m_constant->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { UpdateEnabling(); });
}

void CKvrSpeedPage::ReadColumns() {
    // The column names are taken from the first line, as this page has no header count. The speed
    // list is only refilled, while the time and date lists may also be set by a field's name.
    FillColumnLists(ReadColumnFields(m_file->GetValue().utf8_string(), 1),
                    {m_speedColumn, m_timeColumn, m_dateColumn}, m_timeColumn, m_dateColumn);
}

// The two groups exclude each other: a constant speed needs the value and its unit, a varying one
// the file, its columns and its date format.
void CKvrSpeedPage::UpdateEnabling() {
    const bool constant = m_constant->GetValue();
    m_speed->Enable(constant);
    m_units->Enable(constant);
    for (wxWindow* w : {static_cast<wxWindow*>(m_file), static_cast<wxWindow*>(m_browse),
                        static_cast<wxWindow*>(m_speedColumn), static_cast<wxWindow*>(m_timeColumn),
                        static_cast<wxWindow*>(m_dateColumn), static_cast<wxWindow*>(m_format)})
        w->Enable(!constant);
}

void CKvrSpeedPage::Load(const KvrSettings& s) {
    m_constant->SetValue(s.m_bSimConstantSpeed != 0);
    m_speed->ChangeValue(DialogNumberText(s.m_dSimBoatSpeed));
    SelectOr0(m_units, s.m_nSimSpeedUnits);
    m_file->ChangeValue(wxString::FromUTF8(s.m_strSimSpeedFile));
    // Fills the lists for the stored path, so that the three selections after it have entries to
    // choose from.
    ReadColumns();
    SelectOr0(m_speedColumn, s.m_nSimSpeedColumn);
    SelectOr0(m_timeColumn, s.m_nSimSpeedTimeColumn);
    SelectOr0(m_dateColumn, s.m_nSimSpeedDateColumn);
    // The second read keeps the speed column just selected, but lets fields named for time or date
    // replace the stored choices. With a stored time column 0 and TIME as the third field, index 2
    // ends up selected.
    ReadColumns();
    SelectOr0(m_format, s.m_nSimSpeedTimeFormat);
    // Comes last because setting the check box above does not run its handler.
    UpdateEnabling();
}

bool CKvrSpeedPage::Store(KvrSettings& s) {
    double speed = 0;
    // The speed must lie within 0 to 1000000 even when a file supplies it. It is stored in both
    // cases, so the value is there again when the box is next ticked.
    if (!ReadRangedDouble(m_speed, 0.0, 1000000.0, speed)) return false;
    s.m_bSimConstantSpeed = m_constant->GetValue() ? 1 : 0;
    s.m_dSimBoatSpeed = speed;
    s.m_nSimSpeedUnits = Selected(m_units);
    s.m_strSimSpeedFile = m_file->GetValue().utf8_string();
    s.m_nSimSpeedColumn = Selected(m_speedColumn);
    s.m_nSimSpeedTimeColumn = Selected(m_timeColumn);
    s.m_nSimSpeedDateColumn = Selected(m_dateColumn);
    s.m_nSimSpeedTimeFormat = Selected(m_format);
    return true;
}

// ---- Execute --------------------------------------------------------------------------------

CKvrSimExecutePage::CKvrSimExecutePage(wxWindow* parent) : wxPanel(parent, 30116) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* output = Row(this, top, "Output file:");
    m_output = new wxTextCtrl(this, 1169, "", wxDefaultPosition, wxSize(320, -1));
    auto* browse =
        new wxButton(this, kIdBrowse, "...", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    output->Add(m_output, 1, wxEXPAND);
    output->Add(browse, 0, wxLEFT, 4);
    m_rate = new wxTextCtrl(this, 1587);
    Row(this, top, "Sample rate, Hz:")->Add(m_rate);
    m_separation = new wxTextCtrl(this, 1588);
    Row(this, top, "Master - Slave separation, meters:")->Add(m_separation);
    m_gauge = new wxGauge(this, 1600, 100);
    top->Add(m_gauge, 0, wxEXPAND | wxALL, 4);
    // Created with its longest-lasting need in mind: the page is fitted around this text, and the
    // label is emptied only afterwards, so the page keeps room for it.
    m_status = new wxStaticText(this, 29035, "Computing KVR data set...");
    top->Add(m_status, 0, wxEXPAND | wxALL, 4);
    m_create = new wxButton(this, 1601, "Create file...");
    top->Add(m_create, 0, wxALL, 4);
    SetSizerAndFit(top);
    m_status->SetLabel("");
    browse->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        wxFileDialog dialog(this, "Save As", "", m_output->GetValue(),
                            "KVR data files (*.kvr)|*.kvr;*.KVR|Surfer data files "
                            "(*.dat)|*.dat;*.DAT|All Files (*.*)|*.*",
                            wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
        if (dialog.ShowModal() != wxID_OK) return;
        // With the first filter, "line1" becomes "line1.kvr", while "line1.dat" and "LINE1.KVR"
        // stay as they are. Only the part after the last slash is searched for a dot, so one in a
        // folder name does not count as an extension. With the other filters the name is left
        // alone.
        wxString path = dialog.GetPath();
        // The default extension, as the dialog's first filter names it.
        if (dialog.GetFilterIndex() == 0 && !path.Lower().EndsWith(".kvr") &&
            path.AfterLast('/').Find('.') < 0)
            path += ".kvr";
        m_output->SetValue(path);
    });
}

void CKvrSimExecutePage::Load(const KvrSettings& s) {
    // The path, rate and separation are set without text events, and no file is read or created by
    // loading this page.
    m_output->ChangeValue(wxString::FromUTF8(s.m_strSimOutputFile));
    m_rate->ChangeValue(DialogNumberText(s.m_dSimMagRate));
    m_separation->ChangeValue(DialogNumberText(s.m_dSimSeparation));
}

bool CKvrSimExecutePage::Store(KvrSettings& s) {
    double rate = 0, separation = 0;
    // The lower limit of 0.01 keeps zero and negative values out of both settings. The rate may go
    // up to 100 Hz and the separation up to 100000 meters.
    if (!ReadRangedDouble(m_rate, 0.01, 100.0, rate) ||
        !ReadRangedDouble(m_separation, 0.01, 100000.0, separation))
        return false;
    // The path is stored as it stands in the field, an empty one included; only the two numbers
    // can make Store return false.
    s.m_strSimOutputFile = m_output->GetValue().utf8_string();
    s.m_dSimMagRate = rate;
    s.m_dSimSeparation = separation;
    return true;
}

}  // namespace tarvex
