// The desktop program's application object: owns the document manager and its five
// templates, runs start-up and shut-down in their fixed order, and is where every file
// to be opened is dispatched to its opener.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/timer.h>

#include "app/open/open_dispatch.h"
#include "app/startup/startup.h"
#include "app/ui/doc_template.h"
#include "app/ui/signal_close.h"
#include "app/ui/wx_message_sink.h"
#include "app/update/update_thread.h"
#include "gui/whole_dialog_titles.h"
#include "settings/settings_file.h"

namespace tarvex {

class CMainFrame;
class CTarvex96DocManager;

class CTarvex96App : public wxApp, private IStartupHost {
public:
    CTarvex96App();

    bool OnInit() override;
    int OnExit() override;

    // The one way a file becomes a document (File > Open, drops, recent files, --open).
    OpenResult OpenDocumentFile(const std::string& path);
    // A recent-file click: an entry that opens nothing leaves the list.
    void OpenRecentFile(const std::string& path);

    wxDocManager* docManager() const;
    CMainFrame* mainFrame() const { return m_mainFrame; }
    const AppTemplates& templates() const { return m_templates; }

private:
    // IStartupHost
    void FormIniPath() override;
    void CreateRecentFileList(int entries) override;
    void RegisterTemplates() override;
    void LoadSettings() override;
    void OpenDebugConsole() override;
    void StartUpdateCheck() override;
    void StartUpdateThread() override;
    bool CreateMainFrame(bool showSplash) override;
    bool PcreLoaded() override;
    void LoadProjectionCatalog(const std::string& projFolder) override;
    void OpenStartupFile(const std::string& path) override;
    void ReleaseProjection() override;
    void StopUpdateThread() override;
    void SaveSettings() override;

    void ScheduleSmokeTest();
    // With TARVEX_TIME_TO_MAP set: prints how long each timed command took to its map, runs
    // the Fit In Window commands asked for and the reopen (TARVEX_TIME_REOPEN), then quits.
    void TimeStartupOpen(const std::string& path);
    ini::SettingsContext SettingsContext();

    CTarvex96DocManager* m_docManager = nullptr;
    CMainFrame* m_mainFrame = nullptr;
    AppTemplates m_templates;
    SettingsFile m_settingsFile;
    RegisteredOpenDialogs m_openDialogs;
    OpenDispatch m_dispatch;
    WxMessageSink m_messageSink;
    bool m_started = false;
    UpdateCheckThread m_updateThread;

    SignalClose m_signalClose;
    WholeDialogTitles m_wholeDialogTitles;
    wxTimer m_smokeTimer;
    wxString m_smokeScreenshot;          // --smoke-test=<png>: save a screenshot, then quit
    std::vector<std::string> m_args;     // the command line without the smoke-test switch
    wxWindow* m_debugConsole = nullptr;  // while "[DEBUG] CONSOLE WINDOW" shows one
    // The files given on the command line wait for the main window's first paint.
    bool m_mainFrameDrawn = false;
    std::vector<std::function<void()>> m_afterFirstDraw;
    int m_timedFitsLeft = 0;
    bool m_timedReopenLeft = false;
};

}  // namespace tarvex

wxDECLARE_APP(tarvex::CTarvex96App);
