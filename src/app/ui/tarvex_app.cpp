#include "app/ui/tarvex_app.h"

#include <wx/cmdline.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/image.h>
#include <wx/timer.h>

#include <clocale>

#include "app/ui/main_frame.h"
#include "export/ui/export_services.h"
#include "import/gssi/gssi_import.h"
#include "import/surfer/import_surfer.h"
#include "import/xyz/import_xyz.h"
#include "instruments/station/import_430_ascii.h"
#include "instruments/ui/serial_channel_dialogs.h"
#include "kvr/kvr_import.h"
#include "platform/folders.h"
#include "platform/message_box.h"
#include "positioning/cs_lifecycle.h"
#include "processing/ui/processing_dialogs.h"

namespace tarvex {

bool TarvexApp::OnInit() {
    if (!wxApp::OnInit()) return false;
    // Files and the ini store always use "." as the decimal point, whatever the user's locale.
    std::setlocale(LC_NUMERIC, "C");
    wxInitAllImageHandlers();
    SetAppName("tarvex");
    SetAppDisplayName("Tarvex");
    SetMessageSink(&m_messageSink);
    InitCoordinateSystems(DataFolder() / "proj");
    InstallProcessingDialogs();
    RegisterT430AsciiImporter();
    RegisterColumnFileImporter();
    RegisterXyzImporter();
    RegisterGssiImporter();
    RegisterKvrImporter();
    RegisterInstrumentDialogs();
    InstallExportServices();

    m_docManager = new wxDocManager;
    m_mainFrame = new MainFrame(m_docManager, "Tarvex");
    SetTopWindow(m_mainFrame);
    m_mainFrame->Maximize(m_smokeScreenshot.empty());
    m_mainFrame->Show();
    if (!m_smokeScreenshot.empty()) ScheduleSmokeTest();
    return true;
}

int TarvexApp::OnExit() {
    ExitCoordinateSystems();
    SetMessageSink(nullptr);
    delete m_docManager;
    m_docManager = nullptr;
    return wxApp::OnExit();
}

void TarvexApp::OnInitCmdLine(wxCmdLineParser& parser) {
    wxApp::OnInitCmdLine(parser);
    parser.AddOption("", "smoke-test", "save a screenshot of the main window to FILE and quit",
                     wxCMD_LINE_VAL_STRING, wxCMD_LINE_HIDDEN);
    parser.AddParam("file", wxCMD_LINE_VAL_STRING,
                    wxCMD_LINE_PARAM_OPTIONAL | wxCMD_LINE_PARAM_MULTIPLE);
}

bool TarvexApp::OnCmdLineParsed(wxCmdLineParser& parser) {
    parser.Found("smoke-test", &m_smokeScreenshot);
    return wxApp::OnCmdLineParsed(parser);
}

// Lets the window manager show the frame, copies it from the screen into a PNG and quits.
void TarvexApp::ScheduleSmokeTest() {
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
        m_mainFrame->Close(true);
    });
    m_smokeTimer.StartOnce(800);
}

}  // namespace tarvex
