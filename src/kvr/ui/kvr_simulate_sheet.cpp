#include "kvr/ui/kvr_simulate_sheet.h"

#include <algorithm>
#include <utility>

#include <wx/app.h>
#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/gauge.h>
#include <wx/stattext.h>

#include "gui/command_ids.h"
#include "gui/frame_commands.h"
#include "gui/sheet_layout.h"
#include "kvr/simulation/kvr_simulation_run.h"
#include "kvr/ui/kvr_simulate_pages.h"
#include "platform/message_box.h"
#include "settings/kvr_settings.h"
#include "settings/settings_handover.h"

namespace tarvex {

CKVRSimulateSheet::CKVRSimulateSheet(wxWindow* parent, const wxString& caption,
                                     KvrSettings& settings)
    : wxPropertySheetDialog(parent, wxID_ANY, caption), m_settings(settings) {
    CreateButtons(wxOK | wxCANCEL);
    wxBookCtrlBase* book = GetBookCtrl();
    m_profile = new CKvrProfileDataPage(book);
    m_base = new CKvrBaseStationPage(book);
    m_time = new CKvrSimTimePage(book);
    m_speed = new CKvrSpeedPage(book);
    m_execute = new CKvrSimExecutePage(book);
    book->AddPage(m_profile, "Profile", true);
    book->AddPage(m_base, "Time variation");
    book->AddPage(m_time, "Interval/Noise");
    book->AddPage(m_speed, "Boat Speed");
    book->AddPage(m_execute, "Execute");
    LayoutSheetShowingEveryTab(*this);
    LoadSettings();
    m_execute->m_create->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCreateFile(); });
    Bind(wxEVT_BUTTON, &CKVRSimulateSheet::OnOk, this, wxID_OK);
    // While a run goes on, leaving the sheet only stops the run.
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent& e) { m_running ? void(m_cancel = true) : e.Skip(); },
        wxID_CANCEL);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& e) {
        if (m_running && e.CanVeto()) {
            m_cancel = true;
            e.Veto();
            return;
        }
        e.Skip();
    });
}

namespace {

// Closing is no time for questions: a value a page refuses is left as stored, silently.
class SilentSink final : public IMessageSink {
public:
    MsgAnswer Show(const MessageRequest& request) override { return request.defaultAnswer; }
};

}  // namespace

CKVRSimulateSheet::~CKVRSimulateSheet() {
    // The values survive a Cancel as well.
    SilentSink silent;
    IMessageSink* previous = SetMessageSink(&silent);
    m_profile->Store(m_settings);
    m_base->Store(m_settings);
    m_time->Store(m_settings);
    m_speed->Store(m_settings);
    m_execute->Store(m_settings);
    SetMessageSink(previous);
}

void CKVRSimulateSheet::LoadSettings() {
    m_profile->Load(m_settings);
    m_base->Load(m_settings);
    m_time->Load(m_settings);
    m_speed->Load(m_settings);
    m_execute->Load(m_settings);
}

bool CKVRSimulateSheet::StoreSettings() {
    // Every page is read into a copy first: a field refused on a later page leaves the
    // settings as they were, not half taken.
    KvrSettings read = m_settings;
    if (!(m_profile->Store(read) && m_base->Store(read) && m_time->Store(read) &&
          m_speed->Store(read) && m_execute->Store(read)))
        return false;
    m_settings = std::move(read);
    return true;
}

void CKVRSimulateSheet::OnOk(wxCommandEvent& event) {
    if (m_running) {
        m_cancel = true;
        return;
    }
    m_time->Commit();
    if (!StoreSettings()) return;
    event.Skip();
}

int CKVRSimulateSheet::ReportSimulationProgress(int percent, const std::string& status) {
    if (wxTheApp) wxTheApp->Yield(true);
    m_execute->m_gauge->SetValue(std::clamp(percent, 0, 100));
    const wxString text = wxString::FromUTF8(status);
    if (m_execute->m_status->GetLabel() != text) m_execute->m_status->SetLabel(text);
    return m_cancel ? 1 : 0;
}

void CKVRSimulateSheet::CreateDataSet() {
    if (!StoreSettings()) return;
    SimulationWindow window;
    window.startDate = m_time->StartDate();
    window.startTime = m_time->StartTime();
    window.stopDate = m_time->StopDate();
    window.stopTime = m_time->StopTime();
    RunKvrSimulation(m_settings, window, [this](int percent, const std::string& status) {
        return ReportSimulationProgress(percent, status);
    });
}

void CKVRSimulateSheet::OnCreateFile() {
    if (m_running) {
        m_cancel = true;
        return;
    }
    m_cancel = false;
    m_running = true;
    m_execute->m_create->SetLabel("Cancel");
    CreateDataSet();
    m_running = false;
    m_execute->m_create->SetLabel("Create file...");
    m_execute->m_gauge->SetValue(0);
    m_execute->m_status->SetLabel("Done!");
}

void InstallSimulateKvrCommand(wxFrame& frame) {
    const auto run = [&frame] {
        // The sheet keeps its values in the program's KVR settings itself, at every run and
        // when it closes: its launch takes nothing back, so no working copy is made.
        CKVRSimulateSheet sheet(&frame, wxString::FromUTF8(SimulateKvrLaunch().title),
                                AppKvrSettings());
        sheet.ShowModal();
    };
    RegisterFrameCommand(frame, {cmd::kSimulateKvr,
                                 {EveryWindowItem(slot::kFileUtilities, "Simulate KVR data...", 7)},
                                 run});
}

}  // namespace tarvex
