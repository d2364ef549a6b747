// Column, "Line #" and profiler files given to the open dispatch become documents through
// their openers and dialogs, as the desktop program registers them.
#include <functional>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/choice.h>
#include <wx/utils.h>

#include "app/open/open_dispatch.h"
#include "app/ui/doc_manager.h"
#include "app/ui/doc_template.h"
#include "app/ui/main_frame.h"
#include "import/gps_positions/gps_position_files.h"
#include "import/gssi/gssi_import.h"
#include "import/gssi/gssi_opener.h"
#include "import/surfer/import_surfer.h"
#include "import/surfer/surfer_import_settings.h"
#include "import/surfer/surfer_opener.h"
#include "import/ui/gssi_profiler_import_dlg.h"
#include "import/ui/import_ui.h"
#include "import/ui/surfer_import_dlg.h"
#include "import/xyz/import_xyz.h"
#include "import/xyz/xyz_opener.h"
#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/document/importer_registry.h"
#include "model/document/run_session.h"
#include "model/grid/line_array.h"
#include "model/load/document_load.h"
#include "model/open/document_templates.h"
#include "model/open/format_registry.h"
#include "model/ui/grid_setting_dialog.h"
#include "model/ui/survey_document.h"
#include "platform/import_progress.h"
#include "settings/settings.h"
#include "settings/shell_settings.h"
#include "support/scripted_messages.h"
#include "support/temp_dir.h"
#include "support/ui/flush_windows.h"
#include "support/ui/when_shown.h"
#include "support/xyz_files.h"

namespace tarvex {
namespace {

using test::WhenShown;

// Opens small files written to a temporary folder through a real dispatch, document manager and
// main frame, with the modal dialogs answered by handlers. A test first leaves a handler with
// WhenShown, then calls Open, which blocks in the dialog until the handler ends it; the other
// order would leave the dialog waiting. The fixture fills program-wide registries and settings
// before each test and empties them afterwards, so its constructor and destructor must be kept in
// step. The OK press is sent as a button event, so the dialog's own handling of OK runs.
void PressOk(wxDialog& dialog) {
    wxCommandEvent ok(wxEVT_BUTTON, dialog.GetAffirmativeId());
    dialog.ProcessWindowEvent(ok);
}

// A survey document asks for its grid setting when it opens; the defaults are taken.
void AcceptGridSetting() {
    // Only leaves the handler; it must be called before the Open that brings up the grid setting.
    WhenShown<CGridSetting>([](CGridSetting& d) { PressOk(d); });
}

// Sets up what the program registers at start, and takes it down again. The registries and
// settings outlive the fixture, so whatever the constructor adds to them has to be removed in the
// destructor or the next test would find it.
class OpenTextFiles : public ::testing::Test {
protected:
    OpenTextFiles() {
        ResetSettings();
        ResetThisRun();
        SurferImportSettings() = TSurferImportSettings{};
        m_frame = new CMainFrame(&m_manager, "Tarvex");
        wxTheApp->SetTopWindow(m_frame);
        m_frame->Show();
        m_templates = RegisterDocumentTemplates(&m_manager);
        // Captures this fixture, so the opener must be cleared before the fixture is destroyed.
        TemplateOpener() = [this](TemplateKind kind, const std::string& path, DocumentLoad& load,
                                  bool visible) {
            return m_templates.Of(kind)->OpenDocumentFile(path, load, visible);
        };
        RegisterColumnFileImporter();
        RegisterXyzImporter();
        RegisterGssiImporter();
        RegisterImportUi();
        // The elements of a braced list are const, so the loop takes a copy of each format and
        // moves that copy into the registry.
        for (FileFormat format :
             {ColumnFileFormat(), GpsPositionFileFormat(), XyzFormat(), GssiProfilerFormat()})
            Formats().Add(std::move(format));
    }
    ~OpenTextFiles() override {
        // Documents go first, while the frame and the templates they were opened with still exist.
        m_manager.CloseDocuments(true);
        test::DestroyAndFlush(m_frame);
        wxTheApp->SetTopWindow(nullptr);
        // The frame goes now, while the manager it refers to is still there.
        wxTheApp->ProcessIdle();
        TemplateOpener() = nullptr;
        Formats().Clear();
        OpenDialogs() = OpenDialogSlots{};
        SetImportProgressMaker(nullptr);
        // These keys belong to the importers registered in the constructor; a newly registered
        // importer needs its key here too.
        for (const char* key : {"column-file", "xyz", "gssi-profiler"}) RemoveImporter(key);
        SurferImportSettings() = TSurferImportSettings{};
        ResetSettings();
        ResetThisRun();
    }
    OpenResult Open(const std::string& path) { return m_dispatch.OpenDocumentFile(path); }

    test::TempDir m_dir{true};
    test::ScriptedMessages m_messages;
    CTarvex96DocManager m_manager;
    CMainFrame* m_frame = nullptr;
    AppTemplates m_templates;
    RegisteredOpenDialogs m_dialogs;
    // Made before the constructor's body runs, when the formats are not yet added, so the dispatch
    // depends on the registry itself and not on its contents at this point. m_dialogs has to be
    // declared above it, because this initialiser uses it.
    OpenDispatch m_dispatch{Formats(), m_dialogs};
};

TEST_F(OpenTextFiles, ColumnFileThroughTheDefinitionDialog) {
    const std::string path = m_dir
                                 .Write("column_positions.dat",
                                        "X Y TIME DATE LINE\r\n"
                                        "500000.0 4500000.0 10:00:00.00 05/12/10 1\r\n"
                                        "500001.0 4500000.0 10:00:01.00 05/12/10 1\r\n"
                                        "500001.0 4500010.0 10:00:02.00 05/12/10 2\r\n"
                                        "500000.0 4500010.0 10:00:03.00 05/12/10 2\r\n")
                                 .string();
    // Copied out in the handler, since the dialog is gone by the time Open returns.
    wxString timeShown;
    WhenShown<CSurferImportDlg>([&](CSurferImportDlg& d) {
        timeShown = d.combo(CSurferImportDlg::kIdTime)->GetStringSelection();
        d.combo(CSurferImportDlg::kIdHowToLoad)->SetSelection(1);   // "Positions ONLY"
        d.combo(CSurferImportDlg::kIdTimeFormat)->SetSelection(0);  // US dates
        // SetSelection sends no event in wxWidgets, so the dialog has to be told to bring its
        // other controls in line with the new choices.
        d.UpdateControls();
        PressOk(d);
    });
    const OpenResult r = Open(path);
    // The dialog found the time column from the header by itself. Offered names are numbered from
    // 1, and TIME is the third.
    EXPECT_EQ(timeShown, "3:  TIME");
    ASSERT_EQ(r.kind, OpenResult::Kind::Opened) << m_messages.last();
    EXPECT_FALSE(m_messages.Saw("UNKNOWN FILE TYPE"));
    EXPECT_EQ(dynamic_cast<CTarvex96Doc*>(r.doc)->GetDocumentTemplate(),
              m_templates.m_pMapTemplate);
    const TPositionArray& p = *r.doc->m_pPositionArray;
    ASSERT_EQ(p.GetLastIndex(), 3);
    EXPECT_EQ(p.GetX(0), 50000000.0);
    EXPECT_EQ(p.GetY(0), 450001000.0);
    EXPECT_EQ(p.GetLine(0), 2);
    EXPECT_EQ(p.GetLine(3), 1);
    // Stored counting from 0, so LINE, the fifth column, is 4. The test never chose it; the dialog
    // took it from the header.
    EXPECT_EQ(SurferImportSettings().iLineColumn, 4);
}

// With the dialog cancelled, the dispatch treats the file as one that no format claims, and
// reports it as unknown.
TEST_F(OpenTextFiles, CancelledDefinitionOpensNothing) {
    const std::string path = m_dir.Write("any.txt", "A B\n1 2\n").string();
    WhenShown<CSurferImportDlg>([](CSurferImportDlg& d) { d.EndModal(wxID_CANCEL); });
    EXPECT_EQ(Open(path).kind, OpenResult::Kind::NotMine);
    // Compares the whole list, so a second message from the opener would fail the test as well.
    EXPECT_EQ(m_messages.texts(), (std::vector<std::string>{"UNKNOWN FILE TYPE"}));
    EXPECT_TRUE(m_manager.GetDocumentsVector().empty());
}

TEST_F(OpenTextFiles, LineHashFileOpensWithItsLayout) {
    const std::string path = m_dir.Write("xyz_layout2.csv", test::kXyzFlaggedLayout).string();
    // The only dialog answered here: the layout comes from the file, without a column definition.
    AcceptGridSetting();
    const OpenResult r = Open(path);
    ASSERT_EQ(r.kind, OpenResult::Kind::Opened) << m_messages.last();
    EXPECT_EQ(r.doc->m_pLineArray->GetLastIndex(), 1);
    // The station is added behind the file's own channels, so it is looked up as the last one.
    EXPECT_STREQ(r.doc->m_aChannelNames[r.doc->m_nChannelCount - 1], "Station");
    EXPECT_EQ(AppShellSettings().g_iOpenFilterIndex, 14);
}

TEST_F(OpenTextFiles, ProfilerFileThroughItsDialog) {
    const std::string path =
        m_dir
            .Write("gssi_continuous.emi",
                   "GSSI Profiler test file\nProject Name,Test\nDate,05/12/2010\n"
                   "GPS Status,Disabled\nCollection Mode,Continuous\nGrid Type,XLBZ\n"
                   "Line Spacing,1.0\nStation Spacing,0.5\nMark Spacing,5.0\nXMin,0\nYMin,0\n"
                   "XMax,10\nYMax,2\nRecord #,LineCoord,StationCoord,Time,C1,C2,C3,Remark\n"
                   "1,0,0,23:59:58.0,1.5,2.5,3.5\n2,0,5,23:59:59.0,1.6,2.6,3.6,M\n"
                   "3,0,10,00:00:01.0,1.7,2.7,3.7,LE\n")
            .string();
    // The dialog's proposals are taken unchanged, so the results below rest on the file's header
    // alone.
    WhenShown<CGSSIProfilerImportDlg>([](CGSSIProfilerImportDlg& d) { PressOk(d); });
    const OpenResult r = Open(path);
    ASSERT_EQ(r.kind, OpenResult::Kind::Opened) << m_messages.last();
    // The three columns C1 to C3 and the station as a fourth channel. The three records make three
    // readings although their times pass midnight.
    EXPECT_EQ(r.doc->m_nChannelCount, 4);
    EXPECT_STREQ(r.doc->m_aChannelNames[3], "Station");
    EXPECT_EQ(r.doc->m_pReadingArray->GetLastIndex(), 2);
    EXPECT_EQ(AppShellSettings().g_iOpenFilterIndex, 7);

    // Cancel in the dialog: nothing opens and the dispatch adds no message of its own.
    m_messages.Clear();
    WhenShown<CGSSIProfilerImportDlg>([](CGSSIProfilerImportDlg& d) { d.OnCancel(); });
    // The format is named in the request this time, so a cancel ends as NothingOpened, not as the
    // NotMine that the cancelled column dialog gives above.
    EXPECT_EQ(m_dispatch.Open(OpenRequest::UnderLine(path, "gssi-profiler")).kind,
              OpenResult::Kind::NothingOpened);
    EXPECT_FALSE(m_messages.Saw("CANNOT OPEN GSSI PROFILER FILE"));
}

}  // namespace
}  // namespace tarvex
