/*
 * Leads the user through five chained pages that fill one DestripeSetup and then runs a destriping
 * job on it. OnPageChanging calls the Leave method of the page being left, which reads and checks
 * its controls and may veto the change; OnPageChanged fills the page just reached. A second copy
 * of the setup, m_stored, feeds the destriping page and takes the scan's proposals. The job runs
 * on the interface thread: RunPageProgress handles events between its steps, so Stop, Cancel and
 * page changes can arrive in the middle of StartRun, and m_running guards against them.
 */
#include "processing/ui/destripe_wizard.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/evtloop.h>
#include <wx/filedlg.h>
#include <wx/gauge.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/time.h>

#include "gui/dialog_helpers.h"
#include "model/ui/export_progress_dlg.h"
#include "platform/message_box.h"
#include "platform/progress.h"
#include "processing/destripe/destripe_job.h"
#include "processing/destripe/destripe_scan.h"

namespace tarvex {

namespace {

constexpr const char* kSurferFilter = "Surfer data files (*.dat)|*.dat|All Files (*.*)|*.*";

// What the destriping can work with. A cell of size 0 makes no grid, so the interval must
// be above 0; a dynamic range of 0 or below would make the smoothing divide by zero.
constexpr FieldRange kCellSizeRange{0, 100000, true};
// Used twice: as the window name of the distance field and as the name given to the number check.
constexpr const char* kSplitDistanceName = "Use distance interval to split the lines";
// A line ends where two readings lie farther apart than this; 0 would split at every reading.
constexpr FieldRange kSplitDistanceRange{0, 1e12, true};
constexpr FieldRange kAzimuthRange{0, 360};
constexpr FieldRange kStepRange{0, 10000};
constexpr FieldRange kDynamicRangeRange{0.01, 10000};
// The upper end is the largest 32-bit int, which is what makes the cast in ReadCountField fit.
constexpr FieldRange kCountRange{0, 2147483647};

wxString Text(const std::string& s) { return wxString::FromUTF8(s); }

wxTextCtrl* AddField(wxWindow* page, wxFlexGridSizer* grid, const char* label,
                     const wxString& value) {
    grid->Add(new wxStaticText(page, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
    auto* field = new wxTextCtrl(page, wxID_ANY, value);
    grid->Add(field, 1, wxEXPAND);
    return field;
}

// The margin is added through an outer sizer, which the page owns once it is set, together with
// the content inside it.
void PlaceOnPage(wxWizardPageSimple* page, wxSizer* content) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(content, 1, wxALL | wxEXPAND, 8);
    page->SetSizer(top);
}

// A count must be whole and fit an int: a fraction would be cut silently and a huge
// number would not convert at all.
bool ReadCountField(wxTextCtrl* field, const char* name, int& value) {
    double number = 0;
    if (!ReadRangedNumberField(field, name, kCountRange, number)) return false;
    // 12 equals its own floor and passes, while 12.5 has the floor 12 and is refused. On either
    // refusal `value` keeps what the caller had in it.
    if (number != std::floor(number)) {
        ShowMessage(std::string("\"") + name + "\" must be a whole number.", MsgIcon::Warning);
        field->SetFocus();
        field->SelectAll();
        return false;
    }
    value = static_cast<int>(number);
    return true;
}

// The destriping page's values: extent, cell size, azimuth and the iteration settings.
void TakeDestripePageValues(const DestripeSetup& from, DestripeSetup& to) {
    // Columns, split rule, line count and smoothing are left out on purpose: reloading the
    // destriping page must not undo what was chosen on the others.
    to.xmin = from.xmin;
    to.xmax = from.xmax;
    to.ymin = from.ymin;
    to.ymax = from.ymax;
    to.cellSize = from.cellSize;
    to.azimuth = from.azimuth;
    to.iterations = from.iterations;
    to.step = from.step;
    to.maxChange = from.maxChange;
}

// The format must take exactly one double. Text beyond 63 characters is cut off by snprintf, so
// the buffer cannot overrun.
wxString FormatNumber(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return wxString::FromUTF8(text);
}

}  // namespace

// The run page's bar, status and Stop button as the job's progress. Between points it
// lets the interface breathe (at most every 50 ms, so a large file is not slowed down by
// event handling) and reports a Stop press once.
class RunPageProgress final : public IProgress {
public:
    explicit RunPageProgress(CDestripeDlg& wizard) : m_wizard(wizard) {}
    void SetTitle(const std::string&) override {}
    // Ranges and step sizes are ignored: positions are taken as 0 to 100, the range the gauge is
    // created with.
    int SetRange(int, int) override { return 1; }
    int SetStep(int) override { return 0; }
    // Out-of-range positions are clamped, and the position before the call is returned. With the
    // gauge at 95, OffsetPos(10) asks for 105, shows 100 and returns 95.
    int SetPos(int pos) override {
        const int previous = m_wizard.m_gauge->GetValue();
        m_wizard.m_gauge->SetValue(std::max(0, std::min(100, pos)));
        return previous;
    }
    int OffsetPos(int delta) override { return SetPos(m_wizard.m_gauge->GetValue() + delta); }
    int StepIt() override { return OffsetPos(1); }
    // A new status skips the 50 ms wait, so the label can be repainted even if events were handled
    // just before.
    void SetStatus(const std::string& text) override {
        m_wizard.m_status->SetLabel(Text(text));
        Breathe(true);
    }
    void SetInfoText1(const std::string&) override {}
    void SetInfoText2(const std::string&) override {}
    void SetByteCountText(const std::string&) override {}
    // Events have to be handled before the flag is read, because the Stop and Cancel handlers that
    // set it run inside Breathe. Clearing it here makes one press count for one answer.
    bool CheckCancel() override {
        Breathe(false);
        if (!m_wizard.m_stopPressed) return false;
        m_wizard.m_stopPressed = false;
        return true;
    }

private:
    // With the last yield at 1000 ms, a call at 1040 returns at once and one at 1050 handles
    // events. m_lastYield starts at 0, so the first call gets through. Only interface and user
    // input events are let in, but their handlers may call back into the wizard while the job is
    // still on the stack.
    void Breathe(bool now) {
        const wxLongLong t = wxGetLocalTimeMillis();
        if (!now && t - m_lastYield < 50) return;
        m_lastYield = t;
        if (wxEventLoopBase* loop = wxEventLoopBase::GetActive())
            loop->YieldFor(wxEVT_CATEGORY_UI | wxEVT_CATEGORY_USER_INPUT);
    }
    CDestripeDlg& m_wizard;
    wxLongLong m_lastYield = 0;
};

// Both copies start out equal. They part when a page is left with new values, and the destriping
// page's values are brought together again by ShowDestripe.
CDestripeDlg::CDestripeDlg(wxWindow* parent, const DestripeSetup& setup)
    : wxWizard(parent, wxID_ANY, "Destripe magnetic data"), m_setup(setup), m_stored(setup) {
    BuildFilesPage();
    BuildFileParamsPage();
    BuildDestripePage();
    BuildSmoothPage();
    BuildRunPage();
    wxWizardPageSimple::Chain(m_files, m_fileParams);
    wxWizardPageSimple::Chain(m_fileParams, m_destripe);
    wxWizardPageSimple::Chain(m_destripe, m_smooth);
    wxWizardPageSimple::Chain(m_smooth, m_run);
    // The wizard sizes its page area by following the chain from the page added here, so the first
    // one is enough to make room for all five.
    GetPageAreaSizer()->Add(m_files);
    Bind(wxEVT_WIZARD_PAGE_CHANGING, &CDestripeDlg::OnPageChanging, this);
    Bind(wxEVT_WIZARD_PAGE_CHANGED, &CDestripeDlg::OnPageChanged, this);
    Bind(wxEVT_WIZARD_CANCEL, &CDestripeDlg::OnCancel, this);
}

bool CDestripeDlg::Run() { return RunWizard(m_files); }

void CDestripeDlg::BuildFilesPage() {
    m_files = new wxWizardPageSimple(this);
    auto* grid = new wxFlexGridSizer(3, wxSize(6, 6));
    grid->AddGrowableCol(1);
    auto addFile = [&](const char* label, const std::string& value, bool open, wxTextCtrl** field) {
        *field = AddField(m_files, grid, label, Text(value));
        (*field)->SetMinSize(wxSize(280, -1));
        auto* browse = new wxButton(m_files, wxID_ANY, "Browse...");
        grid->Add(browse);
        // The handler runs long after this function has returned, so it captures the control's
        // pointer by value and not the lambda's parameter. A cancelled file dialog leaves the
        // field as it was.
        wxTextCtrl* target = *field;
        browse->Bind(wxEVT_BUTTON, [this, target, open](wxCommandEvent&) {
            wxFileDialog dialog(
                this, open ? "Open" : "Save As", wxEmptyString, target->GetValue(), kSurferFilter,
                open ? wxFD_OPEN | wxFD_FILE_MUST_EXIST : wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
            if (dialog.ShowModal() == wxID_OK) target->SetValue(dialog.GetPath());
        });
    };
    addFile("Input file:", m_setup.inputFile, true, &m_input);
    addFile("Output file:", m_setup.outputFile, false, &m_output);
    addFile("Statistics file:", m_setup.statsFile, false, &m_stats);
    m_writeStats = new wxCheckBox(m_files, wxID_ANY, "Output statistics file.");
    m_writeStats->SetValue(m_setup.writeStats);
    // Sets the state for the opening value; the handler below only follows later clicks.
    m_stats->Enable(m_setup.writeStats);
    m_writeStats->Bind(wxEVT_CHECKBOX,
                       [this](wxCommandEvent&) { m_stats->Enable(m_writeStats->GetValue()); });
    auto* box = new wxBoxSizer(wxVERTICAL);
    box->Add(grid, 0, wxEXPAND);
    box->Add(m_writeStats, 0, wxTOP, 8);
    PlaceOnPage(m_files, box);
}

void CDestripeDlg::BuildFileParamsPage() {
    m_fileParams = new wxWizardPageSimple(this);
    auto* grid = new wxFlexGridSizer(2, wxSize(6, 6));
    auto addCombo = [&](const char* label) {
        grid->Add(new wxStaticText(m_fileParams, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
        auto* combo = new wxChoice(m_fileParams, wxID_ANY, wxDefaultPosition, wxSize(200, -1));
        grid->Add(combo, 1, wxEXPAND);
        return combo;
    };
    // The lists start empty, since the columns depend on the input file. ShowFileParams fills them
    // when the page is reached.
    m_xCombo = addCombo("X column:");
    m_yCombo = addCombo("Y column:");
    m_fieldCombo = addCombo("Field column:");
    m_lineCombo = addCombo("Line column:");
    m_byDistance =
        new wxCheckBox(m_fileParams, wxID_ANY, "Use distance interval to split the lines:");
    grid->Add(m_byDistance, 0, wxALIGN_CENTER_VERTICAL);
    // Named: the check box before it is no label a refusal could find.
    m_separation =
        new wxTextCtrl(m_fileParams, wxID_ANY, NumberText(m_setup.separation), wxDefaultPosition,
                       wxDefaultSize, 0, wxDefaultValidator, kSplitDistanceName);
    grid->Add(m_separation, 1, wxEXPAND);
    // The lines are split either by distance or by the line column, so exactly one of the two
    // controls is enabled.
    m_byDistance->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
        m_separation->Enable(m_byDistance->GetValue());
        m_lineCombo->Enable(!m_byDistance->GetValue());
    });
    auto* box = new wxBoxSizer(wxVERTICAL);
    box->Add(NameCopies(m_fileParams), 0, wxEXPAND | wxBOTTOM, 8);
    box->Add(grid, 0, wxEXPAND);
    PlaceOnPage(m_fileParams, box);
}

// Called once for each page that repeats the names. The labels start empty and are collected in
// the two vectors, so that ShowNameCopies can update them on both pages together.
wxSizer* CDestripeDlg::NameCopies(wxWindow* page) {
    auto* grid = new wxFlexGridSizer(2, wxSize(6, 4));
    auto addCopy = [&](const char* label, std::vector<wxStaticText*>& copies) {
        grid->Add(new wxStaticText(page, wxID_ANY, label));
        copies.push_back(new wxStaticText(page, wxID_ANY, ""));
        grid->Add(copies.back());
    };
    addCopy("Data File:", m_dataFileCopies);
    addCopy("Output File:", m_outputFileCopies);
    return grid;
}

void CDestripeDlg::ShowNameCopies() {
    // SetLabelText shows an "&" in a file name as it is, where SetLabel would take it as the mark
    // of a shortcut key.
    for (wxStaticText* copy : m_dataFileCopies) copy->SetLabelText(m_input->GetValue());
    for (wxStaticText* copy : m_outputFileCopies) copy->SetLabelText(m_output->GetValue());
}

void CDestripeDlg::BuildDestripePage() {
    m_destripe = new wxWizardPageSimple(this);
    auto* grid = new wxFlexGridSizer(4, wxSize(6, 6));
    // The fields are created empty because the scan of the file may still replace their values;
    // ShowDestripe writes them on arrival.
    m_xmin = AddField(m_destripe, grid, "X min:", "");
    m_xmax = AddField(m_destripe, grid, "X max:", "");
    m_ymin = AddField(m_destripe, grid, "Y min:", "");
    m_ymax = AddField(m_destripe, grid, "Y max:", "");
    m_cellSize = AddField(m_destripe, grid, "Interval:", "");
    m_azimuth = AddField(m_destripe, grid, "Azimuth:", "");
    m_iterations = AddField(m_destripe, grid, "Iterations:", "");
    m_step = AddField(m_destripe, grid, "Iteration step, nT:", "");
    m_maxChange = AddField(m_destripe, grid, "Maximum change, nT:", "");
    // Nine labelled fields fill 18 cells of a grid four wide, which leaves the fifth row half
    // empty. The two spacers end that row, so the counts start on a new one.
    grid->AddSpacer(0);
    grid->AddSpacer(0);
    grid->Add(new wxStaticText(m_destripe, wxID_ANY, "X cells:"));
    m_xCells = new wxStaticText(m_destripe, wxID_ANY, "0");
    grid->Add(m_xCells);
    grid->Add(new wxStaticText(m_destripe, wxID_ANY, "Y cells:"));
    m_yCells = new wxStaticText(m_destripe, wxID_ANY, "0");
    grid->Add(m_yCells);
    grid->Add(new wxStaticText(m_destripe, wxID_ANY, "Lines found:"));
    m_linesFound = new wxStaticText(m_destripe, wxID_ANY, "0");
    grid->Add(m_linesFound);
    auto* restore = new wxButton(m_destripe, wxID_ANY, "Restore default...");
    // Restoring is the same as arriving at the page again: typed values are dropped and those in
    // m_stored come back, including the proposals of the latest scan that made any.
    restore->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ShowDestripe(); });
    for (wxTextCtrl* field : {m_xmin, m_xmax, m_ymin, m_ymax, m_cellSize})
        field->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { UpdateCellCounts(); });
    auto* box = new wxBoxSizer(wxVERTICAL);
    box->Add(NameCopies(m_destripe), 0, wxEXPAND | wxBOTTOM, 8);
    box->Add(grid, 0, wxEXPAND);
    box->Add(restore, 0, wxTOP, 8);
    PlaceOnPage(m_destripe, box);
}

void CDestripeDlg::BuildSmoothPage() {
    m_smooth = new wxWizardPageSimple(this);
    m_smoothCheck =
        new wxCheckBox(m_smooth, wxID_ANY, "Use low-pass filter to smooth data along the line");
    m_smoothCheck->SetValue(m_setup.smooth);
    // Whether this field is enabled at first is settled by OnPageChanged on arrival; the handler
    // below follows the check box from then on.
    m_dynamicRange = new wxTextCtrl(m_smooth, wxID_ANY, NumberText(m_setup.dynamicRange));
    m_smoothCheck->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
        m_dynamicRange->Enable(m_smoothCheck->GetValue());
    });
    auto* box = new wxBoxSizer(wxVERTICAL);
    box->Add(m_smoothCheck);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(m_smooth, wxID_ANY, "Dynamic range for smoothing, nT"), 0,
             wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    row->Add(m_dynamicRange);
    box->Add(row, 0, wxTOP, 8);
    PlaceOnPage(m_smooth, box);
}

void CDestripeDlg::BuildRunPage() {
    m_run = new wxWizardPageSimple(this);
    m_gauge = new wxGauge(m_run, wxID_ANY, 100);
    auto* grid = new wxFlexGridSizer(2, wxSize(6, 6));
    auto addFigure = [&](const char* label) {
        grid->Add(new wxStaticText(m_run, wxID_ANY, label));
        // The label is empty when the page is laid out, so a fixed width keeps room for the
        // figures that come during a run.
        auto* figure = new wxStaticText(m_run, wxID_ANY, "", wxDefaultPosition, wxSize(120, -1));
        grid->Add(figure);
        return figure;
    };
    m_maxCorrection = addFigure("Maximum correction, nT:");
    m_maxDisbalance = addFigure("Maximum disbalance, % :");
    m_avgDisbalance = addFigure("Average disbalance, % :");
    m_status = new wxStaticText(m_run, wxID_ANY, "Reading data file...", wxDefaultPosition,
                                wxSize(360, -1));
    m_runButton = new wxButton(m_run, wxID_ANY, "Run destriping");
    m_stopButton = new wxButton(m_run, wxID_ANY, "Stop");
    m_runButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { StartRun(); });
    // The press is only noted here. The job learns of it at its next CheckCancel.
    m_stopButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_stopPressed = true; });
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(m_runButton, 0, wxRIGHT, 6);
    buttons->Add(m_stopButton);
    auto* box = new wxBoxSizer(wxVERTICAL);
    box->Add(m_gauge, 0, wxEXPAND);
    box->Add(grid, 0, wxTOP, 8);
    box->Add(m_status, 0, wxTOP | wxEXPAND, 8);
    box->Add(buttons, 0, wxTOP, 8);
    PlaceOnPage(m_run, box);
}

void CDestripeDlg::EnableWizardButtons(bool enable) {
    // Cancel is not in the list: it stays usable during a run, where OnCancel turns it into a
    // request to stop.
    for (int id : {wxID_BACKWARD, wxID_FORWARD})
        if (wxWindow* button = FindWindow(id)) button->Enable(enable);
}

// Returns only when the job has ended. Until then the handlers of this window can run from inside
// job.Run(), which is why the state is set before the job starts and m_running is cleared last.
void CDestripeDlg::StartRun() {
    if (m_running) return;  // one run at a time: Run, Back and Finish all land here
    m_running = true;
    // A press left over from an earlier run would otherwise stop this one at its first check.
    m_stopPressed = false;
    EnableWizardButtons(false);
    m_runButton->Enable(false);
    // The run started by Finish offers no Stop button; Cancel can still stop it.
    m_stopButton->Enable(!m_finishing);
    m_gauge->SetValue(0);
    // Declared before the job, which uses it, so that it is destroyed after the job.
    RunPageProgress progress(*this);
    DestripeJob job(m_setup, progress);
    job.onFigures = [this](const DestripeFigures& f) {
        m_maxCorrection->SetLabel(Text(MaxCorrectionText(f)));
        m_maxDisbalance->SetLabel(Text(DisbalanceText(f.maxDisbalance, f.maxDisbalanceWas)));
        m_avgDisbalance->SetLabel(Text(DisbalanceText(f.avgDisbalance, f.avgDisbalanceWas)));
    };
    const DestripeJob::Outcome outcome = job.Run();
    // A run with another outcome is not counted, so Finish will still start one if no run was
    // completed since the page was reached.
    if (outcome == DestripeJob::Outcome::Completed) ++m_completedRuns;
    m_stopButton->Enable(false);
    m_runButton->Enable(true);
    EnableWizardButtons(true);
    m_running = false;
}

// The names are stored first because both checks work on the setup and not on the controls. A
// clash comes back as the message to show, and empty text means there is none. Reading the header
// comes last, and its result decides whether the page may be left.
bool CDestripeDlg::LeaveFiles() {
    m_setup.inputFile = FieldText(m_input->GetValue());
    m_setup.outputFile = FieldText(m_output->GetValue());
    m_setup.statsFile = FieldText(m_stats->GetValue());
    m_setup.writeStats = m_writeStats->GetValue();
    if (const std::string clash = DestripeFileClash(m_setup); !clash.empty()) {
        ShowMessage(clash, MsgIcon::Stop);
        return false;
    }
    return ReadDestripeHeader(m_setup);
}

void CDestripeDlg::ShowFileParams() {
    wxArrayString entries;
    for (const std::string& e : m_setup.columnEntries) entries.Add(Text(e));
    // The line column is looked up on the first visit only, so going back and returning does not
    // override what the user chose. If no entry is found, the stored column and split rule stay.
    if (!m_fileParamsVisited) {
        m_fileParamsVisited = true;
        if (const int line = FindLineColumnEntry(m_setup.columnEntries); line >= 0) {
            m_setup.lineColumn = line;
            m_setup.splitByDistance = false;
        }
    }
    auto fill = [&](wxChoice* combo, int selection) {
        // Refilling the list clears its selection. A stored column 5 with a file of four entries
        // is out of range, so nothing is selected and GetSelection gives -1 until the user picks
        // an entry.
        combo->Set(entries);
        if (selection >= 0 && selection < static_cast<int>(entries.size()))
            combo->SetSelection(selection);
    };
    fill(m_xCombo, m_setup.xColumn);
    fill(m_yCombo, m_setup.yColumn);
    fill(m_fieldCombo, m_setup.fieldColumn);
    fill(m_lineCombo, m_setup.lineColumn);
    m_byDistance->SetValue(m_setup.splitByDistance);
    m_separation->SetValue(NumberText(m_setup.separation));
    m_separation->Enable(m_setup.splitByDistance);
    m_lineCombo->Enable(!m_setup.splitByDistance);
}

bool CDestripeDlg::LeaveFileParams() {
    // The page's choices are taken only with a split distance that reads.
    const bool byDistance = m_byDistance->GetValue();
    // Starts from the present value, which is what stays when the box is off and the field is not
    // read at all.
    double separation = m_setup.separation;
    if (byDistance &&
        !ReadRangedNumberField(m_separation, kSplitDistanceName, kSplitDistanceRange, separation))
        return false;
    m_setup.xColumn = m_xCombo->GetSelection();
    m_setup.yColumn = m_yCombo->GetSelection();
    m_setup.fieldColumn = m_fieldCombo->GetSelection();
    m_setup.lineColumn = m_lineCombo->GetSelection();
    m_setup.splitByDistance = byDistance;
    m_setup.separation = separation;
    CExportProgressDlg progress(0, CExportProgressDlg::kTemplateGeneral);
    progress.Create(this);
    DestripeProposal proposal;
    // The result and proposal.made are separate answers: the first decides whether the page is
    // left, the second whether there are values to take, even if the page is refused.
    const bool accepted = ScanDestripeFile(m_setup, progress, proposal);
    progress.Destroy();
    // The proposals are the page's values from now on, also when the wizard is cancelled.
    if (proposal.made) {
        // Both copies need the proposals. With m_setup alone, ShowDestripe would overwrite them
        // from m_stored on the next page; with m_stored alone, they would be lost to the caller
        // when the wizard is cancelled before that page.
        TakeDestripeProposal(proposal, m_stored);
        TakeDestripeProposal(proposal, m_setup);
    }
    return accepted;
}

void CDestripeDlg::ShowDestripe() {
    // What the page shows is what the wizard holds until Next reads the fields back.
    TakeDestripePageValues(m_stored, m_setup);
    // ChangeValue sends no text event, unlike SetValue, so the counts are not worked out on
    // half-filled fields; the single call at the end does it once.
    m_xmin->ChangeValue(NumberText(m_stored.xmin));
    m_xmax->ChangeValue(NumberText(m_stored.xmax));
    m_ymin->ChangeValue(NumberText(m_stored.ymin));
    m_ymax->ChangeValue(NumberText(m_stored.ymax));
    m_cellSize->ChangeValue(NumberText(m_stored.cellSize));
    m_azimuth->ChangeValue(NumberText(m_stored.azimuth));
    m_iterations->ChangeValue(wxString::Format("%d", m_stored.iterations));
    m_step->ChangeValue(NumberText(m_stored.step));
    m_maxChange->ChangeValue(NumberText(m_stored.maxChange));
    // Taken from m_setup because the line count is not among the values copied from m_stored.
    m_linesFound->SetLabel(wxString::Format("%d", m_setup.linesFound));
    UpdateCellCounts();
}

void CDestripeDlg::UpdateCellCounts() {
    // Counts only of what Next would take; while a field is half typed the counts are blank
    // rather than "nan" or "inf".
    double xmin = 0, xmax = 0, ymin = 0, ymax = 0, cell = 0;
    // The interval is held to the same limits as in LeaveDestripe, with 0 itself shut out.
    const bool read = ParseDialogNumber(m_xmin->GetValue(), xmin) &&
                      ParseDialogNumber(m_xmax->GetValue(), xmax) &&
                      ParseDialogNumber(m_ymin->GetValue(), ymin) &&
                      ParseDialogNumber(m_ymax->GetValue(), ymax) &&
                      ParseDialogNumber(m_cellSize->GetValue(), cell) &&
                      cell > kCellSizeRange.low && cell <= kCellSizeRange.high;
    // From 0 to 100 with an interval of 30 this gives 100 / 30 + 1 = 4.33, cut to 4 cells. The
    // division also runs when a field did not parse and the interval is still 0; the inf or nan
    // that follows is thrown away by the next check.
    const double xCells = std::trunc((xmax - xmin) / cell + 1),
                 yCells = std::trunc((ymax - ymin) / cell + 1);
    // One bad field blanks both counts, even if it belongs to the other axis.
    const bool counted = read && std::isfinite(xCells) && std::isfinite(yCells);
    m_xCells->SetLabel(counted ? FormatNumber("%.0f", xCells) : wxString());
    m_yCells->SetLabel(counted ? FormatNumber("%.0f", yCells) : wxString());
}

bool CDestripeDlg::LeaveDestripe() {
    // Read into a copy: a refused field leaves the wizard's values as they were.
    DestripeSetup read = m_setup;
    // The chain stops at the first refused field, so the user is told of one at a time and the
    // later ones are not read.
    const bool ok = ReadNumberField(m_xmin, "X min", read.xmin) &&
                    ReadNumberField(m_xmax, "X max", read.xmax) &&
                    ReadNumberField(m_ymin, "Y min", read.ymin) &&
                    ReadNumberField(m_ymax, "Y max", read.ymax) &&
                    ReadRangedNumberField(m_cellSize, "Interval", kCellSizeRange, read.cellSize) &&
                    ReadRangedNumberField(m_azimuth, "Azimuth", kAzimuthRange, read.azimuth) &&
                    ReadCountField(m_iterations, "Iterations", read.iterations) &&
                    ReadRangedNumberField(m_step, "Iteration step, nT", kStepRange, read.step) &&
                    ReadNumberField(m_maxChange, "Maximum change, nT", read.maxChange);
    if (ok) m_setup = read;
    return ok;
}

// With the box off the range field is not checked, so odd text in it cannot block Next, and the
// earlier range is kept. Both values are assigned only after the reading has succeeded.
bool CDestripeDlg::LeaveSmooth() {
    const bool smooth = m_smoothCheck->GetValue();
    double range = m_setup.dynamicRange;
    if (smooth && !ReadRangedNumberField(m_dynamicRange, "Dynamic range for smoothing, nT",
                                         kDynamicRangeRange, range))
        return false;
    m_setup.smooth = smooth;
    m_setup.dynamicRange = range;
    return true;
}

void CDestripeDlg::OnPageChanging(wxWizardEvent& event) {
    // Back or Finish may get here from the events handled during a run. Leaving then would take
    // the page away from a job that is still writing to its controls.
    if (m_running) {  // nothing leaves the run page while a run is going
        event.Veto();
        return;
    }
    if (!event.GetDirection()) return;  // Back never checks
    // Here the event names the page being left; in OnPageChanged it names the page just reached.
    wxWizardPage* page = event.GetPage();
    bool ok = true;
    if (page == m_files)
        ok = LeaveFiles();
    else if (page == m_fileParams)
        ok = LeaveFileParams();
    else if (page == m_destripe)
        ok = LeaveDestripe();
    else if (page == m_smooth)
        ok = LeaveSmooth();
    else if (page == m_run && m_completedRuns == 0) {
        // The flag is set around the call because StartRun reads it for the Stop button. `ok`
        // stays true, so the wizard ends whatever the outcome of that run.
        m_finishing = true;  // Finish without a run: run once, then end
        StartRun();
        m_finishing = false;
    }
    // The veto keeps the wizard on the page, so the user can correct the entry.
    if (!ok) event.Veto();
}

void CDestripeDlg::OnPageChanged(wxWizardEvent& event) {
    wxWizardPage* page = event.GetPage();
    // The names can change whenever the first page is visited again, so the copies are renewed on
    // each arrival.
    if (page == m_fileParams || page == m_destripe) ShowNameCopies();
    if (page == m_fileParams)
        ShowFileParams();
    else if (page == m_destripe)
        ShowDestripe();
    else if (page == m_smooth)
        m_dynamicRange->Enable(m_smoothCheck->GetValue());
    else if (page == m_run) {
        // Runs count only for the present visit. After going back and changing a parameter, Finish
        // starts a new run and does not rely on one made with the old values.
        m_completedRuns = 0;
        m_stopButton->Enable(false);
        m_runButton->Enable(true);
        m_gauge->SetValue(0);
    }
}

void CDestripeDlg::OnCancel(wxWizardEvent& event) {
    // During a run the first Cancel only asks the job to stop and keeps the window open, since the
    // job still uses it. Once the run has ended, another Cancel passes through and closes the
    // wizard.
    if (m_running) {
        m_stopPressed = true;
        event.Veto();
    }
}

}  // namespace tarvex
