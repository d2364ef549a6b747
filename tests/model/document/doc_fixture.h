// Shared set-up of the document tests: a scripted IDocUi, a stub reader that fills a
// document from a small table (it stands in for the reader of every program format, whose
// importer does the rest as in the program), and a fixture that puts every program-wide value
// back.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/document/doc_services.h"
#include "model/document/doc_ui.h"
#include "model/document/run_session.h"
#include "model/document/survey_doc.h"
#include "model/load/document_load.h"
#include "support/scripted_messages.h"
#include "support/temp_dir.h"

namespace tarvex::test {

// Records every dialog and view call and answers from its fields.
class ScriptedDocUi : public IDocUi {
public:
    bool gpsOk = false;
    GpsCorrectionRequest gpsAnswer;
    int gpsShown = 0;

    bool serialOk = true;
    int serialEntry = 0;  // the list index the user picks
    std::vector<int> assignedChannels;
    std::vector<std::string> assignedNames;
    int serialShown = 0;
    SerialChannelRequest lastSerial;

    bool gridOk = true;
    std::vector<bool> gridAllowCancel;  // one entry per Grid Orientation dialog shown

    // The Despike Setup dialog: what it showed, and the fields the user leaves (empty: Escape).
    std::string despikeThreshold, despikeCount;
    double shownThreshold = 0;
    int shownCount = 0, shownUndo = -1;

    std::string saveAsPath;  // empty: the Save As dialog is cancelled
    int saveAsShown = 0;
    std::vector<std::string> recentFiles;

    int refreshes = 0;
    int mapRedraws = 0;
    int mapRecalcs = 0;
    bool hasMapView = false;
    bool kvrWritten = true;  // the map view's save: the database written, or cancelled
    int kvrSaves = 0;

    bool GpsCorrectionDialog(GpsCorrectionRequest& request) override;
    bool SerialChannelDialog(SerialChannelRequest& request) override;
    bool GridOrientationDialog(TGridSettingValues& values, bool allowCancel) override;
    bool DespikeSetupDialog(DespikeSetup& setup) override;
    bool ChooseSaveAsPath(std::string& path) override;
    void AddToRecentFiles(const std::string& path) override { recentFiles.push_back(path); }
    void BeginWaitCursor() override {}
    void EndWaitCursor() override {}
    void RefreshAllViews() override { ++refreshes; }
    void RedrawMapViews() override { ++mapRedraws; }
    void RecalcMapViews() override { ++mapRecalcs; }
    KvrSave SaveKvrThroughMapView() override;
};

// One position the stub importer adds: line, mark, X, Y, time, its reading index.
struct StubPosition {
    int line;
    int mark;
    double x;
    double y;
    double time;
    int reading;
};

// What the stub importer does; tests change it before they open.
struct StubImport {
    int result = 1;
    int docKind = kDocMappedSurvey;
    int readings = 4;  // readings of 3 values each: (10r, 20r, 10r)
    std::vector<StubPosition> positions = {
        {1, 0, 0, 0, 40, 3}, {1, 1, 100, 0, 30, 2}, {2, 0, 0, 500, 20, 1}, {2, 1, 100, 500, 10, 0}};
    int channelCount = -1;
    std::vector<std::string> channelNames;
    int rbsMode = -1;
    std::vector<std::string> lineTexts;
    // Lines the reader notes as refused (numbered from 1), and never shows.
    std::vector<long> refusedLines;
    // The reader reads the file's lines and passes them over, neither kept nor refused.
    bool passOverLines = false;
    int calls = 0;
};
StubImport& Stub();
int StubImporter(SurveyDoc& doc, const std::string& path, DocumentLoad& context);

// Adds readings and positions as an importer would.
void AddReadings(SurveyDoc& doc, const std::vector<std::vector<double>>& values);
void AddPosition(SurveyDoc& doc, const StubPosition& position);

class DocTest : public ::testing::Test {
protected:
    DocTest();
    ~DocTest() override;

    // A document bound to the scripted UI (not opened).
    std::unique_ptr<SurveyDoc> NewDoc();
    // Opens a document with the importer of the given key over a small file; nullptr when the
    // open failed (the document is then destroyed, as the framework does).
    std::unique_ptr<SurveyDoc> Open(const std::string& importer,
                                    const std::string& name = "survey.dat",
                                    OpenOptions options = {});

    TempDir tmp{true};
    ScriptedMessages messages;
    ScriptedDocUi ui;

private:
    DocServices m_services = Services();  // put back afterwards
};

}  // namespace tarvex::test
