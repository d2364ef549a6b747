/*
 * Collects input and output file names on one wizard page and merge settings on a second, then
 * runs a merge of GPS times into the data files. The lists reach m_values only when the first page
 * is left forwards, and the second page reads them from there, so that order matters. Combo
 * positions double as pattern numbers within a kind of the pattern table, which links the filling
 * of the combos to the lookup before a run. The merge runs on the window's own thread and calls
 * back for progress, which is where Stop gets its chance. m_nRunState is zero while the current
 * settings still need a run, and Finish starts one in that case.
 */
#include "positioning/ui/gps_base_wizard.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/filedlg.h>
#include <wx/gauge.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "gui/dialog_range.h"
#include "platform/app_pcre.h"
#include "platform/c_locale.h"
#include "platform/civil_calendar.h"
#include "platform/message_box.h"
#include "platform/output_set.h"
#include "platform/seconds_date_text.h"
#include "positioning/base_gps_wizard_launch.h"
#include "positioning/gps_time/corr_name.h"
#include "positioning/gps_time/time_merge.h"
#include "positioning/ui/regex_list_dlg.h"
#include "settings/settings.h"

namespace tarvex {
namespace {

// Gives the paths back as UTF-8, the encoding SetEntries and AddInputs read them in, so a path
// with non-ASCII letters comes through the list unchanged.
std::vector<std::string> Entries(const wxListBox* list) {
    std::vector<std::string> entries;
    for (unsigned i = 0; i < list->GetCount(); ++i)
        entries.push_back(list->GetString(i).utf8_string());
    return entries;
}

void SetEntries(wxListBox* list, const std::vector<std::string>& entries) {
    list->Clear();
    for (const std::string& e : entries) list->Append(wxString::FromUTF8(e));
}

// Deletes from the highest index down, because each deletion moves the later entries up. With 1
// and 3 selected, deleting 1 first would turn entry 3 into entry 2, and the second call would hit
// the wrong line.
void RemoveSelected(wxListBox* list) {
    wxArrayInt selected;
    list->GetSelections(selected);
    std::sort(selected.begin(), selected.end());
    for (auto it = selected.rbegin(); it != selected.rend(); ++it)
        list->Delete(static_cast<unsigned>(*it));
}

// The error_code form of exists does not throw for a path that cannot be examined: such a path
// counts as not existing. An empty list gives false, so no overwrite question follows from it.
bool AnyExists(const std::vector<std::string>& paths) {
    std::error_code ec;
    return std::any_of(paths.begin(), paths.end(),
                       [&](const std::string& p) { return std::filesystem::exists(p, ec); });
}

// The index chosen in a combo, held to its entries.
int Clamped(int index, const wxChoice* combo) {
    // With three entries, 5 becomes 2 and -1 becomes 0. An empty combo has to be handled first,
    // since std::clamp must not get an upper bound below its lower one; -1 is wxNOT_FOUND, which
    // clears the selection.
    const int count = static_cast<int>(combo->GetCount());
    if (count == 0) return -1;
    return std::clamp(index, 0, count - 1);
}

// The n-th pattern of a kind in the table; false when there is none.
bool NthPattern(const TTimePatternTable& table, std::uint16_t kind, int n, std::string& pattern) {
    // seen counts the entries of the wanted kind alone. If the kinds run data, GPS, data, then n =
    // 1 for data passes over index 1 and takes index 2. An n of -1, as an empty combo reports,
    // matches nothing and gives false.
    for (int i = 0, seen = 0; i < table.GetCount(); ++i) {
        if (table.kinds[static_cast<std::size_t>(i)] != kind) continue;
        if (seen++ == n) {
            pattern = table.patterns[static_cast<std::size_t>(i)];
            return true;
        }
    }
    return false;
}

// The control must already be a child of the same page, as the sizer only arranges it. The label
// keeps its natural width and the control takes the rest of the row.
wxSizer* Labelled(wxWindow* page, const char* label, wxWindow* control) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(page, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    row->Add(control, 1);
    return row;
}

}  // namespace

// Takes the numbers as they are stored, without range checks. ShowValues later holds the choices
// to their combos and tests the date, so code that uses these values before the page is built
// can't count on their ranges.
GpsBaseWizardValues GpsBaseWizardValues::FromSettings(const Settings& s) {
    GpsBaseWizardValues v;
    v.inputs = s.positioning.m_aBaseInputFiles;
    v.outputs = s.positioning.m_aBaseOutputFiles;
    v.table = TTimePatternTable::FromSettings(s);
    v.dataType = s.positioning.m_nBaseDataSelection;
    v.gpsMessage = s.positioning.m_nBaseGpsSelection;
    v.ppsType = s.positioning.m_nBasePpsSelection;
    v.usePps = s.positioning.m_bBaseUsePps;
    v.ppsAlignment = s.positioning.m_bBasePpsAlign;
    v.day = s.positioning.m_nBaseGpsDay;
    v.month = s.positioning.m_nBaseGpsMonth;
    v.year = s.positioning.m_nBaseGpsYear;
    v.outputContent = s.positioning.m_bBaseOutput;
    v.reverse = s.positioning.m_bBaseReverseOutput;
    v.timeStamps = s.positioning.m_bBaseAddTimeStamps;
    v.timeBias = s.positioning.m_dBaseTimeBias;
    return v;
}

// The mirror of FromSettings: a field added to one has to be added to the other, or a choice is
// lost between two uses of the wizard.
void GpsBaseWizardValues::StoreIn(Settings& s) const {
    s.positioning.m_aBaseInputFiles = inputs;
    s.positioning.m_aBaseOutputFiles = outputs;
    table.StoreIn(s);
    s.positioning.m_nBaseDataSelection = dataType;
    s.positioning.m_nBaseGpsSelection = gpsMessage;
    s.positioning.m_nBasePpsSelection = ppsType;
    s.positioning.m_bBaseUsePps = usePps;
    s.positioning.m_bBasePpsAlign = ppsAlignment;
    s.positioning.m_nBaseGpsDay = day;
    s.positioning.m_nBaseGpsMonth = month;
    s.positioning.m_nBaseGpsYear = year;
    s.positioning.m_bBaseOutput = outputContent;
    s.positioning.m_bBaseReverseOutput = reverse;
    s.positioning.m_bBaseAddTimeStamps = timeStamps;
    s.positioning.m_dBaseTimeBias = timeBias;
}

CGpsBaseWizard::CGpsBaseWizard(wxWindow* parent, const GpsBaseWizardValues& values,
                               Settings& appSettings)
    : wxWizard(parent, wxID_ANY, "GPS BASE WIZARD"), m_values(values), m_appSettings(appSettings) {
    // Both builders read m_values to fill their controls, so it is set in the initializer list.
    // The pages must exist before they are chained. Building the run page can also put up a
    // message box, when the remembered date is faulty.
    BuildFilesPage();
    BuildRunPage();
    wxWizardPageSimple::Chain(m_filesPage, m_runPage);
    // Both pages go into the page area's sizer, so the wizard is made large enough for the bigger
    // one and not just for the first.
    GetPageAreaSizer()->Add(m_filesPage);
    GetPageAreaSizer()->Add(m_runPage);
    Bind(wxEVT_WIZARD_PAGE_CHANGING, &CGpsBaseWizard::OnPageChanging, this);
    Bind(wxEVT_WIZARD_PAGE_CHANGED, &CGpsBaseWizard::OnPageChanged, this);
}

// RunWizard is modal and returns true for Finish, false for Cancel. Nothing is written to the
// settings here; the choices stay in m_values.
bool CGpsBaseWizard::Run() { return RunWizard(m_filesPage); }

// ---- files page

void CGpsBaseWizard::BuildFilesPage() {
    m_filesPage = new wxWizardPageSimple(this);
    wxWindow* page = m_filesPage;
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto addList = [&](const char* label, int listId, int add, int remove, int removeAll) {
        top->Add(new wxStaticText(page, wxID_ANY, label));
        auto* list = new wxListBox(page, listId, wxDefaultPosition, wxSize(460, 110), 0, nullptr,
                                   wxLB_EXTENDED | wxLB_HSCROLL);
        top->Add(list, 1, wxEXPAND | wxBOTTOM, 4);
        auto* buttons = new wxBoxSizer(wxHORIZONTAL);
        for (auto [id, text] :
             {std::pair{add, "Add.."}, {remove, "Remove"}, {removeAll, "Remove All"}})
            buttons->Add(new wxButton(page, id, text), 0, wxRIGHT, 4);
        top->Add(buttons, 0, wxBOTTOM, 8);
        return list;
    };
    m_inputList = addList("Input files:", 1350, 1299, 1193, 1533);
    m_outputList = addList("Output Files:", 1351, 1300, 1194, 1534);
    m_autoNames = new wxButton(page, 1535, "Auto names");
    top->Add(m_autoNames);
    page->SetSizer(top);
    SetEntries(m_inputList, m_values.inputs);
    SetEntries(m_outputList, m_values.outputs);
    // Automatic names are offered from two inputs up. The same test follows each change of the
    // input list, so new code that alters the list has to repeat it.
    m_autoNames->Enable(m_inputList->GetCount() >= 2);

    // Button events travel up from the button to its page, so the handlers are bound there and
    // told apart by window id. The ids here must match those handed to addList above.
    page->Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            wxFileDialog dialog(this, "Input files", "", "", "All files (*.*)|*",
                                wxFD_OPEN | wxFD_MULTIPLE | wxFD_FILE_MUST_EXIST);
            if (dialog.ShowModal() != wxID_OK) return;
            wxArrayString paths;
            dialog.GetPaths(paths);
            std::vector<std::string> chosen;
            for (const wxString& p : paths) chosen.push_back(p.utf8_string());
            AddInputs(chosen);
        },
        1299);
    page->Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            wxFileDialog dialog(this, "Output file", "", "", "All files (*.*)|*",
                                wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
            if (dialog.ShowModal() == wxID_OK) AddOutput(dialog.GetPath().utf8_string());
        },
        1300);
    page->Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            RemoveSelected(m_inputList);
            m_autoNames->Enable(m_inputList->GetCount() >= 2);
        },
        1193);
    page->Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { RemoveSelected(m_outputList); }, 1194);
    page->Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            m_inputList->Clear();
            m_autoNames->Enable(false);
        },
        1533);
    page->Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { m_outputList->Clear(); }, 1534);
    page->Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { AutoNames(); }, 1535);
}

// Appends without comparing names; that is left to LeaveFiles, which looks at both lists together.
// The list box is the working copy until then, and m_values.inputs keeps its old content.
void CGpsBaseWizard::AddInputs(const std::vector<std::string>& paths) {
    for (const std::string& p : paths) m_inputList->Append(wxString::FromUTF8(p));
    m_autoNames->Enable(m_inputList->GetCount() >= 2);
}

namespace {

// The run's names as listed: each output checked against the inputs and the other outputs.
OutputSet ListedRun(const std::vector<std::string>& inputs,
                    const std::vector<std::string>& outputs) {
    OutputSet run;
    for (const std::string& input : inputs) run.AddInput(input);
    for (const std::string& output : outputs) run.AddOutput(output);
    return run;
}

}  // namespace

void CGpsBaseWizard::AddOutput(const std::string& path) {
    // A name already listed, or an input, would lose one file's corrected data to another.
    const std::string clash = ListedRun(Entries(m_inputList), Entries(m_outputList)).Clash(path);
    if (!clash.empty()) {
        ShowMessage(clash, MsgIcon::Warning);
        return;
    }
    m_outputList->Append(wxString::FromUTF8(path));
}

// Makes one name per input in list order, so the counts agree when the page is left. The old list
// is replaced in the last step, after both questions, so a No to either leaves it as it was.
void CGpsBaseWizard::AutoNames() {
    if (m_outputList->GetCount() > 0 &&
        ShowMessage("Attention! This will remove all output file namesand create new ones.\n Press "
                    "\"Yes\" to "
                    "proceed or \"No\" to cancel",
                    MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::Yes) != MsgAnswer::Yes)
        return;
    std::vector<std::string> names;
    for (const std::string& input : Entries(m_inputList)) names.push_back(CorrectedFileName(input));
    if (AnyExists(names) &&
        ShowMessage("Some of the new files exists. \nWould you like to overwrite them?",
                    MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::Yes) != MsgAnswer::Yes)
        return;
    SetEntries(m_outputList, names);
}

// Returns true when the page may be left, and only then copies the lists to m_values. A refusal at
// any step leaves the earlier values in place.
bool CGpsBaseWizard::LeaveFiles() {
    const std::vector<std::string> inputs = Entries(m_inputList), outputs = Entries(m_outputList);
    if (inputs.empty() && outputs.empty()) {
        ShowMessage(
            "There are no input or output files selected.\nPlease assign file names and repeat!",
            MsgIcon::Warning);
        return false;
    }
    // Two layouts are taken: one output per input, or a single output for all. Three inputs go
    // with three outputs or with one, while two outputs fall through to the message below.
    if ((!inputs.empty() && outputs.size() == inputs.size()) || outputs.size() == 1) {
        // The names are checked again as a whole because AddInputs and AutoNames fill the lists
        // without the check that AddOutput makes. It comes before the overwrite question, so
        // nobody is asked about a list that will be refused.
        if (const std::string clash = ListedRun(inputs, outputs).CheckNames(); !clash.empty()) {
            ShowMessage(clash, MsgIcon::Warning);
            return false;
        }
        if (AnyExists(outputs) &&
            ShowMessage("Some of the output files exists. \nWould you like to overwrite them?",
                        MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::Yes) != MsgAnswer::Yes)
            return false;
        m_values.inputs = inputs;
        m_values.outputs = outputs;
        return true;
    }
    ShowMessage(
        "Number of input files should be equal of number of outputfiles or there should be only "
        "one "
        "output file!Please correct!",
        MsgIcon::Warning);
    return false;
}

// ---- run page

void CGpsBaseWizard::BuildRunPage() {
    m_runPage = new wxWizardPageSimple(this);
    wxWindow* page = m_runPage;
    auto* top = new wxBoxSizer(wxVERTICAL);
    m_dataType = new wxChoice(page, 1688);
    m_gpsMessage = new wxChoice(page, 1689);
    m_usePps = new wxCheckBox(page, 1691, "Use GPS PPS (pulse per second)");
    m_ppsType = new wxChoice(page, 1690);
    m_alignment = new wxChoice(page, 1692);
    m_alignment->Append("Before GPS message");
    m_alignment->Append("After GPS message");
    m_date = new wxDatePickerCtrl(page, 1442);
    m_outputContent = new wxChoice(page, 31008);
    m_outputContent->Append("All data");
    m_outputContent->Append("Data only, no GPS/PPS");
    m_reverse = new wxCheckBox(page, 1703, "Reverse output in time (use with 430 data)");
    m_timeBias = new wxTextCtrl(page, 1704);
    m_timeStamps = new wxCheckBox(page, 1761, "Add ASCII time stamps");
    m_advanced = new wxButton(page, 1693, "Advanced...");
    m_start = new wxButton(page, 31016, "Start");
    m_stop = new wxButton(page, 31017, "Stop");
    m_progress = new wxGauge(page, 31015, 100);
    m_progressText = new wxStaticText(page, 1694, "");
    top->Add(Labelled(page, "Data type:", m_dataType), 0, wxEXPAND | wxBOTTOM, 4);
    top->Add(Labelled(page, "GPS message:", m_gpsMessage), 0, wxEXPAND | wxBOTTOM, 4);
    top->Add(m_usePps, 0, wxBOTTOM, 4);
    top->Add(Labelled(page, "PPS type:", m_ppsType), 0, wxEXPAND | wxBOTTOM, 4);
    top->Add(Labelled(page, "PPS Alignment", m_alignment), 0, wxEXPAND | wxBOTTOM, 4);
    top->Add(Labelled(page, "Date (if GPS has no date):", m_date), 0, wxEXPAND | wxBOTTOM, 4);
    top->Add(m_outputContent, 0, wxEXPAND | wxBOTTOM, 4);
    top->Add(m_reverse, 0, wxBOTTOM, 4);
    top->Add(Labelled(page, "Time bias, s:", m_timeBias), 0, wxEXPAND | wxBOTTOM, 4);
    top->Add(m_timeStamps, 0, wxBOTTOM, 4);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    for (wxButton* b : {m_advanced, m_start, m_stop}) buttons->Add(b, 0, wxRIGHT, 4);
    top->Add(buttons, 0, wxBOTTOM, 6);
    top->Add(m_progress, 0, wxEXPAND);
    top->Add(m_progressText, 0, wxEXPAND);
    page->SetSizer(top);
    // The combos need their entries before ShowValues can select in them. Both calls come before
    // the handlers are bound, so the first filling doesn't count as a change by the user.
    FillCombos();
    ShowValues();

    // Any change of what the run depends on asks for a new run at Finish; the time stamps do not.
    auto changed = [this](wxCommandEvent&) {
        m_nRunState = 0;
        UpdateRunControls();
    };
    for (wxChoice* c : {m_dataType, m_gpsMessage, m_ppsType, m_alignment, m_outputContent})
        c->Bind(wxEVT_CHOICE, changed);
    for (wxCheckBox* c : {m_usePps, m_reverse}) c->Bind(wxEVT_CHECKBOX, changed);
    m_timeBias->Bind(wxEVT_TEXT, changed);
    m_date->Bind(wxEVT_DATE_CHANGED, [this](wxDateEvent&) {
        m_nRunState = 0;
        UpdateRunControls();
    });
    m_advanced->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        // The controls are read first because FillCombos empties the combos and ShowValues then
        // selects from m_values. Without this, choices made since the page was shown would fall
        // back to older ones.
        ReadRunControls();
        if (EditTimePatternsAdvanced(this, m_values.table, m_appSettings)) {
            FillCombos();
            ShowValues();
            m_nRunState = 0;
        }
        UpdateRunControls();
    });
    m_start->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RunMerge(); });
    // This handler can run during a merge because Report lets pending events through. It merely
    // sets the flag; the merge learns of it from the return value of that same Report call.
    m_stop->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        m_bCancel = true;
        ++m_nRunState;
    });
}

// The order of entries carries meaning: a combo position is later passed to NthPattern as n.
// Sorting a combo or adding a blank first line would make the run use another pattern than the one
// shown.
void CGpsBaseWizard::FillCombos() {
    const std::pair<wxChoice*, std::uint16_t> combos[] = {
        {m_dataType, tpData}, {m_gpsMessage, tpGps}, {m_ppsType, tpPps}};
    for (auto [combo, kind] : combos) {
        combo->Clear();
        for (const std::string& name : m_values.table.NamesOfKind(kind))
            combo->Append(wxString::FromUTF8(name));
    }
}

void CGpsBaseWizard::ShowValues() {
    // A remembered choice beyond a refilled combo takes its last entry.
    m_dataType->SetSelection(Clamped(m_values.dataType, m_dataType));
    m_gpsMessage->SetSelection(Clamped(m_values.gpsMessage, m_gpsMessage));
    m_ppsType->SetSelection(Clamped(m_values.ppsType, m_ppsType));
    m_usePps->SetValue(m_values.usePps != 0);
    m_alignment->SetSelection(std::clamp(m_values.ppsAlignment, 0, 1));
    // A remembered date that is no day (04/31, 02/29 of a common year) is told, never moved
    // to another day the run would then stamp the sentences with.
    if (CivilDateFault(m_values.year, m_values.month, m_values.day).empty())
        m_date->SetValue(wxDateTime(static_cast<wxDateTime::wxDateTime_t>(m_values.day),
                                    static_cast<wxDateTime::Month>(m_values.month - 1),
                                    m_values.year));
    else if (const std::string told =
                 BaseWizardDateFaultText(m_values.year, m_values.month, m_values.day);
             !told.empty())
        ShowMessage(told, MsgIcon::Warning);
    m_outputContent->SetSelection(std::clamp(m_values.outputContent, 0, 1));
    m_reverse->SetValue(m_values.reverse != 0);
    {
        // The C locale makes the decimal sign a point whatever the user's locale, so a bias of
        // 0.25 shows as 0.25 and not 0,25. ChangeValue, unlike SetValue, sends no text event, so
        // filling the field doesn't set off the handler for user edits.
        CLocaleScope cLocale;
        char text[64];
        std::snprintf(text, sizeof text, "%g", m_values.timeBias);
        m_timeBias->ChangeValue(text);
    }
    m_timeStamps->SetValue(m_values.timeStamps != 0);
}

// Copies the controls to m_values; false means the time bias could not be read as a number within
// the limits. It is read last, so the other values are already stored by then. An empty combo
// stores -1, which NthPattern turns into a failed lookup.
bool CGpsBaseWizard::ReadRunControls() {
    m_values.dataType = m_dataType->GetSelection();
    m_values.gpsMessage = m_gpsMessage->GetSelection();
    m_values.ppsType = m_ppsType->GetSelection();
    m_values.usePps = m_usePps->GetValue() ? 1 : 0;
    m_values.ppsAlignment = m_alignment->GetSelection();
    const wxDateTime date = m_date->GetValue();
    m_values.day = date.GetDay();
    m_values.month = date.GetMonth() + 1;
    m_values.year = date.GetYear();
    m_values.outputContent = m_outputContent->GetSelection();
    m_values.reverse = m_reverse->GetValue() ? 1 : 0;
    m_values.timeStamps = m_timeStamps->GetValue() ? 1 : 0;
    return ReadRangedDouble(m_timeBias, -1e12, 1e12, m_values.timeBias);
}

void CGpsBaseWizard::UpdateRunControls() {
    std::string gps;
    // The date field is needed unless the chosen pattern has named groups for month, year and day.
    // A pattern with ?<mt> and ?<dd> but no ?<yy> leaves the field enabled. The test looks at the
    // pattern's text and not at what it matches.
    const bool gpsHasDate = NthPattern(m_values.table, tpGps, m_gpsMessage->GetSelection(), gps) &&
                            gps.find("?<mt>") != std::string::npos &&
                            gps.find("?<yy>") != std::string::npos &&
                            gps.find("?<dd>") != std::string::npos;
    m_date->Enable(!gpsHasDate);
    m_ppsType->Enable(m_usePps->GetValue());
    m_alignment->Enable(m_usePps->GetValue());
    const std::size_t inputs = m_values.inputs.size(), outputs = m_values.outputs.size();
    // Several inputs with one output each are held to "All data": three to three locks the choice,
    // while one to one or three to one leaves it open. The forced selection reaches m_values at
    // the next ReadRunControls.
    if (inputs == outputs && inputs != 1) {
        m_outputContent->SetSelection(0);
        m_outputContent->Enable(false);
    } else {
        m_outputContent->Enable(true);
    }
}

void CGpsBaseWizard::EnableInputs(bool enable) {
    // The list type is spelled out because the pointers have different classes, from which no
    // common element type could be deduced.
    for (wxWindow* w : std::initializer_list<wxWindow*>{
             m_dataType, m_gpsMessage, m_ppsType, m_alignment, m_outputContent, m_usePps, m_reverse,
             m_timeStamps, m_date, m_timeBias, m_advanced, m_start})
        w->Enable(enable);
    // The sheet's own buttons wait for the run too.
    for (int id : {wxID_BACKWARD, wxID_FORWARD, wxID_CANCEL})
        if (wxWindow* b = FindWindow(id)) b->Enable(enable);
    // Stop is the opposite of the rest: usable just while the inputs are locked. Enabling here
    // ignores the dependent controls, so RunMerge calls UpdateRunControls afterwards to disable
    // those that don't apply.
    m_stop->Enable(!enable);
}

// The merge's progress callback. Yield repaints the window and handles a click on Stop before the
// flag is read, so a click takes effect in this very call. The return is 1 to stop and 0 to go on;
// the percentage is held to the gauge's range, so 104 shows as 100.
int CGpsBaseWizard::Report(int percent, const char* text) {
    m_progress->SetValue(std::clamp(percent, 0, 100));
    m_progressText->SetLabel(text);
    wxTheApp->Yield(true);
    return m_bCancel ? 1 : 0;
}

// Runs on the values just read from the controls. The early returns come before
// EnableInputs(false), so they leave the page usable, and they leave m_nRunState alone, so the run
// still counts as not made.
void CGpsBaseWizard::RunMerge() {
    if (!ReadRunControls()) return;
    m_progress->SetValue(0);
    // Cleared for each run, or a Stop from an earlier one would end this one at its first progress
    // report.
    m_bCancel = false;
    TimeMergeSetup setup;
    setup.inputs = m_values.inputs;
    setup.outputs = m_values.outputs;
    std::string pps;
    if (!NthPattern(m_values.table, tpData, m_values.dataType, setup.dataPattern)) {
        ShowMessage("Cannot locate DATA parsing pattern.", MsgIcon::Stop);
        return;
    }
    if (!NthPattern(m_values.table, tpGps, m_values.gpsMessage, setup.gpsPattern) ||
        (m_values.usePps && !NthPattern(m_values.table, tpPps, m_values.ppsType, pps))) {
        ShowMessage("Cannot locate GPS parsing pattern.", MsgIcon::Stop);
        return;
    }
    EnableInputs(false);
    char date[16];
    // The merge reads it back as a date text: whole years from 2051.
    std::snprintf(date, sizeof date, "%2.2d/%2.2d/%2.2ld", m_values.month, m_values.day,
                  DateTextYear(m_values.year));
    setup.defaultDate = date;
    // Null tells the merge to work without PPS. Otherwise this points into pps, which therefore
    // has to live, unchanged, until the merge returns.
    setup.ppsPattern = m_values.usePps ? pps.c_str() : nullptr;
    setup.ppsAlignment = m_values.ppsAlignment;
    setup.outputContent = m_values.outputContent;
    setup.reverse = m_values.reverse;
    setup.timeBias = m_values.timeBias;
    setup.timeStamps = m_values.timeStamps;
    std::string error, notice;
    const int result = MergeGpsAndDataTimes(
        AppPcre(), setup, error,
        [this](int percent, const char* text) { return Report(percent, text); }, &notice);
    // Only a run that replaced every output is told as a success: a cancel or an input
    // that gave nothing says which files stayed and where the lines went.
    if (result == 1)
        ShowMessage("Operation successfully completed!" + (notice.empty() ? "" : "\n\n" + notice),
                    MsgIcon::Warning);
    else
        ShowMessage(error, result == 0 ? MsgIcon::Warning : MsgIcon::Stop);
    // The order matters: EnableInputs switches everything on, then UpdateRunControls switches off
    // again what the pattern, the PPS box and the file counts rule out.
    EnableInputs(true);
    UpdateRunControls();
    m_progress->SetValue(0);
    m_progressText->SetLabel("");
    // Marks the run as made, so Finish doesn't repeat it. After a Stop the count has gone up
    // twice, which makes no difference: the code tests only for zero.
    ++m_nRunState;
}

// ---- moving between pages

void CGpsBaseWizard::OnPageChanging(wxWizardEvent& event) {
    // GetDirection is true for forward moves. Going back passes without checks, so a half-filled
    // run page doesn't hold the user there.
    if (event.GetPage() == m_filesPage && event.GetDirection()) {
        if (!LeaveFiles()) event.Veto();
        return;
    }
    if (event.GetPage() == m_runPage && event.GetDirection()) {  // Finish
        if (!ReadRunControls()) {
            event.Veto();
            return;
        }
        // A run started with the Start button and followed by no change is not repeated. Controls
        // whose change calls for a new run have set the state back to zero.
        if (m_nRunState == 0) RunMerge();
    }
}

void CGpsBaseWizard::OnPageChanged(wxWizardEvent& event) {
    if (event.GetPage() == m_runPage) {
        // The lists may have changed on the first page, so an earlier run no longer counts.
        // LeaveFiles has stored the new lists by now, and UpdateRunControls works from their
        // sizes.
        m_nRunState = 0;
        m_stop->Enable(false);
        UpdateRunControls();
    } else {
        m_autoNames->Enable(m_inputList->GetCount() >= 2);
    }
}

}  // namespace tarvex
