/*
 * Lets document tests open and edit surveys without real dialogs, readers or leftover state. The
 * fixture's constructor resets the run's values, then installs each program format and puts one
 * stub behind its reading step, so an open passes through the program's own loading and ends in
 * the stub. The stub fills the document from one shared table, which tests change before they
 * open, as they do the scripted dialog answers. The destructor removes the importers and puts the
 * services back.
 */
#include "doc_fixture.h"

#include "app/open/program_formats.h"
#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/containers/sensor_array.h"
#include "model/document/importer_registry.h"
#include "model/records/reading.h"
#include "platform/text_line_reader.h"
#include "processing/filters/despike_setup.h"
#include "processing/filters/filter_question.h"
#include "settings/settings.h"

namespace tarvex::test {

bool ScriptedDocUi::GpsCorrectionDialog(GpsCorrectionRequest& request) {
    ++gpsShown;
    if (gpsOk) {
        request.hours = gpsAnswer.hours;
        request.seconds = gpsAnswer.seconds;
        request.noDayChange = gpsAnswer.noDayChange;
    }
    return gpsOk;
}

bool ScriptedDocUi::SerialChannelDialog(SerialChannelRequest& request) {
    ++serialShown;
    request.chosenEntry = serialEntry;
    // at() throws when serialEntry is outside the offered list, so a wrongly scripted test fails
    // here.
    const std::string& text = request.entries.at(static_cast<std::size_t>(serialEntry));
    std::size_t com = text.find("COM");
    // The number after COM becomes the selection: "COM3" gives 3. An entry without COM gives its
    // list index.
    request.selection = com == std::string::npos ? serialEntry : std::stoi(text.substr(com + 3));
    request.assignedChannels = assignedChannels;
    request.assignedNames = assignedNames;
    lastSerial = request;
    return serialOk;
}

bool ScriptedDocUi::GridOrientationDialog(TGridSettingValues&, bool allowCancel) {
    gridAllowCancel.push_back(allowCancel);
    // A dialog that offers no cancel returns true even when gridOk is false.
    return gridOk || !allowCancel;
}

bool ScriptedDocUi::DespikeSetupDialog(DespikeSetup& setup) {
    shownThreshold = setup.threshold();
    shownCount = setup.maxSpikeReadings();
    shownUndo = setup.undoAllowed();
    if (despikeThreshold.empty()) return false;
    setup.thresholdText = despikeThreshold;
    setup.maxSpikeText = despikeCount;
    return setup.Close();
}

bool ScriptedDocUi::ChooseSaveAsPath(std::string& path) {
    ++saveAsShown;
    if (saveAsPath.empty()) return false;
    path = saveAsPath;
    return true;
}

KvrSave ScriptedDocUi::SaveKvrThroughMapView() {
    if (!hasMapView) return KvrSave::NoMapView;
    ++kvrSaves;
    return kvrWritten ? KvrSave::Written : KvrSave::NotWritten;
}

StubImport& Stub() {
    // One instance serves the whole process, which is why DocTest assigns it a fresh StubImport
    // for each test.
    static StubImport stub;
    return stub;
}

void AddReadings(SurveyDoc& doc, const std::vector<std::vector<double>>& values) {
    for (const auto& v : values) {
        TReading reading(doc.m_pSensorArray.get(), 0, static_cast<int>(v.size()), v.data(), 0.0,
                         -1);
        doc.m_pReadingArray->Add(reading);
    }
}

void AddPosition(SurveyDoc& doc, const StubPosition& p) {
    doc.m_pPositionArray->Add(
        TPosition(0, 0, p.x, p.y, p.line, p.mark, p.time, p.reading, 1, 0, 0.0f, 0.0f, 0.0));
}

int StubImporter(SurveyDoc& doc, const std::string&, DocumentLoad& context) {
    StubImport& stub = Stub();
    ++stub.calls;
    doc.SetDocKindByte(static_cast<uint8_t>(stub.docKind));
    std::vector<std::vector<double>> values;
    // Reading 0 comes out as all zeros, which the filter tests use as their drop-out.
    for (int r = 0; r < stub.readings; ++r) values.push_back({10.0 * r, 20.0 * r, 10.0 * r});
    AddReadings(doc, values);
    for (const StubPosition& p : stub.positions) AddPosition(doc, p);
    context.report.channelCount = stub.channelCount;
    context.report.channelNames = stub.channelNames;
    context.report.rbsMode = stub.rbsMode;
    context.report.lineTexts = stub.lineTexts;
    for (const long line : stub.refusedLines)
        context.refused.Note(line, "line " + std::to_string(line), "it is cut short");
    if (stub.passOverLines && doc.m_pOpenFile) {
        TextLineReader reader(doc.m_pOpenFile);
        for (TextRecord line(context.refused); reader.Next(line);) {
        }
    }
    return stub.result;
}

DocTest::DocTest() {
    ResetThisRun();
    ResetSettings();
    ResetFilteringQuestion();
    LastUsedDespikeSettings() = DespikeSettings();
    Stub() = StubImport();
    for (const FileFormat& format : ProgramFormats()) {
        // Install runs before the replacement, so that the stub takes over the reading step of an
        // importer that is already set up.
        if (format.install) format.install();
        ReplaceImporterRead(format.key, StubImporter);
    }
}

DocTest::~DocTest() {
    for (const FileFormat& format : ProgramFormats()) RemoveImporter(format.key);
    // m_services was copied before the constructor body ran, so hooks set by an install or by a
    // test both end here.
    Services() = m_services;
    ResetThisRun();
    ResetSettings();
}

std::unique_ptr<SurveyDoc> DocTest::NewDoc() {
    auto doc = std::make_unique<SurveyDoc>();
    // The document is handed the fixture's own ui, so it must not be used after the fixture is
    // gone.
    doc->SetUi(&ui);
    return doc;
}

std::unique_ptr<SurveyDoc> DocTest::Open(const std::string& importer, const std::string& name,
                                         OpenOptions options) {
    const std::string path = tmp.Write(name, "survey data\r\n").string();
    options.importer = importer;
    DocumentLoad load(std::move(options));
    auto doc = NewDoc();
    if (!doc->OpenDocument(path, load)) return nullptr;
    doc->SetPathName(path);
    return doc;
}

}  // namespace tarvex::test
