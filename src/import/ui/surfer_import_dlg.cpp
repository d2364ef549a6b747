/*
 * Lets the user say which columns of a data file are position, time, line and data, and how to
 * load them. LoadFrom has to run before ReadColumnNames, which uses the advanced settings it
 * brings in; StoreInto belongs after OK. Initialise copies the members to the controls and lets a
 * guess from the column names adjust them. While the dialog is open the controls hold the choices,
 * UpdateControls derives from them what is enabled, and Accept copies them back. The advanced
 * settings are the exception: they take effect at once, because they change how the columns are
 * read.
 */
#include "import/ui/surfer_import_dlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "gui/dialog_helpers.h"
#include "import/surfer/surfer_column_names.h"
#include "import/ui/dialog_fields.h"
#include "import/ui/surfer_adv_dlg.h"
#include "import/ui/surfer_channel_dlg.h"
#include "platform/message_box.h"
#include "settings/import_settings.h"

namespace tarvex {
namespace {

// Positions in the "How to load" list as the constructor fills it, where 2 is "Data ONLY". The
// same numbers are stored as the load mode, so the list's order must not change.
constexpr int kPositionsAndData = 0;
constexpr int kPositionsOnly = 1;
constexpr int kBaseStation = 3;

constexpr const char* kAutomaticTimeRefused =
    "Cannot use automatic time except \"No time stamps, assignd default\" mode. Please assign "
    "valid time information";
// What the user can do instead, since the mode named above is the one that is set.
constexpr const char* kWhatToChoose =
    "\n\nUncheck \"No time stamps\" and choose the Time column (without a Date column the "
    "times of day are taken on the day the file was written), or load as \"Positions & Data\".";
constexpr const char* kNoLineRefused =
    "No line field selected. Please select LINE or disable line usage box";

// Gives -1 for no selection, which the code here tests as a negative number and StoreInto passes
// on to the settings.
int SelectionOrNone(const wxChoice* choice) {
    const int selection = choice->GetSelection();
    return selection == wxNOT_FOUND ? -1 : selection;
}

}  // namespace

CSurferImportDlg::CSurferImportDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Data file definition", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
    auto* top = new wxBoxSizer(wxVERTICAL);

    auto* fileRow = new wxBoxSizer(wxHORIZONTAL);
    fileRow->Add(new wxStaticText(this, wxID_ANY, "Data file name:"), 0,
                 wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    fileRow->Add(
        new wxTextCtrl(this, kIdFileName, "", wxDefaultPosition, wxSize(420, -1), wxTE_READONLY),
        1);
    top->Add(fileRow, 0, wxEXPAND | wxALL, 8);

    // Adds the label and the control as two neighbouring cells, so it suits the two-column grids
    // below.
    auto labelled = [this](wxSizer* sizer, const char* label, wxWindow* control) {
        sizer->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
        sizer->Add(control, 1, wxEXPAND);
    };
    auto newChoice = [this](int id) {
        return new wxChoice(this, id, wxDefaultPosition, wxSize(170, -1));
    };

    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    auto* left = new wxBoxSizer(wxVERTICAL);

    auto* position = new wxStaticBoxSizer(wxVERTICAL, this, "Position");
    auto* positionGrid = new wxFlexGridSizer(2, 4, 6);
    positionGrid->AddGrowableCol(1);
    labelled(positionGrid, "X:", newChoice(kIdX));
    labelled(positionGrid, "Y:", newChoice(kIdY));
    position->Add(positionGrid, 0, wxEXPAND | wxALL, 4);
    position->Add(
        new wxCheckBox(this, kIdLonLat, "Check here if X and Y represent longitude and latitude"),
        0, wxALL, 4);
    left->Add(position, 0, wxEXPAND | wxBOTTOM, 6);

    auto* time = new wxStaticBoxSizer(wxVERTICAL, this, "Time");
    auto* timeGrid = new wxFlexGridSizer(2, 4, 6);
    timeGrid->AddGrowableCol(1);
    labelled(timeGrid, "Time:", newChoice(kIdTime));
    labelled(timeGrid, "Date:", newChoice(kIdDate));
    const wxString formats[] = {"US (month,day, year)", "Europe(day,month,year)",
                                "yyyy-mm-dd (INTERMAGNET)"};
    labelled(timeGrid, "Format:",
             new wxChoice(this, kIdTimeFormat, wxDefaultPosition, wxDefaultSize, 3, formats));
    time->Add(timeGrid, 0, wxEXPAND | wxALL, 4);
    time->Add(new wxCheckBox(this, kIdNoTimeStamps, "No time stamps, assign by default"), 0, wxALL,
              4);
    left->Add(time, 0, wxEXPAND | wxBOTTOM, 6);

    auto* lines = new wxStaticBoxSizer(wxVERTICAL, this, "Lines");
    auto* lineGrid = new wxFlexGridSizer(2, 4, 6);
    lineGrid->AddGrowableCol(1);
    labelled(lineGrid, "Line:", newChoice(kIdLine));
    lines->Add(lineGrid, 0, wxEXPAND | wxALL, 4);
    lines->Add(new wxCheckBox(this, kIdSplit, "Split data file into lines by distance"), 0, wxALL,
               4);
    auto* distanceRow = new wxBoxSizer(wxHORIZONTAL);
    distanceRow->Add(new wxStaticText(this, wxID_ANY, "Split distance:"), 0,
                     wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    distanceRow->Add(new wxTextCtrl(this, kIdSplitDistance), 1);
    lines->Add(distanceRow, 0, wxEXPAND | wxALL, 4);
    lines->Add(new wxCheckBox(this, kIdNoLines, "Don't use lines (all data in one line)"), 0, wxALL,
               4);
    left->Add(lines, 0, wxEXPAND);
    columns->Add(left, 1, wxEXPAND | wxRIGHT, 8);

    auto* right = new wxBoxSizer(wxVERTICAL);
    auto* data = new wxStaticBoxSizer(wxVERTICAL, this, "Data channels");
    data->Add(new wxListBox(this, kIdChannels, wxDefaultPosition, wxSize(200, 180)), 1,
              wxEXPAND | wxALL, 4);
    data->Add(new wxButton(this, kIdAdd, "Add data channel..."), 0, wxEXPAND | wxALL, 2);
    data->Add(new wxButton(this, kIdRemove, "Remove data channel..."), 0, wxEXPAND | wxALL, 2);
    data->Add(new wxButton(this, kIdRemoveAll, "Remove all channels"), 0, wxEXPAND | wxALL, 2);
    right->Add(data, 1, wxEXPAND | wxBOTTOM, 6);
    auto* howRow = new wxBoxSizer(wxHORIZONTAL);
    const wxString loads[] = {"Positions & Data", "Positions ONLY", "Data ONLY",
                              "Use as base station"};
    howRow->Add(new wxStaticText(this, wxID_ANY, "How to load:"), 0,
                wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    howRow->Add(new wxChoice(this, kIdHowToLoad, wxDefaultPosition, wxDefaultSize, 4, loads), 1);
    right->Add(howRow, 0, wxEXPAND | wxBOTTOM, 6);
    right->Add(new wxCheckBox(this, kIdUseAdvanced, "Use advanced settings"), 0, wxBOTTOM, 4);
    right->Add(new wxButton(this, kIdAdvanced, "Advanced..."), 0, wxEXPAND);
    columns->Add(right, 1, wxEXPAND);
    top->Add(columns, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);

    // The event is not skipped, so the framework's own transfer does not run and Initialise alone
    // fills the controls.
    Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent&) { Initialise(); });
    // Bound to controls that decide what is enabled. X, Y and Line are left out because
    // UpdateControls does not read them; "Use advanced settings" has its own handler, which
    // reaches UpdateControls through Reread.
    auto refresh = [this](wxCommandEvent&) { UpdateControls(); };
    for (int id : {kIdNoTimeStamps, kIdSplit, kIdNoLines}) Bind(wxEVT_CHECKBOX, refresh, id);
    for (int id : {kIdTime, kIdDate, kIdHowToLoad}) Bind(wxEVT_CHOICE, refresh, id);
    Bind(wxEVT_LISTBOX, refresh, kIdChannels);
    Bind(
        wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnUseAdvanced(); }, kIdUseAdvanced);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnAdvanced(); }, kIdAdvanced);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnAdd(); }, kIdAdd);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnRemove(); }, kIdRemove);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnRemoveAll(); }, kIdRemoveAll);
    // Replaces the framework's OK handling, so a refusal by Accept keeps the dialog open with what
    // the user entered.
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            if (Accept()) FinishDialog(*this, wxID_OK);
        },
        wxID_OK);
}

// The cast is unchecked, so the id must be that of a wxChoice created in the constructor. The same
// holds for the list and check box helpers below, each with its own control type.
wxChoice* CSurferImportDlg::combo(int id) const { return static_cast<wxChoice*>(FindWindow(id)); }

wxListBox* CSurferImportDlg::channelList() const {
    return static_cast<wxListBox*>(FindWindow(kIdChannels));
}

bool CSurferImportDlg::Checked(int id) const {
    return static_cast<wxCheckBox*>(FindWindow(id))->GetValue();
}

void CSurferImportDlg::SetChecked(int id, bool value) {
    static_cast<wxCheckBox*>(FindWindow(id))->SetValue(value);
}

// Returns 1 when the names were read. On failure the earlier columns and file name both stay,
// since they are replaced only after the read succeeded.
int CSurferImportDlg::ReadColumnNames(const std::string& path) {
    SurferColumnRules rules;
    rules.advanced = m_bUseAdvanced != 0;
    rules.comments = m_advanced.comments;
    rules.headerLines = m_advanced.headerLines;
    rules.separator = m_advanced.separator;
    std::vector<std::string> entries;
    if (!ReadSurferColumnNames(path, rules, entries)) return 0;
    m_astrColumns = std::move(entries);
    m_strFileName = path;
    return 1;
}

// Takes over options but no columns or channels: those depend on the file, and FillColumnCombos
// guesses the columns from its names.
void CSurferImportDlg::LoadFrom(const TSurferImportSettings& settings,
                                const ImportSettings& imports) {
    m_bLonLat = settings.bLonLat;
    m_bNoTimeStamps = settings.bNoTimeStamps;
    m_iHowToLoad = settings.iLoadMode;
    // The setting says "use lines" and the check box says "don't", so the value is turned round
    // here and back again in StoreInto: a stored 1 gives a cleared box.
    m_bDontUseLines = settings.bUseLines ? 0 : 1;
    m_bSplitByDistance = settings.bSplitByDistance;
    m_dSplitDistance = settings.dSplitDistance;
    m_bUseAdvanced = imports.m_bSurferAdvanced;
    m_nTimeFormat = imports.m_nSurferTimeFormat;
    m_advanced = SurferAdvancedValuesOf(imports);
}

// Copies the members, not the controls, so it gives the user's answers only after Accept has
// returned true.
void CSurferImportDlg::StoreInto(TSurferImportSettings& settings, ImportSettings& imports) const {
    settings.iXColumn = m_iXColumn;
    settings.iYColumn = m_iYColumn;
    settings.bLonLat = m_bLonLat;
    settings.iTimeColumn = m_iTimeColumn;
    settings.iDateColumn = m_iDateColumn;
    settings.bNoTimeStamps = m_bNoTimeStamps;
    settings.iLoadMode = m_iHowToLoad;
    settings.iLineColumn = m_iLineColumn;
    settings.iMarkColumn = m_iMarkColumn;
    settings.bUseLines = m_bDontUseLines ? 0 : 1;
    settings.bSplitByDistance = m_bSplitByDistance;
    settings.dSplitDistance = m_dSplitDistance;
    settings.astrChannels = m_astrChannels;
    imports.m_bSurferAdvanced = m_bUseAdvanced;
    // With no format selected the member is -1; the remembered format is then kept instead of
    // being overwritten.
    if (m_nTimeFormat >= 0) imports.m_nSurferTimeFormat = m_nTimeFormat;
    StoreSurferAdvancedValues(m_advanced, imports);
}

// The check boxes are set before FillColumnCombos because the guess made there may override three
// of them, and because the UpdateControls call at its end reads them.
void CSurferImportDlg::Initialise() {
    SetFieldText(this, kIdFileName, wxString::FromUTF8(m_strFileName));
    SetChecked(kIdLonLat, m_bLonLat != 0);
    SetChecked(kIdNoTimeStamps, m_bNoTimeStamps != 0);
    SetChecked(kIdNoLines, m_bDontUseLines != 0);
    SetChecked(kIdSplit, m_bSplitByDistance != 0);
    SetChecked(kIdUseAdvanced, m_bUseAdvanced != 0);
    SetFieldText(this, kIdSplitDistance, NumberText(m_dSplitDistance));
    // A format outside 0 to 2 shows as no choice, while a load mode outside 0 to 3 falls back to
    // "Positions & Data": the format may stay unset, the mode may not.
    combo(kIdTimeFormat)
        ->SetSelection(m_nTimeFormat >= 0 && m_nTimeFormat <= 2 ? m_nTimeFormat : wxNOT_FOUND);
    combo(kIdHowToLoad)->SetSelection(m_iHowToLoad >= 0 && m_iHowToLoad <= 3 ? m_iHowToLoad : 0);
    channelList()->Clear();
    FillColumnCombos();
    // A preset outside the column list adds nothing. UpdateControls runs a second time because
    // FillColumnCombos judged the OK button while the channel list was still empty.
    if (m_nPresetEntry >= 0 && static_cast<std::size_t>(m_nPresetEntry) < m_astrColumns.size()) {
        channelList()->Append(
            wxString::FromUTF8(m_astrColumns[static_cast<std::size_t>(m_nPresetEntry)]));
        UpdateControls();
    }
    FocusFirstControl(*this);
}

void CSurferImportDlg::FillColumnCombos() {
    wxArrayString items;
    for (const std::string& entry : m_astrColumns) items.Add(wxString::FromUTF8(entry));
    // All five choices get the same complete list, so a selected position in each is directly an
    // index into m_astrColumns.
    for (int id : {kIdX, kIdY, kIdDate, kIdTime, kIdLine}) {
        combo(id)->Set(items);
        combo(id)->SetSelection(wxNOT_FOUND);
    }
    const SurferColumnGuess guess = GuessSurferColumns(m_astrColumns);
    const int count = static_cast<int>(m_astrColumns.size());
    // A guess outside the list becomes no selection: with four columns, 0 to 3 are accepted, and
    // -1 or 4 clears the choice.
    auto select = [&](int id, int entry) {
        combo(id)->SetSelection(entry >= 0 && entry < count ? entry : wxNOT_FOUND);
    };
    select(kIdX, guess.xEntry);
    select(kIdY, guess.yEntry);
    select(kIdTime, guess.timeEntry);
    select(kIdDate, guess.dateEntry);
    select(kIdLine, guess.lineEntry);
    // The first two guesses work one way only: a line column can clear "Don't use lines" and
    // recognised coordinates can tick the longitude box, but a negative guess leaves the
    // remembered setting. The time stamp box follows the guess both ways.
    if (guess.useLines) SetChecked(kIdNoLines, false);
    if (guess.lonLat) SetChecked(kIdLonLat, true);
    SetChecked(kIdNoTimeStamps, guess.noTimeStamps);
    UpdateControls();
}

// Works out every enabled state afresh from the controls, so it can be called after any change and
// in any number. The load mode sets the broad groups first, and the line controls are narrowed at
// the end.
void CSurferImportDlg::UpdateControls() {
    auto enable = [this](int id, bool on) { FindWindow(id)->Enable(on); };
    const bool stamps = !Checked(kIdNoTimeStamps);
    const int how = SelectionOrNone(combo(kIdHowToLoad));
    const bool positions = how == kPositionsAndData || how == kPositionsOnly;
    const bool base = how == kBaseStation;
    for (int id : {kIdDate, kIdTime, kIdTimeFormat}) enable(id, stamps);
    // X and Y matter only when positions are loaded, which is modes 0 and 1.
    for (int id : {kIdX, kIdY, kIdLonLat}) enable(id, positions);
    for (int id : {kIdLine, kIdSplit, kIdSplitDistance, kIdNoLines}) enable(id, !base);
    enable(kIdAdvanced, Checked(kIdUseAdvanced));

    // OK needs at least one data channel, except for positions only, and a Time column unless "No
    // time stamps" is ticked. Two channels in mode 0 with that box clear and no Time column still
    // leave OK disabled.
    bool ok = true;
    if (how == kPositionsOnly) {
        for (int id : {kIdChannels, kIdAdd, kIdRemove, kIdRemoveAll}) enable(id, false);
    } else {
        const bool any = channelList()->GetCount() > 0;
        enable(kIdChannels, true);
        enable(kIdAdd, true);
        enable(kIdRemoveAll, any);
        // Remove acts on the selected channel, which is why a click in the list also triggers this
        // method.
        enable(kIdRemove, channelList()->GetSelection() != wxNOT_FOUND);
        ok = any;
    }
    // A time of day without a date column is read on the day the file was written.
    if (stamps && combo(kIdTime)->GetSelection() == wxNOT_FOUND) ok = false;
    enable(wxID_OK, ok);

    // Has to follow the general switch above, which enabled all the line controls. "Don't use
    // lines" outranks the others and disables even the split box; otherwise splitting enables the
    // distance and disables the line column, and without splitting it is the other way round.
    if (!base) {
        if (Checked(kIdNoLines)) {
            for (int id : {kIdLine, kIdSplit, kIdSplitDistance}) enable(id, false);
        } else {
            enable(kIdSplitDistance, Checked(kIdSplit));
            enable(kIdLine, !Checked(kIdSplit));
        }
    }
}

// While time stamps are in use, the Date and Time columns are refused as data. With Date at 0 and
// Time at 1, choosing 0, 1 and 3 shows two messages and adds only column 3. With "No time stamps"
// ticked, all three are added. An unset Date or Time is -1 and matches nothing, since negative
// indices are skipped first.
void CSurferImportDlg::AddChannels(const std::vector<int>& chosen) {
    const bool stamps = !Checked(kIdNoTimeStamps);
    const int date = combo(kIdDate)->GetSelection();
    const int time = combo(kIdTime)->GetSelection();
    for (int index : chosen) {
        if (index < 0 || index >= static_cast<int>(m_astrColumns.size())) continue;
        if (stamps && index == date) {
            ShowMessage("You can not select date as a data channel. Skipped.", MsgIcon::Stop);
            continue;
        }
        if (stamps && index == time) {
            ShowMessage("You can not select time as a data channel. Skipped", MsgIcon::Stop);
            continue;
        }
        channelList()->Append(wxString::FromUTF8(m_astrColumns[index]));
    }
    // The first channel added can enable OK and "Remove all channels".
    UpdateControls();
}

// Makes all its checks before the first write to a member, so a refusal leaves the members as they
// were.
bool CSurferImportDlg::Accept() {
    const int how = SelectionOrNone(combo(kIdHowToLoad));
    // UpdateControls lets this combination be set, so it is caught here: default times are
    // accepted only with "Positions & Data".
    if (Checked(kIdNoTimeStamps) && how != kPositionsAndData) {
        ShowMessage(std::string(kAutomaticTimeRefused) + kWhatToChoose, MsgIcon::Information);
        return false;
    }
    double distance = 0.0;
    // The distance is read whether or not splitting is ticked, so the stored value is in range
    // even if it is not used now.
    if (!ReadRangedDouble(static_cast<wxTextCtrl*>(FindWindow(kIdSplitDistance)), 0.0,
                          kMaxSplitDistance, distance))
        return false;
    const int line = SelectionOrNone(combo(kIdLine));
    const bool dontUseLines = Checked(kIdNoLines);
    const bool split = Checked(kIdSplit);
    // A base station has its line controls disabled, so the user could not answer this.
    if (how != kBaseStation && !dontUseLines && line < 0 && !split) {
        ShowMessage(kNoLineRefused, MsgIcon::Information);
        return false;
    }
    m_iXColumn = SelectionOrNone(combo(kIdX));
    m_iYColumn = SelectionOrNone(combo(kIdY));
    m_iTimeColumn = SelectionOrNone(combo(kIdTime));
    m_iDateColumn = SelectionOrNone(combo(kIdDate));
    m_iLineColumn = line;
    m_bLonLat = Checked(kIdLonLat) ? 1 : 0;
    m_bNoTimeStamps = Checked(kIdNoTimeStamps) ? 1 : 0;
    m_bDontUseLines = dontUseLines ? 1 : 0;
    m_bSplitByDistance = split ? 1 : 0;
    m_dSplitDistance = distance;
    // The load mode is the one choice here where no selection is turned into 0; the column choices
    // and the time format keep -1.
    m_iHowToLoad = how < 0 ? 0 : how;
    m_nTimeFormat = SelectionOrNone(combo(kIdTimeFormat));
    m_bUseAdvanced = Checked(kIdUseAdvanced) ? 1 : 0;
    // Data channels are handed on by name, as shown in the list, while X, Y, time, date and line
    // go as column indices.
    m_astrChannels.clear();
    for (unsigned i = 0; i < channelList()->GetCount(); ++i)
        m_astrChannels.emplace_back(channelList()->GetString(i).utf8_str());
    return true;
}

// Other reading rules can split the file into different columns, so old selections and channels
// could point at the wrong ones; all are dropped and the columns guessed again.
void CSurferImportDlg::Reread() {
    for (int id : {kIdX, kIdY, kIdDate, kIdTime, kIdLine}) combo(id)->Clear();
    channelList()->Clear();
    // Cleared before the read because a failed ReadColumnNames leaves the list alone. The choices
    // then end up empty instead of showing columns read under the old rules.
    m_astrColumns.clear();
    ReadColumnNames(m_strFileName);
    FillColumnCombos();
}

void CSurferImportDlg::OnUseAdvanced() {
    // The member must change before Reread, since ReadColumnNames takes the rule from it and not
    // from the check box.
    m_bUseAdvanced = Checked(kIdUseAdvanced) ? 1 : 0;
    Reread();
}

void CSurferImportDlg::OnAdvanced() {
    CSurferAdvDlg advanced(this);
    advanced.m_strPath = m_strFileName;
    // The dialog edits a copy, so a cancel keeps both the settings and the columns already chosen.
    advanced.m_values = m_advanced;
    if (advanced.ShowModal() != wxID_OK) return;
    const int separator = m_advanced.separator;
    m_advanced = advanced.m_values;
    // A blank separator choice comes back as -1 and must not reach the column rules, so the former
    // one is restored: with 1 before and -1 returned, 1 stays.
    if (m_advanced.separator < 0) m_advanced.separator = separator;
    Reread();
}

void CSurferImportDlg::OnAdd() {
    // The channel dialog keeps a reference to m_astrColumns, which therefore must not change while
    // it is open. Its indices count in that same vector, as AddChannels expects.
    CSurferChannelDlg channels(this, m_astrColumns);
    if (channels.ShowModal() != wxID_OK) return;
    AddChannels(channels.m_anSelected);
}

void CSurferImportDlg::OnRemove() {
    const int selection = channelList()->GetSelection();
    if (selection != wxNOT_FOUND) channelList()->Delete(static_cast<unsigned>(selection));
    // Removing the last channel disables OK again unless only positions are loaded.
    UpdateControls();
}

void CSurferImportDlg::OnRemoveAll() {
    channelList()->Clear();
    UpdateControls();
}

}  // namespace tarvex
