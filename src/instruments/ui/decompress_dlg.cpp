/*
 * Drives the import of a dump from a timer while a modal window shows how far it is. A tick runs
 * one Step of the CDecompress and copies its summary into the labels; a negative result shows a
 * message and closes the window, and a finished import closes it after a short delay.
 * RunDumpImport runs the window and takes the outcome from the decoder, and
 * InstallDumpImportWindow registers it as the import runner.
 */
#include "instruments/ui/decompress_dlg.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "instruments/dump/dump_decoder_state.h"
#include "instruments/dump/dump_error_texts.h"
#include "instruments/dump/dump_importer.h"
#include "instruments/dump/firmware_year_advice.h"
#include "platform/message_box.h"

namespace tarvex {

namespace {
constexpr int kTickMs = 1;
constexpr int kCloseDelayMs = 2000;
}  // namespace

CDecompressDlg::CDecompressDlg(CDecompress* decompress, const std::string& path, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8("Decompress: " + path)),
      m_decompress(decompress),
      m_timer(this),
      m_closeTimer(this) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* info = new wxFlexGridSizer(2, wxSize(10, 3));
    // The value label starts empty but 110 pixels wide, so that the fitted window has room for the
    // text set later by id.
    auto row = [&](wxWindow* parentWindow, wxSizer* sizer, const char* label, int id) {
        sizer->Add(new wxStaticText(parentWindow, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
        sizer->Add(new wxStaticText(parentWindow, id, "", wxDefaultPosition, wxSize(110, -1)), 0);
    };
    row(this, info, "Compression Version:", kIdVersion);
    row(this, info, "Survey Type:", kIdSurveyType);
    row(this, info, "Data Set:", kIdDataSet);
    row(this, info, "Total Events:", kIdTotalEvents);
    top->Add(info, 0, wxALL, 8);

    auto* ends = new wxBoxSizer(wxHORIZONTAL);
    // Both id lists follow the order of kLabels: index 2 pairs "Mark" with kIdStartMark or
    // kIdEndMark.
    const int startIds[6] = {kIdStartTime, kIdStartDate, kIdStartMark,
                             kIdStartLine, kIdStartX,    kIdStartY};
    const int endIds[6] = {kIdEndTime, kIdEndDate, kIdEndMark, kIdEndLine, kIdEndX, kIdEndY};
    for (int group = 0; group < 2; ++group) {
        auto* box = new wxStaticBoxSizer(wxVERTICAL, this, group == 0 ? "START" : "END");
        auto* grid = new wxFlexGridSizer(2, wxSize(8, 2));
        static constexpr const char* kLabels[6] = {"Time", "Date", "Mark", "Line", "X", "Y"};
        for (int i = 0; i < 6; ++i)
            row(box->GetStaticBox(), grid, kLabels[i], (group == 0 ? startIds : endIds)[i]);
        box->Add(grid, 0, wxALL, 4);
        ends->Add(box, 1, wxEXPAND | wxRIGHT, 6);
    }
    top->Add(ends, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);

    auto* progress = new wxBoxSizer(wxHORIZONTAL);
    progress->Add(new wxStaticText(this, wxID_ANY, "0%"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    m_gauge = new wxGauge(this, kIdProgress, 100, wxDefaultPosition, wxSize(260, -1));
    progress->Add(m_gauge, 1, wxALIGN_CENTER_VERTICAL);
    progress->Add(new wxStaticText(this, wxID_ANY, "100%"), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
    progress->Add(
        new wxStaticText(this, kIdPercent, "0", wxDefaultPosition, wxSize(36, -1), wxALIGN_RIGHT),
        0, wxALIGN_CENTER_VERTICAL | wxLEFT, 12);
    progress->Add(new wxStaticText(this, wxID_ANY, "%"), 0, wxALIGN_CENTER_VERTICAL);
    top->Add(progress, 0, wxEXPAND | wxALL, 8);
    top->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxALIGN_CENTER | wxBOTTOM, 8);
    SetSizerAndFit(top);
    CentreOnParent();

    // Both timers report to this dialog, so each handler is bound to its own timer's id.
    Bind(
        wxEVT_TIMER, [this](wxTimerEvent&) { OnTick(); }, m_timer.GetId());
    Bind(
        wxEVT_TIMER, [this](wxTimerEvent&) { EndModal(wxID_OK); }, m_closeTimer.GetId());
}

// The timer has to start first because wxDialog::ShowModal does not return until the window
// closes. Both timers are stopped afterwards: Cancel during the closing delay would otherwise
// leave a pending EndModal for a dialog that is no longer modal.
int CDecompressDlg::ShowModal() {
    m_gauge->SetValue(0);
    m_timer.Start(kTickMs);
    const int result = wxDialog::ShowModal();
    m_timer.Stop();
    m_closeTimer.Stop();
    return result;
}

void CDecompressDlg::SetText(int id, const std::string& text) {
    if (auto* label = dynamic_cast<wxStaticText*>(FindWindow(id)))
        label->SetLabel(wxString::FromUTF8(text));
}

void CDecompressDlg::ShowSummary() {
    const DumpSummary& s = m_decompress->summary();
    SetText(kIdVersion, s.version);
    SetText(kIdSurveyType, s.mode);
    SetText(kIdDataSet, s.dataSet);
    SetText(kIdTotalEvents, s.totalEvents);
    const std::pair<int, const std::string*> fields[] = {
        {kIdStartTime, &s.startTime}, {kIdStartDate, &s.startDate}, {kIdStartMark, &s.startMark},
        {kIdStartLine, &s.startLine}, {kIdStartX, &s.startX},       {kIdStartY, &s.startY},
        {kIdEndTime, &s.endTime},     {kIdEndDate, &s.endDate},     {kIdEndMark, &s.endMark},
        {kIdEndLine, &s.endLine},     {kIdEndX, &s.endX},           {kIdEndY, &s.endY},
    };
    for (auto [id, text] : fields) SetText(id, *text);
    // A base station stays in one place: its position fields do not apply.
    for (int id : {kIdStartMark, kIdStartLine, kIdStartX, kIdStartY, kIdEndMark, kIdEndLine,
                   kIdEndX, kIdEndY})
        if (wxWindow* w = FindWindow(id)) w->Enable(!s.baseStation);
    SetText(kIdPercent, std::to_string(s.percent));
    m_gauge->SetValue(s.percent);
    // Kept in a member since RunDumpImport needs it after the window closes; it stays -1 if no
    // tick came.
    m_nLastYear = s.endYear;
}

// The tick that finishes the dump shows its summary, and the following one finds done() and starts
// the closing delay. A dump that is done with an error does not take that branch but goes on to
// Step, whose result is then tested.
void CDecompressDlg::OnTick() {
    if (m_decompress->done() && m_decompress->error() == 0) {
        // Leave the finished summary on screen a moment, without blocking the window.
        m_timer.Stop();
        if (!m_closeTimer.IsRunning()) m_closeTimer.StartOnce(kCloseDelayMs);
        return;
    }
    const int result = m_decompress->Step();
    ShowSummary();
    if (result < 0) {
        // The message box handles events while it is open, so a running timer would call Step
        // again behind it.
        m_timer.Stop();
        const char* text = dump::ImportErrorText(result);
        ShowMessage(text && *text ? text : "Compressed data file is corrupted", MsgIcon::Stop);
        EndModal(wxID_CANCEL);
    }
}

// The inner block destroys the window before the advice is shown, so the year is copied out first.
// The result of ShowModal is ignored, as done() tells whether the import reached its end.
bool RunDumpImport(CDecompress& decompress, const std::string& path, wxWindow* parent) {
    int lastYear = -1;
    {
        CDecompressDlg dlg(&decompress, path, parent);
        dlg.ShowModal();
        lastYear = dlg.m_nLastYear;
    }
    if (FirmwareYearSuspect(lastYear, GetDumpMinorFFFlag()))
        ShowMessage(FirmwareYearAdvice(), MsgIcon::Information);
    return decompress.done();
}

// The top window is looked up when an import starts, not when the runner is installed; without an
// app the parent is null.
void InstallDumpImportWindow() {
    SetDumpImportRunner([](CDecompress& decompress, const std::string& path) {
        return RunDumpImport(decompress, path, wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
    });
}

}  // namespace tarvex
