// The survey document inside the desktop framework: opened through a document template,
// edited, and asked before it closes.
#include <gtest/gtest.h>
#include <wx/docview.h>

#include "gui/command_ids.h"
#include "instruments/station/import_430_ascii.h"
#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/containers/sensor_array.h"
#include "model/document/importer_registry.h"
#include "model/document/run_session.h"
#include "model/grid/line_array.h"
#include "model/load/document_load.h"
#include "model/records/reading.h"
#include "model/ui/survey_document.h"
#include "processing/ui/filter_menu_commands.h"
#include "support/scripted_messages.h"
#include "support/temp_dir.h"

namespace tarvex {
namespace {

// The template creates a view through this class's runtime info for the document it opens, so a
// view class has to exist. It draws nothing because the test looks only at the document.
class StubView : public wxView {
public:
    void OnDraw(wxDC*) override {}
    wxDECLARE_DYNAMIC_CLASS(StubView);
};
wxIMPLEMENT_DYNAMIC_CLASS(StubView, wxView);

// A station file with its own survey header, read as two positions and two readings.
int NativeStationImporter(SurveyDoc& doc, const std::string&, DocumentLoad&) {
    doc.SetDocKindByte(kDocMappedSurvey);
    const double values[3] = {48000.0, 48010.0, 10.0};
    for (int r = 0; r < 2; ++r)
        doc.m_pReadingArray->Add(TReading(doc.m_pSensorArray.get(), 0, 3, values, 10.0 * r, -1));
    doc.m_pPositionArray->Add(TPosition(0, 0, 0, 0, 1, 0, 20, 1, 1, 0, 0, 0, 0));
    doc.m_pPositionArray->Add(TPosition(0, 0, 100, 0, 1, 1, 10, 0, 1, 0, 0, 0, 0));
    return 1;
}

// Hands each document it makes the load it opens with, as the program's templates do.
class LoadingTemplate : public wxDocTemplate {
public:
    using wxDocTemplate::wxDocTemplate;
    // Not owned. It has to be set before the manager creates a document, and the load has to
    // outlive the opening.
    DocumentLoad* load = nullptr;

protected:
    // The manager calls this before it asks the new document to open its file, so the load is in
    // place by the time reading starts.
    wxDocument* DoCreateDocument() override {
        auto* doc = new CTarvex96Doc;
        doc->LoadNextWith(load);
        return doc;
    }
};

TEST(DocSmoke, OpensThroughTheFrameworkAndAsksBeforeClosing) {
    test::TempDir dir(true);
    test::ScriptedMessages messages;
    // The replaced reader ignores its path argument, so the two positions and two readings come
    // from its constants and not from this text.
    const auto path = dir.Write("field.stn", "2    1.000    2.000 10:00:00.00 01/02/03 0\r\n");
    ResetThisRun();
    RegisterT430AsciiImporter();
    // The key is the same one that load.options.importer names below, which is how the open ends
    // up in the stub.
    ReplaceImporterRead("t430-ascii", NativeStationImporter);
    RegisterFilterMenuCommands();
    DocumentLoad load;
    load.options.importer = "t430-ascii";
    load.options.format = T430OpenOptions{-1};

    wxDocManager manager;
    // The manager takes ownership of the template, so it is never deleted here. The *.stn pattern
    // is what matches field.stn to it.
    auto* stations =
        new LoadingTemplate(&manager, "T-430/431 Ascii Files", "*.stn", "", "stn", "Survey", "Map",
                            wxCLASSINFO(CTarvex96Doc), wxCLASSINFO(StubView));
    stations->load = &load;
    testing::internal::CaptureStderr();
    wxDocument* opened = manager.CreateDocument(wxString::FromUTF8(path.string()), wxDOC_SILENT);
    ASSERT_NE(opened, nullptr) << messages.last();
    auto* doc = dynamic_cast<CTarvex96Doc*>(opened);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->m_bMustSaveAs, 0);
    EXPECT_EQ(doc->GetFilename().ToStdString(), path.string());
    EXPECT_FALSE(doc->IsModified());
    // A last index of 0 means that both positions ended up in one line.
    EXPECT_EQ(doc->m_pLineArray->TArray<TLine>::GetLastIndex(), 0);

    // The Filter menu reaches the document: its enable rules, then a command.
    wxUpdateUIEvent interpolate(cmd::kFilterInterpolateDropOuts);
    doc->m_bDropOutsRemoved = 1;
    doc->ProcessEvent(interpolate);
    EXPECT_FALSE(interpolate.GetEnabled());
    wxCommandEvent smooth(wxEVT_MENU, cmd::kFilterSmoothDuplicateTimes);
    doc->ProcessEvent(smooth);  // an edit
    EXPECT_EQ(doc->m_strUndoText, "&Undo Smooth Duplicate Time");
    // The document inherits IsModified from two bases, and the edit has to show in both.
    EXPECT_TRUE(doc->SurveyDoc::IsModified());
    EXPECT_TRUE(doc->wxDocument::IsModified());
    // The answer has to be scripted before Close, which asks its question while it runs. No drops
    // the edit and still lets the document close.
    messages.Answer(MsgAnswer::No);
    EXPECT_TRUE(doc->Close());
    ASSERT_EQ(messages.requests().size(), 1u);
    EXPECT_EQ(messages.last(), "Save changes to " + path.string() + " ?");
    EXPECT_EQ(messages.requests()[0].defaultAnswer, MsgAnswer::Cancel);

    // The doc pointer is dangling after this call.
    doc->DeleteAllViews();  // the last view takes the document with it
    manager.CloseDocuments(true);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("tarvexdoc deleted"), std::string::npos) << log;
    // The importer and the run state are reached through free functions and not through objects of
    // this test, so they are put back by hand for the tests that follow.
    RemoveImporter("t430-ascii");
    ResetThisRun();
}

}  // namespace
}  // namespace tarvex
