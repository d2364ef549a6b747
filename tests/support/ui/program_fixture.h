// The desktop program as a user meets it, without its start-up: the main window with the
// program's parts and commands wired as the application wires them, files opened through
// the one open path, every dialog answered with Cancel and every message from a script.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/modalhook.h>

#include "app/open/open_dispatch.h"
#include "app/ui/doc_manager.h"
#include "app/ui/doc_template.h"
#include "app/ui/main_frame.h"
#include "model/open/format_registry.h"
#include "model/open/open_dispatch_ui.h"
#include "model/ui/survey_document.h"
#include "support/fresh_app_state.h"
#include "support/scripted_messages.h"
#include "support/temp_dir.h"

class wxDialog;
class wxMDIChildFrame;

namespace tarvex::test {

// Ends every modal dialog before it shows (with Cancel unless a test says otherwise), and
// remembers which came up; a test may look at a dialog before it goes.
class CancelEveryDialog : public wxModalDialogHook {
public:
    CancelEveryDialog() { Register(); }
    ~CancelEveryDialog() override { Unregister(); }
    std::vector<std::string> titles;
    std::function<void(wxDialog&)> inspect;
    int answer = wxID_CANCEL;

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog*) override {}
};

// A simple survey as the instrument writes it (survey header of the given type: 0 a map,
// 2 a base station; not geographic): two lines of twelve readings with a mark at each end.
// With a spike, reading 5 of line 1 stands 9000 nT above its neighbours.
std::string StationSurvey(int surveyType, bool spike);

class ProgramFixture : public ::testing::Test {
public:
    void SetUp() override;
    void TearDown() override;

    // Opens the file as File > Open or `tarvex --open` would; the new document, or null.
    CTarvex96Doc* Open(const std::string& path);
    // Opens the request's file (chosen under a File > Open line, say).
    CTarvex96Doc* Open(const OpenRequest& request);
    // `options`: what the open asks besides the file (the airborne view, say).
    CTarvex96Doc* OpenStation(const std::string& name, int surveyType, bool spike = false,
                              const OpenOptions& options = {});
    CTarvex96Doc* OpenKvrDatabase();
    // The window of a view, made the active one.
    wxMDIChildFrame* Activate(wxView* view);

    FreshAppState fresh;
    TempDir dir{true};
    ScriptedMessages messages;
    CancelEveryDialog dialogs;
    CTarvex96DocManager manager;
    CMainFrame* frame = nullptr;
    AppTemplates templates;
    RegisteredOpenDialogs openDialogs;
    OpenDispatch dispatch{Formats(), openDialogs};
};

}  // namespace tarvex::test
