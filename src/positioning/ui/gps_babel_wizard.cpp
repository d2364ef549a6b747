/*
 * Leads the user through running the GPSBabel converter and turning its output into a SURFER
 * column file. Leaving the first page fixes the converter path and asks for its formats; leaving
 * the second runs the conversion into the temporary file m_output, shifts its times and finds its
 * earliest and latest lines. The third page offers that span and writes the column file, either
 * under the user's name or as a temporary file, and an optional fourth page names a time-tagged
 * data file. OnPageChanging calls the matching Leave method on the way forward and vetoes the
 * change when it returns false. Choices collect in m_values, which FromSettings fills and StoreIn
 * writes back.
 */
#include "positioning/ui/gps_babel_wizard.h"

#include <chrono>
#include <cstdio>
#include <filesystem>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/filedlg.h>
#include <wx/gauge.h>
#include <wx/hyperlink.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timectrl.h>
#include <wx/tooltip.h>

#include "gui/dialog_range.h"
#include "model/ui/export_progress_dlg.h"
#include "platform/c_locale.h"
#include "platform/folders.h"
#include "platform/message_box.h"
#include "platform/record_text.h"
#include "platform/seconds_date_text.h"
#include "platform/serial_port_names.h"
#include "positioning/gps_babel/babel_command.h"
#include "positioning/gps_babel/babel_formats.h"
#include "positioning/gps_babel/babel_output.h"
#include "positioning/gps_babel/babel_run.h"
#include "positioning/gps_babel/babel_time_zone.h"
#include "positioning/time_zone_tooltips.h"
#include "positioning/ui/linked_wizard_page.h"
#include "settings/settings.h"

namespace tarvex {
namespace {

constexpr const char* kConverterSite = "https://www.gpsbabel.org";

// The error_code overload keeps an unreadable path from throwing; it simply counts as no file, as
// do a directory and an empty path.
bool IsFile(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

// A null label leaves the text out. The last argument may be any window placed after the control:
// the file page passes its time pickers there.
wxSizer* Row(wxWindow* page, const char* label, wxWindow* control, wxWindow* button = nullptr) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    if (label)
        row->Add(new wxStaticText(page, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    row->Add(control, 1, wxALIGN_CENTER_VERTICAL);
    if (button) row->Add(button, 0, wxLEFT, 4);
    return row;
}

std::string Text(const wxTextCtrl* edit) { return edit->GetValue().utf8_string(); }

// A converter date "mm/dd/yy" as a calendar date: years up to 50 are in the 2000s (the
// converter writes later ones whole).
bool CalendarDate(const std::string& date, wxDateTime& day) {
    // MonthDayYearTextFault fills the parts in the order year, month, day, although the text
    // starts with the month.
    int y = 0, m = 0, d = 0;
    // 02/29 of a common year or 04/31 is no day: the picker keeps its own rather than a
    // day of the next month.
    if (!MonthDayYearTextFault(date, y, m, d).empty()) return false;
    // wxDateTime counts months from 0, hence m - 1: for "03/15/24" m is 3 and the month value
    // passed is 2, March.
    day.Set(static_cast<wxDateTime::wxDateTime_t>(d), static_cast<wxDateTime::Month>(m - 1), y);
    return day.IsValid();
}

// The seconds of a date picker's day and a time picker's time, through the same texts the
// converter writes.
double PickedSeconds(const wxDatePickerCtrl* datePicker, const wxTimePickerCtrl* timePicker) {
    // The month is raised by 1 because wxDateTime counts from 0, and the fields are padded to two
    // digits: 5 March, 7:08:09 becomes "03/05/" with the year, and "07:08:09". The order written
    // here must agree with the kDateOrderMonthDayYear passed below. The result has whole seconds,
    // since the time picker holds no fraction.
    const wxDateTime day = datePicker->GetValue();
    int h = 0, m = 0, s = 0;
    timePicker->GetTime(&h, &m, &s);
    char date[32], time[32];
    std::snprintf(date, sizeof date, "%2.2d/%2.2d/%2.2d", day.GetMonth() + 1, day.GetDay(),
                  static_cast<int>(DateTextYear(day.GetYear())));
    std::snprintf(time, sizeof time, "%2.2d:%2.2d:%2.2d", h, m, s);
    return DateTimeTextToSeconds(date, time, kDateOrderMonthDayYear);
}

}  // namespace

// The style file is not a setting, so the caller supplies it.
GpsBabelWizardValues GpsBabelWizardValues::FromSettings(const Settings& s,
                                                        const std::string& styleFile) {
    GpsBabelWizardValues v;
    v.converter = s.positioning.m_strGpsBabelPath;
    v.formats = s.positioning.m_mapBabelDevices;
    v.format = s.positioning.m_strBabelDevice;
    v.port = s.positioning.m_strBabelPort;
    v.inputFile = s.positioning.m_strBabelInputGpx;
    v.styleFile = styleFile;
    v.shiftZone = s.positioning.m_bBabelOtherTimeZone;
    v.zoneIndex = s.positioning.m_nBabelTimeZone;
    v.customOffset = s.positioning.m_dBabelTimeOffset;
    v.useUtc = s.positioning.m_bBabelUseUtc;
    v.useRange = s.positioning.m_bBabelUseStartStop;
    v.surferFile = s.positioning.m_strBabelSurferFile;
    // No setting holds the save flag; it follows from a remembered file name, so surferFile must
    // be filled first.
    v.saveSurfer = v.surferFile.empty() ? 0 : 1;
    v.loadPositions = s.positioning.m_bBabelAutoLoad;
    v.loadDataFile = s.positioning.m_bBabelLoadSurfer;
    v.dataFile = s.positioning.m_strBabelSurferToLoad;
    return v;
}

// The format list, the style file and saveSurfer are not written. The formats in m_values may have
// been replaced by what one converter listed, and the stored list stays as it was.
void GpsBabelWizardValues::StoreIn(Settings& s) const {
    s.positioning.m_strGpsBabelPath = converter;
    s.positioning.m_strBabelDevice = format;
    s.positioning.m_strBabelPort = port;
    s.positioning.m_strBabelInputGpx = inputFile;
    s.positioning.m_bBabelOtherTimeZone = shiftZone;
    s.positioning.m_nBabelTimeZone = zoneIndex;
    s.positioning.m_dBabelTimeOffset = customOffset;
    s.positioning.m_bBabelUseUtc = useUtc;
    s.positioning.m_bBabelUseStartStop = useRange;
    s.positioning.m_strBabelSurferFile = surferFile;
    s.positioning.m_bBabelAutoLoad = loadPositions;
    s.positioning.m_bBabelLoadSurfer = loadDataFile;
    s.positioning.m_strBabelSurferToLoad = dataFile;
}

CGpsBabelWizard::CGpsBabelWizard(wxWindow* parent, const std::string& title,
                                 const GpsBabelWizardValues& values)
    : wxWizard(parent, wxID_ANY, wxString::FromUTF8(title)), m_values(values) {
    // Only the path is needed: the converter writes the file itself, so the handle is closed at
    // once. The file lives as long as m_output, since the later pages read it.
    m_output = TempFile::Create("tvxbabel", TempFile::Lifetime::RemoveOnDestroy);
    if (m_output.ok()) m_output.Close();
    std::vector<SerialPort> ports;
    // The devices must be known before BuildPortPage, which calls OnFormatChosen to fill the port
    // list from them.
    ScanSerialPorts(ports);
    for (const SerialPort& p : ports) m_serialDevices.push_back(p.device);
    // The stored formats are offered until the converter, once chosen, says which it knows.
    m_storedFormats = m_values.formats;
    // SetOwner gives the timer its id, so it has to come before the Bind that filters on GetId.
    m_formatsTimer.SetOwner(this);
    Bind(
        wxEVT_TIMER, [this](wxTimerEvent&) { OfferListedFormats(); }, m_formatsTimer.GetId());

    BuildExePage();
    BuildPortPage();
    BuildFilePage();
    BuildSurferPage();
    // Adding the pages to this sizer lets the wizard size itself for the largest of them.
    for (wxWizardPage* page : {m_exePage, m_portPage, m_filePage, m_surferPage})
        GetPageAreaSizer()->Add(page);
    Bind(wxEVT_WIZARD_PAGE_CHANGING, &CGpsBabelWizard::OnPageChanging, this);
    Bind(wxEVT_WIZARD_PAGE_CHANGED, &CGpsBabelWizard::OnPageChanged, this);
}

CGpsBabelWizard::~CGpsBabelWizard() {
    // After Finish a temporary column file stays on disk for whoever uses the wizard's result. A
    // cancelled wizard removes it.
    if (!m_bFinished) RemoveTemporarySurferFile();
}

bool CGpsBabelWizard::Run() {
    m_bFinished = RunWizard(m_exePage);
    return m_bFinished;
}

// A file the user named is never deleted here, as m_bSurferTemporary is then 0. Clearing the path
// makes a second call do nothing, and a failed removal is ignored.
void CGpsBabelWizard::RemoveTemporarySurferFile() {
    if (m_bSurferTemporary && !m_strSurferPath.empty()) {
        std::error_code ec;
        std::filesystem::remove(m_strSurferPath, ec);
        m_strSurferPath.clear();
    }
}

// ---- where the converter is

void CGpsBabelWizard::BuildExePage() {
    auto* page = new LinkedWizardPage(this);
    // The lambda reads m_portPage when it is called, so it does not matter that the port page is
    // built later.
    page->next = [this] { return m_portPage; };
    m_exePage = page;
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(page, wxID_ANY, "GPS Data Download Wizard"), 0, wxBOTTOM, 8);
    m_converter = new wxTextCtrl(page, kIdConverter, wxString::FromUTF8(m_values.converter));
    top->Add(Row(page, "Installed GPSbabel program:", m_converter), 0, wxEXPAND | wxBOTTOM, 6);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(page, kIdLocate, "Locate manually..."), 0, wxRIGHT, 4);
    buttons->Add(new wxButton(page, kIdSearch, "Search program folder"));
    top->Add(buttons, 0, wxBOTTOM, 8);
    auto* link = new wxHyperlinkCtrl(page, 1742, "GPSBabel web site", kConverterSite);
    link->SetToolTip("Visit GPSBabel web site to download and install software");
    top->Add(link);
    page->SetSizer(top);

    page->Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            wxFileDialog dialog(this, "GPSBabel program", "", "",
                                "Executable files (*.exe)|*.exe|All Files (*.*)|*",
                                wxFD_OPEN | wxFD_FILE_MUST_EXIST);
            if (dialog.ShowModal() == wxID_OK) m_converter->SetValue(dialog.GetPath());
        },
        kIdLocate);
    // There is no program folder to search here: the converter is where PATH says.
    page->Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            // When nothing is found the text box keeps its content.
            const std::filesystem::path found = FindOnPath("gpsbabel");
            if (!found.empty()) m_converter->SetValue(wxString::FromUTF8(found.string()));
        },
        kIdSearch);
}

// The path has to name an existing regular file. The format query is started here without waiting
// for its answer, so the page turns at once.
bool CGpsBabelWizard::LeaveExePage() {
    const std::string path = Text(m_converter);
    if (!IsFile(path)) {
        ShowMessage("Cannot verify gpsbabel.exe file. Please correct file name.\n",
                    MsgIcon::Information);
        return false;
    }
    m_values.converter = path;
    AskConverterFormats();
    return true;
}

// Going back and forth with the same path asks once; a changed path starts over. If the answer is
// already there it is used immediately, otherwise the timer looks again every 100 ms until
// OfferListedFormats has taken it.
void CGpsBabelWizard::AskConverterFormats() {
    if (m_strFormatsAskedOf == m_values.converter) return;
    m_strFormatsAskedOf = m_values.converter;
    m_bFormatsListed = false;
    m_listedFormats = ListedBabelFormatsOnce(m_values.converter);
    OfferListedFormats();
    if (!m_bFormatsListed) m_formatsTimer.Start(100);
}

// Polls the future with a zero wait, so the window never blocks on the converter.
void CGpsBabelWizard::OfferListedFormats() {
    // The list is not changed under a running conversion: the timer comes back after it.
    if (!m_listedFormats.valid() || m_bRunning ||
        m_listedFormats.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return;
    m_formatsTimer.Stop();
    m_bFormatsListed = true;
    // ChosenFormat looks the selected row up in m_values.formats, so the choice must be read
    // before that list is replaced.
    const std::string chosen = ChosenFormat();
    m_values.formats = OfferedBabelFormats(m_storedFormats, m_listedFormats.get());
    // The rows are refilled in the order of m_values.formats because ChosenFormat uses the row
    // number as its index.
    m_format->Clear();
    for (const auto& [code, text] : m_values.formats) m_format->Append(wxString::FromUTF8(text));
    // The earlier choice is found by its code, not its row: a "gpx" that moves from row 2 to row 5
    // gets row 5 selected. If its code is gone, the first row is taken.
    for (std::size_t i = 0; i < m_values.formats.size(); ++i)
        if (m_values.formats[i].first == chosen) m_format->SetSelection(static_cast<int>(i));
    if (m_format->GetSelection() == wxNOT_FOUND && m_format->GetCount() > 0)
        m_format->SetSelection(0);
    // OnFormatChosen may refill the port list and select its first entry. It is skipped when the
    // format is still the same, so a port the user has picked survives the new list.
    if (ChosenFormat() != chosen) OnFormatChosen();
}

// ---- what to read, and the converter run

void CGpsBabelWizard::BuildPortPage() {
    auto* page = new LinkedWizardPage(this);
    page->prev = [this] { return m_exePage; };
    page->next = [this] { return m_filePage; };
    m_portPage = page;
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(page, wxID_ANY, "Specify GPS device or GPX file"), 0, wxBOTTOM, 8);
    m_format = new wxChoice(page, kIdFormat);
    for (const auto& [code, text] : m_values.formats) m_format->Append(wxString::FromUTF8(text));
    top->Add(Row(page, "GPS device or GPX/NMEA file:", m_format), 0, wxEXPAND | wxBOTTOM, 4);
    m_port = new wxChoice(page, kIdPort);
    top->Add(Row(page, "Input port for GPS:", m_port), 0, wxEXPAND | wxBOTTOM, 4);
    m_inputFile = new wxTextCtrl(page, kIdInputFile, wxString::FromUTF8(m_values.inputFile),
                                 wxDefaultPosition, wxSize(320, -1));
    m_browseInput = new wxButton(page, kIdBrowseInput, "Browse...");
    top->Add(Row(page, "GPX or NMEA 0183 file:", m_inputFile, m_browseInput), 0,
             wxEXPAND | wxBOTTOM, 8);

    m_shiftZone = new wxCheckBox(page, kIdShiftZone, "Data time zone differs from PC zone");
    m_shiftZone->SetValue(m_values.shiftZone != 0);
    m_zone = new wxChoice(page, kIdZone);
    for (const std::string& item : BabelTimeZoneItems()) m_zone->Append(item);
    // A stored index outside the list falls back to the default zone. SetSelection must not be
    // given a row that does not exist.
    m_zone->SetSelection(m_values.zoneIndex >= 0 &&
                                 m_values.zoneIndex < static_cast<int>(m_zone->GetCount())
                             ? m_values.zoneIndex
                             : kBabelDefaultZone);
    auto* zoneRow = new wxBoxSizer(wxHORIZONTAL);
    zoneRow->Add(m_shiftZone, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    zoneRow->Add(m_zone);
    top->Add(zoneRow, 0, wxBOTTOM, 4);
    m_customOffset = new wxTextCtrl(page, kIdCustomOffset,
                                    wxString::FromUTF8(FieldNumberText(m_values.customOffset)));
    top->Add(Row(page, "Custom offset,sec:", m_customOffset), 0, wxBOTTOM, 8);
    // These two calls change the tooltip times of the whole application, not just of this page:
    // 200 ms until a tip appears, 10 seconds until it goes.
    wxToolTip::SetDelay(200);
    wxToolTip::SetAutoPop(10000);
    m_shiftZone->SetToolTip(GetTimeZoneTooltip(0));
    m_zone->SetToolTip(GetTimeZoneTooltip(1));
    m_customOffset->SetToolTip(GetTimeZoneTooltip(2));

    top->Add(new wxStaticText(page, wxID_ANY, "Load progress:"));
    m_loadProgress = new wxGauge(page, kIdLoadProgress, 100, wxDefaultPosition, wxSize(320, -1));
    top->Add(m_loadProgress, 0, wxEXPAND | wxBOTTOM, 4);
    m_loadText = new wxStaticText(page, kIdLoadText, "");
    top->Add(Row(page, "Loading:", m_loadText), 0, wxEXPAND | wxBOTTOM, 4);
    m_cancelLoad = new wxButton(page, kIdCancelLoad, "Cancel Load");
    m_cancelLoad->Enable(false);
    top->Add(m_cancelLoad);
    page->SetSizer(top);

    // A format not in the list leaves nothing selected, and the first row is then taken, so an
    // empty choice remains only for an empty list.
    for (std::size_t i = 0; i < m_values.formats.size(); ++i)
        if (m_values.formats[i].first == m_values.format)
            m_format->SetSelection(static_cast<int>(i));
    if (m_format->GetSelection() == wxNOT_FOUND && m_format->GetCount() > 0)
        m_format->SetSelection(0);
    // This needs the port, file, zone and offset controls, so it runs after they have been
    // created.
    OnFormatChosen();
    // The stored port is selected after OnFormatChosen, which clears and refills the list. If the
    // port is not there, the selection made by that call stands.
    m_port->SetStringSelection(wxString::FromUTF8(m_values.port));

    page->Bind(
        wxEVT_CHOICE, [this](wxCommandEvent&) { OnFormatChosen(); }, kIdFormat);
    page->Bind(
        wxEVT_CHOICE, [this](wxCommandEvent&) { UpdatePortControls(); }, kIdZone);
    page->Bind(
        wxEVT_CHECKBOX, [this](wxCommandEvent&) { UpdatePortControls(); }, kIdShiftZone);
    // The click only sets a flag. The progress callbacks of LeavePortPage read it and hand it to
    // the running step.
    page->Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { m_bCancelLoad = true; }, kIdCancelLoad);
    page->Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            const bool gpx = ChosenFormat() == "gpx";
            wxFileDialog dialog(
                this, "Input file", "", "",
                gpx ? "GPX files (*.gpx)|*.gpx|All Files (*.*)|*" : "NMEA 0183 log files (*.*)|*",
                wxFD_OPEN | wxFD_FILE_MUST_EXIST);
            if (gpx) dialog.SetFilterIndex(0);
            if (dialog.ShowModal() == wxID_OK) m_inputFile->SetValue(dialog.GetPath());
        },
        kIdBrowseInput);
}

// Relies on the rows of m_format matching m_values.formats one to one. No selection, which is -1,
// gives an empty code.
std::string CGpsBabelWizard::ChosenFormat() const {
    const int i = m_format->GetSelection();
    if (i < 0 || i >= static_cast<int>(m_values.formats.size())) return {};
    return m_values.formats[static_cast<std::size_t>(i)].first;
}

// When PortsForFormat returns false the port list stays as it is. Otherwise it is replaced and its
// first entry selected, so a caller that wants a certain port must select it afterwards.
void CGpsBabelWizard::OnFormatChosen() {
    std::vector<std::string> ports;
    if (PortsForFormat(ChosenFormat(), m_serialDevices, ports)) {
        m_port->Clear();
        for (const std::string& p : ports) m_port->Append(wxString::FromUTF8(p));
        if (!ports.empty()) m_port->SetSelection(0);
    }
    UpdatePortControls();
}

// A file format uses the input file controls and a device format the port, so one side is
// disabled. The custom offset is open only with the zone shift ticked and the last zone item
// selected: with 30 items that is index 29. LeavePortPage takes the enabled state of that field as
// the sign to read it.
void CGpsBabelWizard::UpdatePortControls() {
    const bool file = IsFileFormat(ChosenFormat());
    m_inputFile->Enable(file);
    m_browseInput->Enable(file);
    m_port->Enable(!file);
    m_zone->Enable(m_shiftZone->GetValue());
    m_customOffset->Enable(m_shiftZone->GetValue() &&
                           m_zone->GetSelection() ==
                               static_cast<int>(BabelTimeZoneItems().size()) - 1);
}

// The controls that define the job are locked during a run, and m_bRunning keeps
// OfferListedFormats from changing the format list meanwhile. Afterwards all four are enabled
// first, and UpdatePortControls then disables those the format does not use.
void CGpsBabelWizard::EnableRun(bool running) {
    m_bRunning = running;
    for (wxWindow* w :
         std::initializer_list<wxWindow*>{m_format, m_inputFile, m_browseInput, m_port})
        w->Enable(!running);
    m_cancelLoad->Enable(running);
    if (!running) UpdatePortControls();
}

// Checks the page, then converts, shifts and scans before the page may turn, so the file page
// finds its output and time span ready. The choices go into m_values as they are read, before the
// later checks, so they stay there even if the page is then refused.
bool CGpsBabelWizard::LeavePortPage() {
    const std::string format = ChosenFormat();
    // A device format needs a selected port; a file format does not.
    if (format.empty() || (!IsFileFormat(format) && m_port->GetSelection() == wxNOT_FOUND)) {
        ShowMessage("Wrong dialog parameters. Please close and try again.", MsgIcon::Information);
        return false;
    }
    m_values.format = format;
    // With a file format the port list is not in use, so the port remembered from before is kept.
    m_values.port =
        IsFileFormat(format) ? m_values.port : m_port->GetStringSelection().utf8_string();
    m_values.inputFile = Text(m_inputFile);
    m_values.shiftZone = m_shiftZone->GetValue() ? 1 : 0;
    m_values.zoneIndex = m_zone->GetSelection();
    // A disabled offset field is not parsed: its text cannot block the page, and customOffset
    // keeps its earlier value.
    if (m_customOffset->IsEnabled() &&
        !ReadRangedDouble(m_customOffset, -kBabelMostCustomOffset, kBabelMostCustomOffset,
                          m_values.customOffset))
        return false;
    if (IsFileFormat(format) && !IsFile(m_values.inputFile)) {
        ShowMessage("Cannot find input GPX or NMEA file. Please correct file name.\n",
                    MsgIcon::Information);
        return false;
    }
    // The source is the file path or the port name, depending on the format, and the output goes
    // to the wizard's own temporary file.
    const GpsBabelJob job{m_values.converter, format,
                          IsFileFormat(format) ? m_values.inputFile : m_values.port,
                          m_values.styleFile, m_output.path()};
    std::fprintf(stderr, "%s\n", BuildGpsBabelCommand(job).c_str());

    // Without this reset, a cancel from an earlier attempt would stop the new run at its first
    // progress call.
    m_bCancelLoad = false;
    EnableRun(true);
    // The conversion runs inside this call, so messages are pumped from the callback; otherwise
    // the window would not redraw and a click on Cancel Load would not arrive. The flag is read
    // after the pump so that such a click counts at once.
    const int converted = RunGpsBabel(job, [this](int position, const std::string& written) {
        m_loadProgress->SetValue(position);
        m_loadText->SetLabel(wxString::FromUTF8(written));
        CExportProgressDlg::PumpMessages();
        return m_bCancelLoad ? 1 : 0;
    });
    bool scanned = false;
    if (converted) {
        // The times are shifted before the scan, so the earliest and latest lines, and the span
        // built from them, already carry the corrected times. When GetTimeZoneOffset returns false
        // the output stays unshifted.
        double offset = 0;
        if (GetTimeZoneOffset(m_values.shiftZone != 0, m_values.zoneIndex, m_values.customOffset,
                              offset))
            ShiftGpsBabelTimes(job.output, offset);
        // The scan is a second pass over the same gauge, whose range ends at 100, so the
        // percentage is capped. Cancel Load works here too. Any result but 1 keeps the user on
        // this page.
        scanned = ScanGpsBabelOutput(
                      job.output, m_strEarliest, m_strLatest,
                      [this](int percent, const std::string&) {
                          m_loadProgress->SetValue(std::min(percent, 100));
                          m_loadText->SetLabel("Scanning output...");
                          CExportProgressDlg::PumpMessages();
                          return m_bCancelLoad ? 1 : 0;
                      },
                      job.source) == 1;
    }
    // Reached after success, failure and cancel alike, so the controls never stay locked.
    EnableRun(false);
    m_loadProgress->SetValue(0);
    m_strOutput = job.output;
    return scanned;
}

// ---- which time span, and where it goes

void CGpsBabelWizard::BuildFilePage() {
    auto* page = new LinkedWizardPage(this);
    page->prev = [this] { return m_portPage; };
    // The following page depends on the load box at the moment of asking. Unticked, it is null and
    // this page becomes the last one.
    page->next = [this] { return m_loadPositions->GetValue() ? m_surferPage : nullptr; };
    m_filePage = page;
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(page, wxID_ANY, "Save GPS positions"), 0, wxBOTTOM, 8);
    m_useTime = new wxChoice(page, kIdUseTime);
    m_useTime->Append("Use local GPS time");
    m_useTime->Append("Use UTC time");
    m_useTime->SetSelection(m_values.useUtc ? 1 : 0);
    top->Add(Row(page, "Use time:", m_useTime), 0, wxBOTTOM, 6);
    m_fileStart = new wxStaticText(page, kIdFileStart, "");
    m_fileStop = new wxStaticText(page, kIdFileStop, "");
    top->Add(Row(page, "File start time:", m_fileStart), 0, wxEXPAND);
    top->Add(Row(page, "File stop time:", m_fileStop), 0, wxEXPAND | wxBOTTOM, 6);
    m_useRange = new wxCheckBox(page, kIdUseRange, "Only use start/stop time below:");
    m_useRange->SetValue(m_values.useRange != 0);
    top->Add(m_useRange, 0, wxBOTTOM, 4);
    m_startDate = new wxDatePickerCtrl(page, kIdStartDate);
    m_startTime = new wxTimePickerCtrl(page, kIdStartTime);
    m_stopDate = new wxDatePickerCtrl(page, kIdStopDate);
    m_stopTime = new wxTimePickerCtrl(page, kIdStopTime);
    // The time picker takes the place of the button in Row.
    top->Add(Row(page, "Start:", m_startDate, m_startTime), 0, wxBOTTOM, 2);
    top->Add(Row(page, "Stop:", m_stopDate, m_stopTime), 0, wxBOTTOM, 8);
    m_saveSurfer = new wxCheckBox(page, kIdSaveSurfer, "Save into SURFER File:");
    m_saveSurfer->SetValue(m_values.saveSurfer != 0);
    m_surferFile = new wxTextCtrl(page, kIdSurferFile, wxString::FromUTF8(m_values.surferFile),
                                  wxDefaultPosition, wxSize(320, -1));
    auto* saveRow = new wxBoxSizer(wxHORIZONTAL);
    saveRow->Add(m_saveSurfer, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    saveRow->Add(m_surferFile, 1);
    saveRow->Add(new wxButton(page, kIdBrowseSurfer, "Browse..."), 0, wxLEFT, 4);
    top->Add(saveRow, 0, wxEXPAND | wxBOTTOM, 6);
    m_loadPositions = new wxCheckBox(page, kIdLoadPositions, "Load into tarvex as positions");
    m_loadPositions->SetValue(m_values.loadPositions != 0);
    top->Add(m_loadPositions);
    page->SetSizer(top);

    // Switching between local and UTC time fills the pickers from the file's span again, replacing
    // a range already entered.
    page->Bind(
        wxEVT_CHOICE, [this](wxCommandEvent&) { ShowFileSpan(); }, kIdUseTime);
    // Ticking the box adds or removes the page after this one, so the wizard's forward button has
    // to be updated right away.
    page->Bind(
        wxEVT_CHECKBOX, [this](wxCommandEvent&) { ShowNextOrFinish(*this); }, kIdLoadPositions);
    page->Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            wxFileDialog dialog(this, "SURFER file", "", "",
                                "SURFER files (*.dat)|*.dat|All Files (*.*)|*",
                                wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
            if (dialog.ShowModal() == wxID_OK) m_surferFile->SetValue(dialog.GetPath());
        },
        kIdBrowseSurfer);
}

// Takes the first and last time from the lines LeavePortPage found, and sets both the labels and
// the pickers. The range therefore starts out as the whole span of the file.
void CGpsBabelWizard::ShowFileSpan() {
    const bool utc = m_useTime->GetSelection() == 1;
    const auto show = [utc](const std::string& line, wxStaticText* text,
                            wxDatePickerCtrl* datePicker, wxTimePickerCtrl* timePicker) {
        std::string date, time;
        if (!BabelLineDateTime(line, utc, date, time)) return false;
        text->SetLabel(wxString::FromUTF8(date + " " + time));
        wxDateTime day;
        // A date that is no calendar day leaves the picker unchanged, though the label still shows
        // its text.
        if (CalendarDate(date, day)) datePicker->SetValue(day);
        int h = 0, m = 0;
        double s = 0;
        // The picker takes whole seconds, so a fraction is cut: 12.7 becomes 12.
        if (ClockTextFault(time, h, m, s).empty()) timePicker->SetTime(h, m, static_cast<int>(s));
        return true;
    };
    // If either line yields no time, the wizard returns to the port page. This runs inside the
    // page-changed event, so CallAfter delays the switch until that event is done. Passing false
    // marks it as a backward move, for which OnPageChanging makes no checks.
    if (!show(m_strEarliest, m_fileStart, m_startDate, m_startTime) ||
        !show(m_strLatest, m_fileStop, m_stopDate, m_stopTime))
        CallAfter([this] { ShowPage(m_portPage, false); });
}

// Validates the choices, writes the column file and records the result. The members describing
// that result change only after a successful conversion; finishing is true when no page follows
// this one.
bool CGpsBabelWizard::LeaveFilePage(bool finishing) {
    const bool save = m_saveSurfer->GetValue();
    const bool load = m_loadPositions->GetValue();
    if (finishing && !save) {
        ShowMessage("No operation was selected. Please select load or save into file, or both",
                    MsgIcon::Information);
        return false;
    }
    if (m_strOutput.empty()) {
        ShowMessage("GPS Babel output file name is empty. Please make sure data was downloaded",
                    MsgIcon::Information);
        return false;
    }
    if (!save && !load) {
        ShowMessage(
            "No action selected: Please select save into SURFER file or / and load into Tarvex",
            MsgIcon::Information);
        return false;
    }
    const bool utc = m_useTime->GetSelection() == 1;
    // Both stay 0 when the range box is off; the conversion receives the box's state next to them.
    double start = 0, stop = 0;
    if (m_useRange->GetValue()) {
        std::string date, time;
        // The file's span is read with the same time choice as the pickers, local or UTC, so that
        // the comparisons below are between like times.
        BabelLineDateTime(m_strEarliest, utc, date, time);
        const double fileStart =
            DateTimeTextToSeconds(date.c_str(), time.c_str(), kDateOrderMonthDayYear);
        BabelLineDateTime(m_strLatest, utc, date, time);
        const double fileStop =
            DateTimeTextToSeconds(date.c_str(), time.c_str(), kDateOrderMonthDayYear);
        start = PickedSeconds(m_startDate, m_startTime);
        stop = PickedSeconds(m_stopDate, m_stopTime);
        if (stop < start) {
            ShowMessage("Stop time is before start time. Please correct", MsgIcon::Information);
            return false;
        }
        // Ranges that merely touch are accepted: for a file from 10:00 to 11:00, a start of 11:00
        // passes and 11:01 is refused.
        if (stop < fileStart || start > fileStop) {
            ShowMessage("There is no data in the selected time interval. Please correct",
                        MsgIcon::Information);
            return false;
        }
    }
    std::string surfer = Text(m_surferFile);
    if (save && surfer.empty()) {
        ShowMessage("Empty file name to save SURFER file. Please correct", MsgIcon::Information);
        return false;
    }
    // It must also happen before m_strSurferPath is overwritten, as the old name would then be
    // lost and its file left behind.
    RemoveTemporarySurferFile();  // a conversion run again replaces the last one
    if (!save) {
        // Loading without saving still needs a file. It is created with Keep because it must
        // outlive this function, and after Release the wizard has to remove it.
        TempFile temporary = TempFile::Create("tvxbabel", TempFile::Lifetime::Keep);
        if (!temporary.ok()) {
            ShowMessage(temporary.errorText(), MsgIcon::Information);
            return false;
        }
        temporary.Close();
        surfer = temporary.Release();
    }
    CExportProgressDlg progress;
    progress.Create(this);
    progress.SetTitle("Converting GPS Babel File");
    progress.SetRange(0, 100);
    // The file read is an input of the conversion too: the column file must not replace it.
    std::vector<std::string> inputs;
    if (IsFileFormat(m_values.format)) inputs.push_back(m_values.inputFile);
    BabelConversionReport report;
    // The range flag, start and stop limit what is written, and a nonzero callback result reports
    // the user's cancel. A return of 0 means that no column file was produced.
    const int written = ConvertGpsBabelOutput(
        m_strOutput, surfer, utc, m_useRange->GetValue(), start, stop,
        [&progress](int percent, const std::string&) {
            progress.SetPos(percent);
            return progress.CheckCancel() ? 1 : 0;
        },
        &report, inputs);
    // The progress window goes before any message below is shown.
    progress.Destroy();
    if (written == 0) {
        std::error_code ec;
        // The temporary file is removed right here because m_strSurferPath does not name it yet,
        // so RemoveTemporarySurferFile would miss it. A file under the user's name is not deleted.
        if (!save) std::filesystem::remove(surfer, ec);
        ShowMessage(
            report.error.empty() ? "Cannot process data or no GPS information." : report.error,
            MsgIcon::Information);
        return false;
    }
    // Dropped points are reported but do not hold the page: the written file is used.
    const std::string dropped = BabelDroppedPointsText(report, written);
    if (!dropped.empty()) ShowMessage(dropped, MsgIcon::Information);
    m_strSurferPath = surfer;
    // From here on this flag decides whether the destructor, or the next conversion, may delete
    // the file.
    m_bSurferTemporary = !save;
    m_values.useUtc = utc ? 1 : 0;
    m_values.useRange = m_useRange->GetValue() ? 1 : 0;
    m_values.saveSurfer = save ? 1 : 0;
    // A temporary path must not get into m_values, or StoreIn would remember it as the user's
    // file.
    if (save) m_values.surferFile = surfer;
    m_values.loadPositions = load ? 1 : 0;
    return true;
}

// ---- the time-tagged data file

void CGpsBabelWizard::BuildSurferPage() {
    auto* page = new LinkedWizardPage(this);
    // No next page is set, because this is the end of the wizard.
    page->prev = [this] { return m_filePage; };
    m_surferPage = page;
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(page, wxID_ANY, "Selet time tagged data"), 0, wxBOTTOM, 8);
    m_loadData = new wxCheckBox(page, kIdLoadData, "Load time tagged data");
    m_loadData->SetValue(m_values.loadDataFile != 0);
    top->Add(m_loadData, 0, wxBOTTOM, 6);
    m_dataFile = new wxTextCtrl(page, kIdDataFile, wxString::FromUTF8(m_values.dataFile),
                                wxDefaultPosition, wxSize(320, -1));
    top->Add(Row(page, "Data file (SURFER format):", m_dataFile,
                 new wxButton(page, kIdBrowseData, "...")),
             0, wxEXPAND);
    page->SetSizer(top);
    page->Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            wxFileDialog dialog(this, "Data file", "", "",
                                "SURFER files (*.dat)|*.dat|All Files (*.*)|*",
                                wxFD_OPEN | wxFD_FILE_MUST_EXIST);
            if (dialog.ShowModal() == wxID_OK) m_dataFile->SetValue(dialog.GetPath());
        },
        kIdBrowseData);
}

// Both values are stored before the checks, so an unticked box keeps the typed name for the next
// time although the file is not looked at.
bool CGpsBabelWizard::LeaveSurferPage() {
    m_values.loadDataFile = m_loadData->GetValue() ? 1 : 0;
    m_values.dataFile = Text(m_dataFile);
    if (!m_values.loadDataFile) return true;
    if (m_values.dataFile.empty()) {
        ShowMessage("Input SURFER file name is empty. Please specify file name",
                    MsgIcon::Information);
        return false;
    }
    if (!IsFile(m_values.dataFile)) {
        ShowMessage(
            "SURFER input file does not exists. Please check file name:\n" + m_values.dataFile,
            MsgIcon::Information);
        return false;
    }
    // m_defineDataFile has the last word on the file: the page is left only if it is set and
    // returns true. Testing it first avoids calling an empty function.
    return m_defineDataFile && m_defineDataFile(this, m_values.dataFile);
}

// ---- page changes

void CGpsBabelWizard::OnPageChanging(wxWizardEvent& event) {
    // Going back runs no checks, so a half-filled page does not trap the user, and a return to the
    // port page does not start a conversion. Finish counts as forward, so the last page is checked
    // too.
    if (!event.GetDirection()) return;
    wxWizardPage* page = event.GetPage();
    bool ok = true;
    // The file page is told whether it is the last one by asking it for its next page, which
    // depends on the load box.
    if (page == m_exePage)
        ok = LeaveExePage();
    else if (page == m_portPage)
        ok = LeavePortPage();
    else if (page == m_filePage)
        ok = LeaveFilePage(page->GetNext() == nullptr);
    else if (page == m_surferPage)
        ok = LeaveSurferPage();
    if (!ok) event.Veto();
}

void CGpsBabelWizard::OnPageChanged(wxWizardEvent& event) {
    // This runs each time the file page appears, also on the way back from the data file page, and
    // sets the pickers to the file's span again. It cannot be done when the page is built, as no
    // conversion has run by then.
    if (event.GetPage() == m_filePage) ShowFileSpan();
    ShowNextOrFinish(*this);
}

}  // namespace tarvex
