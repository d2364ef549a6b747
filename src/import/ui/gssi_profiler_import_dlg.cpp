/*
 * Imports a GSSI profiler file through a modal dialog: opening it scans the header into a list and
 * settles whether GPS positions can be offered, and OK loads the records. ImportWithDialog,
 * registered as the reader of the format, sets the dialog's public fields before showing it and
 * takes the results from them afterwards. The load runs inside the OK handler, so its progress
 * object pumps window events to keep the bar and Cancel alive. Cancel then only raises a flag,
 * which the progress object hands on through CheckCancel.
 */
#include "import/ui/gssi_profiler_import_dlg.h"

#include <algorithm>

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/evtloop.h>
#include <wx/gauge.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "gui/dialog_helpers.h"
#include "import/gssi/gssi_import.h"
#include "model/document/importer_registry.h"
#include "model/document/run_session.h"
#include "platform/message_box.h"
#include "platform/progress.h"
#include "positioning/gps_parsing/nmea_checksum_report.h"

namespace tarvex {
namespace {

constexpr int kProgressRange = 100;

// The dialog's own bar as the load's progress; Cancel in the dialog stops the load.
class DialogBarProgress final : public IProgress {
public:
    // Holds the dialog's own flag by reference, so a Cancel handled while events are pumped is
    // seen here at once; gauge and flag must outlive this object.
    DialogBarProgress(wxGauge* gauge, bool& cancelled) : m_gauge(gauge), m_cancelled(cancelled) {}
    void SetTitle(const std::string&) override {}
    int SetRange(int lower, int upper) override {
        m_state.SetRange(lower, upper);
        return 1;
    }
    int SetStep(int step) override { return m_state.SetStep(step); }
    int SetPos(int pos) override { return Show(m_state.SetPos(pos)); }
    int OffsetPos(int delta) override { return Show(m_state.OffsetPos(delta)); }
    int StepIt() override { return Show(m_state.StepIt()); }
    void SetStatus(const std::string&) override {}
    void SetInfoText1(const std::string&) override {}
    void SetInfoText2(const std::string&) override {}
    void SetByteCountText(const std::string&) override {}
    // A press is reported once: when the user then decides to go on, the load goes on.
    bool CheckCancel() override {
        // Waiting events are handled first, so a click still in the queue counts in this very
        // check and not in the next one.
        Pump();
        if (!m_cancelled) return false;
        m_cancelled = false;
        return true;
    }

private:
    int Show(int previous) {
        // The gauge keeps its range of 0 to 100 whatever SetRange was given, so a position of 130
        // would show as a full bar and -5 as an empty one.
        m_gauge->SetValue(std::clamp(m_state.pos(), 0, kProgressRange));
        Pump();
        return previous;
    }
    // Lets waiting events run while the load keeps control. Handlers can therefore start in the
    // middle of LoadGssiData, which is why LoadAndClose and OnCancel look at m_bLoading.
    static void Pump() {
        if (wxTheApp) wxTheApp->ProcessPendingEvents();
        if (wxEventLoopBase* loop = wxEventLoopBase::GetActive())
            while (loop->Pending()) loop->Dispatch();
    }
    wxGauge* m_gauge;
    bool& m_cancelled;
    ProgressState m_state;
};

// When the dialog ends without a load, m_nLoaded is still 0, so the caller gets "nothing loaded",
// and the report receives a channel count of 0 and no names.
int ImportWithDialog(SurveyDoc& doc, const std::string& path, DocumentLoad& load) {
    CGSSIProfilerImportDlg dialog(wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
    dialog.m_pDoc = &doc;
    dialog.m_pLoad = &load;
    dialog.m_strPath = path;
    dialog.ShowModal();
    load.report.channelCount = dialog.m_nChannelCount;
    load.report.channelNames = dialog.m_astrChannelNames;
    return dialog.m_nLoaded;
}

}  // namespace

CGSSIProfilerImportDlg::CGSSIProfilerImportDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "GSSI profiler information", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
    ThisRun().nmeaChecksumErrors = 0;
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* pathRow = new wxBoxSizer(wxHORIZONTAL);
    pathRow->Add(new wxStaticText(this, wxID_ANY, "Data file:"), 0,
                 wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    pathRow->Add(
        new wxTextCtrl(this, kIdPath, "", wxDefaultPosition, wxSize(400, -1), wxTE_READONLY), 1);
    top->Add(pathRow, 0, wxEXPAND | wxALL, 8);
    auto* listCtrl = new wxListCtrl(this, kIdList, wxDefaultPosition, wxSize(470, 260),
                                    wxLC_REPORT | wxLC_SINGLE_SEL);
    listCtrl->AppendColumn("Name", wxLIST_FORMAT_LEFT, 150);
    listCtrl->AppendColumn("Data", wxLIST_FORMAT_LEFT, 300);
    top->Add(listCtrl, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);
    top->Add(new wxCheckBox(this, kIdUseGps, "Use GPS positions to load the data"), 0, wxALL, 8);
    top->Add(new wxStaticText(this, kIdWarning, ""), 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
    top->Add(new wxStaticText(this, kIdStatus, ""), 0, wxEXPAND | wxALL, 8);
    top->Add(new wxGauge(this, kIdProgress, kProgressRange), 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);

    // This event comes when the dialog is shown, after the caller has set the document and path
    // that Initialise needs; in the constructor they are still empty.
    Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent&) {
        if (!Initialise()) FinishDialog(*this, wxID_CANCEL);
    });
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { LoadAndClose(); }, wxID_OK);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancel(); }, wxID_CANCEL);
    // The close box takes the same way as Cancel, so closing the window during a load raises the
    // flag and does not end the dialog under the running loader.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnCancel(); });
}

CGSSIProfilerImportDlg::~CGSSIProfilerImportDlg() { ReportNmeaChecksumErrors(); }

wxListCtrl* CGSSIProfilerImportDlg::list() const {
    return static_cast<wxListCtrl*>(FindWindow(kIdList));
}

wxGauge* CGSSIProfilerImportDlg::gauge() const {
    return static_cast<wxGauge*>(FindWindow(kIdProgress));
}

void CGSSIProfilerImportDlg::SetStatus(const wxString& text) {
    static_cast<wxStaticText*>(FindWindow(kIdStatus))->SetLabel(text);
}

bool CGSSIProfilerImportDlg::Initialise() {
    if (!m_pDoc) return false;
    static_cast<wxTextCtrl*>(FindWindow(kIdPath))->ChangeValue(wxString::FromUTF8(m_strPath));
    gauge()->SetRange(kProgressRange);
    // Must come before the GPS test below, which reads the status that the scan puts into
    // m_header.
    ScanHeader();
    auto* useGps = static_cast<wxCheckBox*>(FindWindow(kIdUseGps));
    useGps->Disable();
    m_bUseGps = 0;
    // The box is enabled and ticked only with status 1 and a GPS file found. Status 1 without a
    // file shows the warning; another status leaves the box off without a word.
    if (m_header.m_nGpsStatus == 1) {
        if (!FindGssiGpsFile(m_strPath).empty()) {
            useGps->Enable();
            m_bUseGps = 1;
        } else {
            static_cast<wxStaticText*>(FindWindow(kIdWarning))
                ->SetLabel("Warning! GPS status enabled, but no GPS file is available!");
        }
    }
    useGps->SetValue(m_bUseGps != 0);
    return true;
}

void CGSSIProfilerImportDlg::ScanHeader() {
    SetStatus("Checking data file...");
    list()->DeleteAllItems();
    // Starts from an empty header so that nothing of an earlier scan remains when this one fails.
    m_header = CGSSIProfilerHeader{};
    // An unreadable file leaves the header empty: OK then refuses it as incomplete.
    ScanGssiHeader(m_strPath, m_header);
    for (const auto& [key, value] : m_header.m_aRows) {
        const long row = list()->InsertItem(list()->GetItemCount(), wxString::FromUTF8(key));
        list()->SetItem(row, 1, wxString::FromUTF8(value));
    }
    gauge()->SetValue(0);
    SetStatus("");
}

bool CGSSIProfilerImportDlg::LoadAndClose() {
    // Events pumped during a load could bring a second OK; without this test a second load would
    // start inside the first.
    if (m_bLoading) return false;
    if (!m_header.IsComplete()) {
        ShowMessage("INCORRECT GSSI HEADER. CAN NOT LOAD DATA");
        return false;
    }
    m_bUseGps = static_cast<wxCheckBox*>(FindWindow(kIdUseGps))->GetValue() ? 1 : 0;
    // Set before the loader can pump events, so that a Cancel from here on leaves the dialog open
    // until the load returns.
    m_bLoading = true;
    FindWindow(wxID_OK)->Disable();
    DialogBarProgress progress(gauge(), m_bCancelled);
    // A dialog shown without an open's load tells what it left out itself.
    DocumentLoad own;
    // With m_pLoad set, the loader's notes go to the caller's object and own stays as it was
    // created; only without it do they land in own for TellRefused.
    const GssiLoadResult result = LoadGssiData(*m_pDoc, m_strPath, m_header, m_bUseGps != 0,
                                               progress, m_pLoad ? *m_pLoad : own);
    TellRefused(m_strPath, own);
    m_bLoading = false;
    m_nLoaded = result.loaded;
    m_nChannelCount = result.channelCount;
    m_astrChannelNames = result.channelNames;
    // A load that brought in nothing closes with the Cancel code, so the return code agrees with
    // m_nLoaded.
    FinishDialog(*this, m_nLoaded ? wxID_OK : wxID_CANCEL);
    return true;
}

void CGSSIProfilerImportDlg::OnCancel() {
    m_bCancelled = true;
    // A load in progress sees the flag at its next step and ends the dialog itself.
    if (!m_bLoading) FinishDialog(*this, wxID_CANCEL);
}

void RegisterGssiImportDialog() { ReplaceImporterRead("gssi-profiler", ImportWithDialog); }

}  // namespace tarvex
