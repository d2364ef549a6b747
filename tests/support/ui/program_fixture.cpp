/*
 * Builds a main window for each test, joins it to the document templates and the open dispatcher,
 * and takes it all apart afterwards. Files to open, some of them generated here, go through the
 * dispatcher, and the shared opener slots lead to that same dispatcher and to the fixture's
 * templates. The slots hold lambdas tied to one fixture, so SetUp fills them before a test opens
 * anything and TearDown empties them.
 */
#include "support/ui/program_fixture.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/mdi.h>

#include "app/ui/program_parts.h"
#include "instruments/station/station_line_writer.h"
#include "instruments/station/t430_ascii_opener.h"
#include "model/load/document_load.h"
#include "model/open/document_templates.h"
#include "model/open/program_open.h"
#include "model/ui/doc_dialogs.h"
#include "settings/recent_files.h"
#include "settings/settings.h"
#include "support/kvr_file_builder.h"
#include "support/ui/flush_windows.h"

namespace tarvex::test {

// The answer is read last, so an inspect callback can still change it for this very dialog.
// Returning wxID_NONE would let the dialog show as usual.
int CancelEveryDialog::Enter(wxDialog* dialog) {
    titles.push_back(dialog->GetTitle().utf8_string());
    if (inspect) inspect(*dialog);
    return answer;
}

std::string StationSurvey(int surveyType, bool spike) {
    std::string out;
    const double rate = 1.0;
    AppendSurveyHeaderLine(out, surveyType, 0, &rate);
    int tick = 0;
    auto next = [&tick] {
        const int t = tick++;
        return StationTime{10, t / 60, t % 60, 0, 1, 2, 3};
    };
    for (int line = 1; line <= 2; ++line) {
        StationMark mark;
        mark.line = line;
        mark.y = 10.0 * line;
        AppendMarkLine(out, StationLayout::FixedColumns, mark, next());
        for (int r = 0; r < 12; ++r) {
            const double value = 48000.0 + 0.5 * r + (spike && line == 1 && r == 5 ? 9000.0 : 0.0);
            AppendReadingLine(out, StationLayout::FixedColumns, value, value + 10.0, next(), 0);
        }
        // The end mark reuses the start mark's object, so it keeps the same line and y; its
        // counter equals the twelve readings written.
        mark.mark = 1;
        mark.x = 110.0;
        mark.counter = 12;
        AppendMarkLine(out, StationLayout::FixedColumns, mark, next());
    }
    return out;
}

void ProgramFixture::SetUp() {
    RegisterProgramParts();
    frame = new CMainFrame(&manager, "Tarvex");
    wxTheApp->SetTopWindow(frame);
    frame->SetSize(1200, 900);
    frame->Show();
    templates = RegisterDocumentTemplates(&manager);
    TemplateOpener() = [this](TemplateKind kind, const std::string& path, DocumentLoad& load,
                              bool visible) -> SurveyDoc* {
        CTarvex96DocTemplate* docTemplate = templates.Of(kind);
        SurveyDoc* doc = docTemplate ? docTemplate->OpenDocumentFile(path, load, visible) : nullptr;
        // Only a file that gave a document joins the recent files.
        if (doc) AddRecentFile(path);
        return doc;
    };
    ProgramOpener() = [this](const OpenRequest& request) { return dispatch.Open(request); };
    SetRecentFilesListener([this] { frame->RefreshRecentFiles(); });
    // Opens from the window's commands run through the fixture's Open, so one that fails also
    // fails the test.
    InstallMainFrameCommands(*frame, manager,
                             [this](const OpenRequest& request) { Open(request); });
}

void ProgramFixture::TearDown() {
    // Forced closing does not let a document's objection keep it open.
    manager.CloseDocuments(true);
    for (wxWindow* top : wxTopLevelWindows)
        if (top != frame) top->Destroy();
    wxTheApp->SetTopWindow(nullptr);
    DestroyAndFlush(frame);
    // These slots outlive the fixture, and a lambda left in one would point to a destroyed object.
    TemplateOpener() = nullptr;
    ProgramOpener() = nullptr;
    SetRecentFilesListener(nullptr);
    Formats().Clear();
    T430SurveyTypeQuestion() = nullptr;
    // The open path's dialogs go with the program: a later test without them must not meet
    // the column dialog.
    OpenDialogs() = OpenDialogSlots{};
    // So do the document's questions (which serial channel of a dump to read, say): left in
    // place, a later test's open would wait on a dialog nobody answers.
    DocumentDialogs() = DocDialogs{};
}

CTarvex96Doc* ProgramFixture::Open(const std::string& path) {
    return Open(OpenRequest::OfPath(path));
}

CTarvex96Doc* ProgramFixture::Open(const OpenRequest& request) {
    const OpenResult r = dispatch.Open(request);
    // A failed expectation does not stop the test, so callers can still receive null here.
    EXPECT_EQ(r.kind, OpenResult::Kind::Opened) << request.path << ": " << messages.last();
    return dynamic_cast<CTarvex96Doc*>(r.doc);
}

CTarvex96Doc* ProgramFixture::OpenStation(const std::string& name, int surveyType, bool spike,
                                          const OpenOptions& options) {
    OpenRequest request =
        OpenRequest::OfPath(dir.Write(name, StationSurvey(surveyType, spike)).string());
    request.options = options;
    return Open(request);
}

CTarvex96Doc* ProgramFixture::OpenKvrDatabase() {
    std::vector<kvr::DataRecord> a, b;
    for (float f : {1.0f, 2.0f, 3.0f})
        a.push_back(KvrFileBuilder::Record(f, 500000 + f, 4500000, 100000 + f));
    for (float f : {4.0f, 5.0f})
        b.push_back(KvrFileBuilder::Record(f, 500000 + f, 4500010, 100000 + f));
    return Open(OpenRequest::UnderLine(
        dir.Write("survey.kvr", KvrFileBuilder().Line(5, a).Line(7, b).Bytes()).string(), "kvr"));
}

wxMDIChildFrame* ProgramFixture::Activate(wxView* view) {
    auto* child = view ? wxDynamicCast(view->GetFrame(), wxMDIChildFrame) : nullptr;
    if (!child) return nullptr;
    child->Activate();
    // The manager is told directly, so the current view does not depend on when the window's
    // activation event arrives; the yield then handles queued events.
    manager.ActivateView(view, true);
    wxYield();
    return child;
}

}  // namespace tarvex::test
