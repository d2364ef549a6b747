// The desktop program's application object.
#pragma once

#include <wx/app.h>
#include <wx/docview.h>
#include <wx/timer.h>

#include <memory>

#include "app/ui/wx_message_sink.h"

namespace tarvex {

class MainFrame;

class TarvexApp : public wxApp {
public:
    bool OnInit() override;
    int OnExit() override;
    void OnInitCmdLine(wxCmdLineParser& parser) override;
    bool OnCmdLineParsed(wxCmdLineParser& parser) override;

    wxDocManager* docManager() const { return m_docManager; }
    MainFrame* mainFrame() const { return m_mainFrame; }

private:
    void ScheduleSmokeTest();

    wxTimer m_smokeTimer;
    wxDocManager* m_docManager = nullptr;
    MainFrame* m_mainFrame = nullptr;
    WxMessageSink m_messageSink;
    wxString m_smokeScreenshot;  // --smoke-test=<png>: save a screenshot, then quit
};

}  // namespace tarvex

wxDECLARE_APP(tarvex::TarvexApp);
