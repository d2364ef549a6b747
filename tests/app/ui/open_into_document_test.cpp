// A file given to the open dispatch becomes a document of the right template, with its
// frame and view, only when it loads; what no opener claims leaves nothing behind.
#include <fstream>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/mdi.h>
#include <wx/menu.h>

#include "app/open/open_dispatch.h"
#include "app/ui/doc_manager.h"
#include "app/ui/doc_template.h"
#include "app/ui/main_frame.h"
#include "gui/command_ids.h"
#include "instruments/dump/dump_importer.h"
#include "instruments/dump/t430_binary_opener.h"
#include "instruments/station/import_430_ascii.h"
#include "instruments/station/t430_ascii_opener.h"
#include "model/containers/reading_array.h"
#include "model/document/importer_registry.h"
#include "model/document/run_session.h"
#include "model/load/document_load.h"
#include "model/open/document_templates.h"
#include "model/ui/survey_document.h"
#include "settings/recent_files.h"
#include "settings/settings.h"
#include "settings/shell_settings.h"
#include "support/dump/dump_examples.h"
#include "support/scripted_messages.h"
#include "support/station/sample_station.h"
#include "support/temp_dir.h"
#include "support/ui/flush_windows.h"
#include "views/map/ui/map_view.h"

namespace tarvex {
namespace {

// One test wires the document templates, the two importers, their formats and the dispatch
// together around a real main frame, then sends files through the dispatch. TemplateOpener is the
// link back to the user interface: it makes the document from the template of the wanted kind and
// records the path as recent. The settings, the run state, the formats, the importers and both
// callbacks outlive the test, so it resets them at the start and takes them down in order at the
// end. The documents opened along the way add up, and the later counts rely on that.
std::string Save(const test::TempDir& dir, const std::string& name,
                 const std::vector<uint8_t>& bytes) {
    // The iterator pair sets the length, so zero bytes in a dump do not cut the contents short.
    return dir.Write(name, std::string(bytes.begin(), bytes.end())).string();
}

TEST(OpenIntoDocument, DumpAndStationFileThroughTheDispatchAndUnknownFilesLeaveNothing) {
    test::TempDir dir(true);
    test::ScriptedMessages messages;
    ResetSettings();
    ResetThisRun();
    CTarvex96DocManager manager;
    auto* frame = new CMainFrame(&manager, "Tarvex");
    wxTheApp->SetTopWindow(frame);
    frame->Show();
    AppTemplates templates = RegisterDocumentTemplates(&manager);
    // The lambda holds references to locals of this test, so it has to be cleared before they go.
    TemplateOpener() = [&](TemplateKind kind, const std::string& path, DocumentLoad& load,
                           bool visible) {
        SurveyDoc* opened = templates.Of(kind)->OpenDocumentFile(path, load, visible);
        // A load that gives no document leaves the recent files as they were.
        if (opened) AddRecentFile(path);
        return opened;
    };
    SetRecentFilesListener([frame] { frame->RefreshRecentFiles(); });
    RegisterDumpImporter();
    SetDumpImportRunner(nullptr);
    Formats().Install(T430BinaryFormat());
    RegisterT430AsciiImporter();
    Formats().Add(T430AsciiFormat());
    RegisteredOpenDialogs dialogs;  // no column dialog yet: every column file is unreadable
    OpenDispatch dispatch(Formats(), dialogs);

    const std::string dump = Save(dir, "day1.bin", test::ExampleDump("sample"));
    const OpenResult r = dispatch.OpenDocumentFile(dump);
    ASSERT_EQ(r.kind, OpenResult::Kind::Opened) << messages.last();
    auto* doc = dynamic_cast<CTarvex96Doc*>(r.doc);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->m_pReadingArray->GetLastIndex(), 4);
    EXPECT_EQ(doc->GetDocumentTemplate(), templates.m_pMapTemplate);
    // Stops here unless there is exactly one view, since the lines below use GetFirstView()
    // without a check.
    ASSERT_EQ(doc->GetViewsVector().size(), 1u);
    EXPECT_NE(dynamic_cast<CTarvex96View*>(doc->GetFirstView()), nullptr);
    EXPECT_NE(doc->GetFirstView()->GetFrame(), nullptr);
    // The document's window carries its template's menus, with the recent files and the tip.
    auto* child = wxDynamicCast(doc->GetFirstView()->GetFrame(), wxMDIChildFrame);
    ASSERT_NE(child, nullptr);
    wxMenuBar* childBar = child->GetMenuBar();
    ASSERT_NE(childBar, nullptr);
    EXPECT_NE(childBar->FindItem(cmd::kImportT430), nullptr);
    EXPECT_NE(childBar->FindItem(cmd::kRecentFileFirst), nullptr);
    // The ampersand marks the 1 as the menu mnemonic; the rest is the full path just opened, so
    // this window's own menu shows the new entry.
    EXPECT_EQ(childBar->GetLabel(cmd::kRecentFileFirst), "&1 " + dump);
    wxMenu* help = childBar->GetMenu(childBar->FindMenu("Help"));
    EXPECT_EQ(help->FindItemByPosition(0)->GetId(), cmd::kTipOfTheDay);
    // Opening moves the remembered filter: 1 after the dump, 2 after the station file below, in
    // the order the two formats were added above.
    EXPECT_EQ(AppShellSettings().g_iOpenFilterIndex, 1);
    EXPECT_EQ(AppShellSettings().g_strOpenPath, dir.path().string() + "/");

    // A station file with its own survey header: a geographic mapped survey.
    const std::string station = dir.Write("line7.stn", test::SampleStationFile()).string();
    const OpenResult s = dispatch.OpenDocumentFile(station);
    ASSERT_EQ(s.kind, OpenResult::Kind::Opened) << messages.last();
    auto* stationDoc = dynamic_cast<CTarvex96Doc*>(s.doc);
    ASSERT_NE(stationDoc, nullptr);
    EXPECT_EQ(stationDoc->GetDocumentTemplate(), templates.m_pMapTemplate);
    EXPECT_GT(stationDoc->m_pReadingArray->GetLastIndex(), 0);
    EXPECT_EQ(stationDoc->m_bGeographic, 1);
    EXPECT_EQ(AppShellSettings().g_iOpenFilterIndex, 2);
    // The station file joins the dump's document, which is still open; this 2 is what the loop
    // below must find unchanged.
    EXPECT_EQ(manager.GetDocumentsVector().size(), 2u);

    // Nobody's file, a folder and a vanished file: the message, and no new document.
    const std::string text = dir.Write("notes.txt", "just some words\n").string();
    for (const std::string& path : {text, dir.path().string(), dir.path().string() + "/gone.bin"}) {
        SCOPED_TRACE(path);
        // Emptied for each path, so the exact comparison below proves one message per file and not
        // a leftover.
        messages.Clear();
        EXPECT_EQ(dispatch.OpenDocumentFile(path).kind, OpenResult::Kind::NotMine);
        EXPECT_EQ(messages.texts(), (std::vector<std::string>{"UNKNOWN FILE TYPE"}));
        EXPECT_EQ(manager.GetDocumentsVector().size(), 2u);
    }

    // The documents close first, while the main frame that holds their child windows still exists.
    EXPECT_TRUE(manager.CloseDocuments(true));
    EXPECT_TRUE(manager.GetDocumentsVector().empty());
    // wx puts off deleting a top-level window, and the frame was given a pointer to the manager on
    // this stack, so the deletion is flushed before the manager goes.
    test::DestroyAndFlush(frame);
    wxTheApp->SetTopWindow(nullptr);
    TemplateOpener() = nullptr;
    SetRecentFilesListener(nullptr);
    Formats().Clear();
    RemoveImporter("t430-binary");
    RemoveImporter("t430-ascii");
    ResetSettings();
    ResetThisRun();
}

}  // namespace
}  // namespace tarvex
