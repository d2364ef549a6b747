// A format the program does not have, registered by the test alone: File > Open lists its
// line, sends the files chosen under it to its open, the cascade tries it at its place, the
// loader fills its document with the format's own importer, and the stored [File] Type
// follows its line wherever the line stands (as the Aurix line does, known by its key).
// It takes its key, numbers and places from what the program leaves free, as a new reader
// would, so a format added to the program never takes them from under it.
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/open/file_open.h"
#include "app/open/open_dispatch.h"
#include "app/open/program_formats.h"
#include "fake_openers.h"
#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/containers/sensor_array.h"
#include "model/document/doc_services.h"
#include "model/document/importer_registry.h"
#include "model/document/survey_doc.h"
#include "model/open/format_registry.h"
#include "model/records/position.h"
#include "model/records/reading.h"
#include "settings/open_line_check.h"
#include "settings/settings.h"
#include "settings/settings_file.h"
#include "settings/shell_settings.h"
#include "support/file_open_line.h"
#include "support/fresh_app_state.h"
#include "support/scripted_messages.h"
#include "support/temp_dir.h"

namespace tarvex {
namespace {

SurveyDoc* TideDocument() {
    static char storage;
    return reinterpret_cast<SurveyDoc*>(&storage);
}

constexpr const char* kTideKey = "test-tide";

// The tide importer: after the header, one "seconds level" pair a line, each a reading of
// the one channel "TIDE" at a position of its own along line 1.
int ReadTideLog(SurveyDoc& doc, const std::string& path, DocumentLoad& open) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    int index = 0;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        double seconds = 0, level = 0;
        if (!(fields >> seconds >> level)) return 0;
        const double time = 10.0 * seconds;  // tenths of a second
        doc.m_pReadingArray->Add(TReading(doc.m_pSensorArray.get(), 0, 1, &level, time, -1));
        doc.m_pPositionArray->Add(
            TPosition(0, 0, 100.0 * index, 0.0, 1, index, time, index, 1, 0, 0.0f, 0.0f, 0.0));
        ++index;
    }
    open.report.channelCount = 1;
    open.report.channelNames = {"TIDE"};
    return index > 0 ? 1 : 0;
}

DocumentImporter TideImporter() {
    DocumentImporter importer;
    importer.key = kTideKey;
    importer.read = ReadTideLog;
    importer.load = [](SurveyDoc& doc, const std::string& path, DocumentLoad& open,
                       const ImporterFn& read) {
        if (!read(doc, path, open)) return 0;
        doc.TakeChannelList(open.report.channelCount, open.report.channelNames);
        doc.m_bSelectableChannels = 1;
        return 1;
    };
    return importer;
}

// A free place strictly between two taken ones.
int PlaceBetween(int before, int after) {
    EXPECT_GT(after - before, 1) << "no free place between " << before << " and " << after;
    return before + (after - before) / 2;
}

// Where the tide format stands in a registry: the [File] Type a new line takes, its line just
// before "All Files", and its cascade step just after the Sarvo logs'.
struct TidePlaces {
    explicit TidePlaces(const FormatRegistry& registry) {
        storedType = registry.NextFreeStoredType();
        const auto lines = registry.FilterLines();
        EXPECT_GE(lines.size(), 2u);
        EXPECT_EQ(lines.back()->key, test::kAllFilesLine);
        lineBefore = lines[lines.size() - 2]->key;
        listPlace = PlaceBetween(lines[lines.size() - 2]->listPlace, lines.back()->listPlace);
        const int sarvo = registry.Find("sarvo")->cascade.front().place;
        int next = sarvo + 1000;
        for (const FormatRegistry::Step& step : registry.Cascade())
            if (step.step->place > sarvo) {
                next = step.step->place;
                break;
            }
        cascadePlace = PlaceBetween(sarvo, next);
    }
    int storedType;
    std::string lineBefore;  // the key of the program's last line before "All Files"
    int listPlace;
    int cascadePlace;
};

// Tide gauge logs: a first line "TIDE GAUGE". The documents it opens are kept in `documents`.
FileFormat TideFormat(const TidePlaces& places, test::FakeOpeners& record,
                      std::vector<std::unique_ptr<SurveyDoc>>& documents) {
    FileFormat f;
    f.key = kTideKey;
    f.name = "Tide gauge";
    OpenFilterLine line{
        kTideKey, places.storedType, places.listPlace, "Tide Gauge Logs (*.tide)", "*.tide", {}};
    line.direct = true;
    f.filters = {line};
    f.cascade = {
        {places.cascadePlace, "Tide gauge", {}, [type = places.storedType] { return type; }}};
    f.open = [&record, &documents](const OpenRequest& request) {
        const std::string& path = request.path;
        std::ifstream in(path);
        std::string first;
        std::getline(in, first);
        record.calls.push_back("Tide");
        if (first != "TIDE GAUGE") return OpenResult::NotMine();
        DocumentLoad load(request.options);
        load.options.importer = kTideKey;
        auto doc = std::make_unique<SurveyDoc>();
        if (!doc->OpenDocument(path, load)) return OpenResult::NothingOpened();
        documents.push_back(std::move(doc));
        return OpenResult::Opened(documents.back().get());
    };
    f.install = [] { RegisterImporter(TideImporter()); };
    return f;
}

struct NewFormat : ::testing::Test {
    NewFormat() { openers.registry.Install(TideFormat(places, openers, documents)); }
    ~NewFormat() override { RemoveImporter(kTideKey); }
    // The tide log's document, as its importer filled it.
    static void ExpectTideDocument(const OpenResult& r) {
        ASSERT_EQ(r.kind, OpenResult::Kind::Opened);
        const SurveyDoc& doc = *r.doc;
        ASSERT_EQ(doc.m_pReadingArray->GetLiveCount(), 2);
        EXPECT_DOUBLE_EQ(doc.m_pReadingArray->GetValue(1, 0), 1.5);
        EXPECT_EQ(doc.m_pPositionArray->GetLiveCount(), 2);
        EXPECT_EQ(doc.m_nChannelCount, 1);
        EXPECT_STREQ(doc.m_aChannelNames[0], "TIDE");
        EXPECT_EQ(doc.m_bSelectableChannels, 1);  // the importer's own trait
        EXPECT_EQ(doc.m_bMustSaveAs, 1);          // an import is saved under a new name
    }
    OpenResult ChooseInFileOpen(const std::string& path) {
        OpenResult result;
        OpenChosenFiles(
            test::FileOpenLine(kTideKey, openers.registry), {path},
            [&](const OpenRequest& r) { result = dispatch.Open(r); }, openers.registry);
        return result;
    }
    test::FreshAppState freshState;
    test::ScriptedMessages messages;
    test::TempDir dir{true};
    std::vector<std::unique_ptr<SurveyDoc>> documents;
    test::FakeOpeners openers;
    // The program's lines, and where the tide format goes among them.
    const std::vector<const OpenFilterLine*> programLines = OpenFilters(openers.registry);
    const TidePlaces places{openers.registry};
    const int tideType = places.storedType;
    const int allFilesType = openers.registry.StoredTypeOf(test::kAllFilesLine);
    test::FakeDialogs dialogs;
    OpenDispatch dispatch{openers, dialogs};
    const std::string tide = dir.Write("harbour.tide", "TIDE GAUGE\n0 1.25\n60 1.5\n").string();
    const std::string other = dir.Write("line7.tide", "something else\n").string();
};

TEST_F(NewFormat, FileOpenListsItsLineBeforeAllFiles) {
    const auto lines = OpenFilters(openers.registry);
    const std::size_t tide = programLines.size() - 1;  // where "All Files" was
    ASSERT_EQ(lines.size(), programLines.size() + 1);
    for (std::size_t i = 0; i < tide; ++i) EXPECT_EQ(lines[i], programLines[i]) << i;
    EXPECT_EQ(lines[tide]->description, "Tide Gauge Logs (*.tide)");
    EXPECT_EQ(lines[tide + 1]->description, "All Files (*.*)");
}

TEST_F(NewFormat, StoredTypeFollowsTheLineNotItsPlace) {
    const int tideLine = static_cast<int>(programLines.size());  // 1-based
    EXPECT_EQ(FilterIndexOfStoredType(tideType, openers.registry), tideLine);
    // "All Files" moved down one.
    EXPECT_EQ(FilterIndexOfStoredType(allFilesType, openers.registry), tideLine + 1);
    EXPECT_EQ(
        FilterIndexOfStoredType(openers.registry.StoredTypeOf(places.lineBefore), openers.registry),
        tideLine - 1);
    EXPECT_EQ(FilterIndexOfStoredType(openers.registry.NextFreeStoredType(), openers.registry), 1);
}

// The settings as a settings file holding only the given [File] Type loads them.
Settings WithStoredFileType(test::TempDir& dir, const std::string& stored) {
    const auto ini = dir.Write("tarvex.ini", "[File]\nType=" + stored + "\n");
    Settings settings;
    ini::SettingsContext context;
    EXPECT_TRUE(SettingsFile(ini).Load(settings, context));
    return settings;
}

// The settings file remembers the line of a registered format for the next run.
TEST_F(NewFormat, TheSettingsFileKeepsItsLineAcrossRuns) {
    const std::function<bool(int)> before = OpenLineKnown();
    OpenLineKnown() = [this](int storedType) {
        return openers.registry.LineOfStoredType(storedType) != nullptr;
    };
    const struct {
        int stored;
        int loaded;
    } cases[] = {{tideType, tideType}, {allFilesType, allFilesType}, {tideType + 1, 1}, {0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(WithStoredFileType(dir, std::to_string(c.stored)).shell.g_iOpenFilterIndex,
                  c.loaded);
    }
    OpenLineKnown() = before;
}

// A dump the cascade claims keeps one stored line, the Aurix binary dump's, for the next
// File > Open: the line is known by its key, so the rule follows the line to whatever number
// it is stored under.
TEST_F(NewFormat, TheAurixLineIsKnownByItsKey) {
    const auto knownBefore = OpenLineKnown();
    const auto keyOfBefore = OpenLineKeyOf();
    const DocServices servicesBefore = Services();
    FormatRegistry registry;
    RegisterProgramFormats(registry);
    const OpenFilterLine* aurix = registry.LineOfKey("aurix-binary");
    ASSERT_NE(aurix, nullptr);
    const int before = aurix->storedType;
    const int moved = registry.NextFreeStoredType() + 2;
    const_cast<OpenFilterLine*>(aurix)->storedType = moved;
    const int correction = registry.StoredTypeOf(test::kGpsCorrectionLine);

    const CascadeStep& dumps = registry.Find("t430-binary")->cascade.front();

    const struct {
        int stored;
        int loaded, keptOnClaim;
    } cases[] = {{moved, moved, moved}, {before, 1, 1}, {correction, correction, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        const Settings settings = WithStoredFileType(dir, std::to_string(c.stored));
        EXPECT_EQ(settings.shell.g_iOpenFilterIndex, c.loaded);
        AppShellSettings().g_iOpenFilterIndex = settings.shell.g_iOpenFilterIndex;
        EXPECT_EQ(dumps.storedTypeOnClaim(), c.keptOnClaim);
    }
    OpenLineKnown() = knownBefore;
    OpenLineKeyOf() = keyOfBefore;
    for (const FileFormat& format : ProgramFormats()) RemoveImporter(format.key);
    Services() = servicesBefore;
}

TEST_F(NewFormat, AFileChosenUnderItsLineGoesStraightToIt) {
    const OpenResult r = ChooseInFileOpen(tide);
    ExpectTideDocument(r);
    EXPECT_EQ(openers.calls, std::vector<std::string>{"Tide"});
    EXPECT_EQ(AppShellSettings().g_iOpenFilterIndex, tideType);
}

TEST_F(NewFormat, AFileItDeclinesIsSaidNotToBeOfTheChosenKind) {
    messages.Answer(MsgAnswer::No);
    EXPECT_EQ(ChooseInFileOpen(other).kind, OpenResult::Kind::Cancelled);
    EXPECT_EQ(messages.texts(),
              std::vector<std::string>{"line7.tide is not of the kind chosen in File > Open "
                                       "(Tide Gauge Logs (*.tide)).\n\nOpen it as the kind of "
                                       "file it is?"});
    EXPECT_EQ(openers.calls, std::vector<std::string>{"Tide"});
}

TEST_F(NewFormat, TheCascadeTriesItAtItsPlace) {
    AppShellSettings().g_iOpenFilterIndex = allFilesType;
    const OpenResult r = dispatch.OpenDocumentFile(tide);
    ExpectTideDocument(r);
    EXPECT_EQ(openers.calls,
              (std::vector<std::string>{"T430Binary", "T430Ascii", "T410Ascii", "DetectT450",
                                        "GpsPositions", "Xyz", "Gssi", "Kvr", "Sarvo", "Tide"}));
    EXPECT_EQ(AppShellSettings().g_iOpenFilterIndex, tideType);

    // Not its file: it declines silently and the cascade goes on.
    openers.calls.clear();
    openers.results["Quenda"] = OpenResult::Opened(TideDocument());
    EXPECT_EQ(dispatch.OpenDocumentFile(other).kind, OpenResult::Kind::Opened);
    EXPECT_EQ(openers.calls.back(), "Quenda");
    EXPECT_EQ(openers.calls[openers.calls.size() - 2], "Tide");
    EXPECT_TRUE(messages.texts().empty());
}

}  // namespace
}  // namespace tarvex
