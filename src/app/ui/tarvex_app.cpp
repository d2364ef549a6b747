#include "app/ui/tarvex_app.h"

#include <clocale>
#include <cstdio>
#include <utility>

#include <wx/cursor.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/image.h>

#include "app/ui/debug_console.h"
#include "app/ui/doc_manager.h"
#include "app/ui/main_frame.h"
#include "app/ui/program_parts.h"
#include "app/ui/signal_close.h"
#include "app/ui/splash_wnd.h"
#include "app/ui/tip_dlg.h"
#include "app/ui/update_check_command.h"
#include "gui/command_ids.h"
#include "model/document/survey_doc.h"
#include "model/open/document_templates.h"
#include "model/open/program_open.h"
#include "platform/app_pcre.h"
#include "platform/draw_timing.h"
#include "platform/folders.h"
#include "platform/message_box.h"
#include "positioning/cs_lifecycle.h"
#include "positioning/gps_parsing/app_regex_patterns.h"
#include "settings/recent_files.h"

namespace tarvex {

CTarvex96App::CTarvex96App()
    : m_dispatch(Formats(), m_openDialogs),
      // Nothing closes before the program's loop runs: start-up is still on the stack.
      m_signalClose([this] { return IsMainLoopRunning() ? GetTopWindow() : nullptr; }) {
    // From the first moment: a request that comes while the program is still starting is
    // acted on once the main window is there. The close asks the save questions, so the
    // settings and the user's work are written on the way out.
    SignalClose::InstallHandlers();
    // The binding is tried once for the whole run; without it pattern parsing is off.
    AppPcre().Load(kPcre2LibraryName);
}

wxDocManager* CTarvex96App::docManager() const { return m_docManager; }

bool CTarvex96App::OnInit() {
    // The framework's own command-line parser would end the program on an unknown switch
    // or a file name; every argument is accepted and only ours are used.
    std::vector<std::string>& args = m_args;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i].utf8_string();
        if (arg.rfind("--smoke-test=", 0) == 0)
            m_smokeScreenshot = wxString::FromUTF8(arg.substr(13));
        else
            args.push_back(arg);
    }
    // Files and the ini store always use "." as the decimal point, whatever the user's locale.
    std::setlocale(LC_NUMERIC, "C");
    wxInitAllImageHandlers();
    SetAppName("tarvex");
    SetAppDisplayName("Tarvex");
    SetMessageSink(&m_messageSink);
    RegisterProgramParts();

    // A question asked while a file given on the command line opens ends as Cancel too.
    m_signalClose.Start();
    StartupOptions options = ParseStartupArgs(args);
    if (!m_smokeScreenshot.empty()) options.showSplash = false;
    if (!RunStartup(*this, options, DataFolder().string())) {
        // wx skips OnExit after a failed OnInit; the start-up has saved the settings.
        SetMessageSink(nullptr);
        return false;
    }
    m_started = true;
    if (!m_smokeScreenshot.empty()) ScheduleSmokeTest();
    return true;
}

int CTarvex96App::OnExit() {
    m_signalClose.Stop();
    CSplashWnd::AfterTimeUp() = nullptr;
    // Puts stderr back before the settings are saved and the program's last lines go out.
    if (auto* console = dynamic_cast<CDebugConsole*>(m_debugConsole)) {
        console->StopCapture();
        console->Destroy();
    }
    m_debugConsole = nullptr;
    if (m_started) RunShutdown(*this);
    SetRecentFilesListener(nullptr);
    TemplateOpener() = nullptr;
    ProgramOpener() = nullptr;
    SetMessageSink(nullptr);
    delete m_docManager;
    m_docManager = nullptr;
    return wxApp::OnExit();
}

OpenResult CTarvex96App::OpenDocumentFile(const std::string& path) {
    return m_dispatch.OpenDocumentFile(path);
}

void CTarvex96App::OpenRecentFile(const std::string& path) {
    if (OpenDocumentFile(path).kind == OpenResult::Kind::NothingOpened) RemoveRecentFile(path);
}

// ---- start-up steps

void CTarvex96App::FormIniPath() { m_settingsFile = SettingsFile(IniPath()); }

void CTarvex96App::CreateRecentFileList(int) {
    SetRecentFilesListener([this] {
        if (m_mainFrame) m_mainFrame->RefreshRecentFiles();
    });
}

void CTarvex96App::RegisterTemplates() {
    m_docManager = new CTarvex96DocManager;
    m_templates = RegisterDocumentTemplates(m_docManager);
    TemplateOpener() = [this](TemplateKind kind, const std::string& path, DocumentLoad& load,
                              bool visible) -> SurveyDoc* {
        CTarvex96DocTemplate* docTemplate = m_templates.Of(kind);
        SurveyDoc* doc = docTemplate ? docTemplate->OpenDocumentFile(path, load, visible) : nullptr;
        if (doc) AddRecentFile(path);
        return doc;
    };
}

ini::SettingsContext CTarvex96App::SettingsContext() {
    ini::SettingsContext context;
    context.patterns = &AppRegexPatterns();
    context.regexLibraryLoaded = AppPcre().IsLoaded();
    return context;
}

void CTarvex96App::LoadSettings() {
    ini::SettingsContext context = SettingsContext();
    m_settingsFile.Load(AppSettings(), context);
}

void CTarvex96App::OpenDebugConsole() {
    if (m_debugConsole) return;
    auto* console = new CDebugConsole;
    m_debugConsole = console;
    // The window may be closed at any time; the program then forgets it.
    console->Bind(wxEVT_DESTROY, [this, console](wxWindowDestroyEvent& e) {
        if (e.GetWindow() == console) m_debugConsole = nullptr;
        e.Skip();
    });
    console->Show();
}

void CTarvex96App::StartUpdateCheck() { StartStartupUpdateCheck(m_mainFrame); }

void CTarvex96App::StartUpdateThread() {
    ShellSettings& settings = AppShellSettings();
    m_updateThread.Start(UpdateCheckConfigOf(settings), UpdateDatesOf(settings),
                         DefaultUpdateCheckServices());
}

bool CTarvex96App::CreateMainFrame(bool showSplash) {
    m_mainFrame = new CMainFrame(m_docManager, "Tarvex");
    m_mainFrame->Bind(wxEVT_PAINT, [this](wxPaintEvent& e) {
        e.Skip();
        if (std::exchange(m_mainFrameDrawn, true)) return;
        // Out of the paint: an open asks its questions in dialogs of their own.
        for (std::function<void()>& open : std::exchange(m_afterFirstDraw, {}))
            CallAfter(std::move(open));
    });
    m_mainFrame->SetFileOpener([this](const std::string& path) { OpenDocumentFile(path); });
    ProgramOpener() = [this](const OpenRequest& request) { return m_dispatch.Open(request); };
    m_mainFrame->SetRecentFileOpener([this](const std::string& path) { OpenRecentFile(path); });
    InstallMainFrameCommands(*m_mainFrame, *m_docManager,
                             [this](const OpenRequest& request) { m_dispatch.Open(request); });
    SetTopWindow(m_mainFrame);
    m_mainFrame->Maximize(m_smokeScreenshot.empty());
    m_mainFrame->Show();
    // Every new picture of a window is drawn under the wait cursor, which the display server
    // makes from its theme on first use: made with the main window, the first picture of the
    // first file opened does not wait for it.
    (void)wxHOURGLASS_CURSOR;
    CSplashWnd::EnableSplash(showSplash);
    // The command line is read again when the time is up, as the tip follows the splash
    // switch.
    CSplashWnd::AfterTimeUp() = [this] {
        if (m_mainFrame)
            ShowTipAtStartup(m_mainFrame,
                             ParseStartupArgs(m_args).showSplash && m_smokeScreenshot.empty());
    };
    CSplashWnd::ShowSplash(m_mainFrame);
    // Whoever switched the console on wants to see it, not the main window over it.
    if (m_debugConsole) m_debugConsole->Raise();
    return true;
}

bool CTarvex96App::PcreLoaded() { return AppPcre().IsLoaded(); }

void CTarvex96App::LoadProjectionCatalog(const std::string& projFolder) {
    InitCoordinateSystems(projFolder);
}

// The file opens from the event loop, after the main window has had its turn to be laid out
// and drawn: a big file's progress then shows over the program's window, not over an empty
// frame, and the open does not pay for the window's first layout.
// Its questions are centred on the main window as it stands on the screen: under a window
// manager the frame is placed and maximised some time after Show, and a question asked
// before that was centred on the frame's first size or, with the frame not yet on the
// screen, put in the corner. The frame's first paint comes once it is there at its size.
void CTarvex96App::OpenStartupFile(const std::string& path) {
    auto open = [this, path] {
        // A logout that came first has closed the main window: a question the open asked
        // now would have no window and no one to answer it, and the program would not end.
        if (SignalClose::RequestPending() || SignalClose::Closing()) return;
        if (TimedFitsAsked() >= 0) TimeStartupOpen(path);
        OpenDocumentFile(path);
    };
    if (m_mainFrameDrawn)
        CallAfter(std::move(open));
    else
        m_afterFirstDraw.push_back(std::move(open));
}

namespace {

// Whether a view's menu item of `id` is enabled now, as its menu would show it.
bool MenuItemEnabled(wxView& view, int id) {
    wxUpdateUIEvent update(id);
    view.ProcessEvent(update);
    return !update.GetSetEnabled() || update.GetEnabled();
}

}  // namespace

void CTarvex96App::TimeStartupOpen(const std::string& path) {
    m_timedFitsLeft = TimedFitsAsked();
    m_timedReopenLeft = TimedReopenAsked();
    DrawTimingListener() = [this, path](const std::string& what, double ms) {
        std::printf("%s: %.1f ms\n", what.c_str(), ms);
        std::fflush(stdout);
        // Each next command through its menu, as the user gives it, once the paint is over.
        if (m_timedFitsLeft-- > 0) {
            CallAfter([this] {
                wxView* view = m_docManager ? m_docManager->GetCurrentView() : nullptr;
                if (!view) return ExitMainLoop();
                // A map opens with Always Fit In Window on, and Fit In Window greyed: the
                // user turns the first off (untimed). A greyed command would run nothing,
                // draw nothing, and leave the timing waiting for a picture for ever.
                if (!MenuItemEnabled(*view, cmd::kFitInWindow)) {
                    wxCommandEvent always(wxEVT_MENU, cmd::kAlwaysFit);
                    view->ProcessEvent(always);
                }
                if (!MenuItemEnabled(*view, cmd::kFitInWindow)) {
                    std::printf("fit in window: greyed, not timed\n");
                    return ExitMainLoop();
                }
                StartDrawTiming("fit in window");
                wxCommandEvent fit(wxEVT_MENU, cmd::kFitInWindow);
                view->ProcessEvent(fit);
            });
            return;
        }
        if (std::exchange(m_timedReopenLeft, false)) {
            CallAfter([this, path] {
                wxView* view = m_docManager ? m_docManager->GetCurrentView() : nullptr;
                wxWindow* frame = view ? view->GetFrame() : nullptr;
                if (!frame || !m_mainFrame) return ExitMainLoop();
                wxCommandEvent close(wxEVT_MENU, cmd::kFileClose);
                frame->ProcessWindowEvent(close);
                StartDrawTiming("reopen " + path);
                wxCommandEvent reopen(wxEVT_MENU, cmd::kRecentFileFirst);
                m_mainFrame->ProcessWindowEvent(reopen);
            });
            return;
        }
        CallAfter([this] { ExitMainLoop(); });
        // Last: this destroys the very function that is running, captures and all.
        DrawTimingListener() = nullptr;
    };
    StartDrawTiming("open " + path);
}

void CTarvex96App::ReleaseProjection() { ExitCoordinateSystems(); }

void CTarvex96App::StopUpdateThread() {
    StopUpdateChecks();
    m_updateThread.Stop();
}

void CTarvex96App::SaveSettings() {
    ini::SettingsContext context = SettingsContext();
    m_settingsFile.Save(AppSettings(), context);
}

// Lets the window manager show the frame, copies it from the screen into a PNG and quits.
void CTarvex96App::ScheduleSmokeTest() {
    m_smokeTimer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
        wxYield();
        wxRect rect = m_mainFrame->GetScreenRect();
        wxBitmap shot(rect.width, rect.height);
        {
            wxScreenDC screen;
            wxMemoryDC mem(shot);
            mem.Blit(0, 0, rect.width, rect.height, &screen, rect.x, rect.y);
        }
        bool saved = shot.SaveFile(m_smokeScreenshot, wxBITMAP_TYPE_PNG);
        std::fprintf(stderr, "smoke test: main window \"%s\" %dx%d, screenshot %s%s\n",
                     (const char*)m_mainFrame->GetTitle().utf8_str(), rect.width, rect.height,
                     (const char*)m_smokeScreenshot.utf8_str(), saved ? "" : " NOT SAVED");
        // Quits as a logout does: a dialog the open showed (a question, a column import)
        // ends as Cancel first, so no dialog's loop is left running in a destroyed window.
        SignalClose::Request();
    });
    m_smokeTimer.StartOnce(800);
}

}  // namespace tarvex
