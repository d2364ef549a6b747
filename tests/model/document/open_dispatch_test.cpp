// The loader's dispatch by the importer's key: which importer runs, what it says when it
// fails, and the flags each format's importer leaves on the document.
#include <cstdio>

#include "doc_fixture.h"
#include "import/surfer/column_file_load.h"
#include "instruments/station/import_430_ascii.h"
#include "kvr/kvr_import.h"
#include "model/containers/position_array.h"
#include "model/document/importer_registry.h"

namespace tarvex::test {
namespace {

// Drives document opening through a stub importer and checks what comes out of it. A test sets
// what the stub returns or delivers, calls Open with an importer key and perhaps options, then
// reads the returned document, the recorded messages and the record of grid dialogs and map
// recalculations. The parameterized suite runs one table row per importer outcome, while the
// separate tests take up refusals, option effects and list limits. The last ones also follow
// ThisRun(), which links documents opened one after another, so the order of opening and closing
// matters there.
struct DispatchCase {
    const char* name;
    const char* importer;
    // The stub importer returns this value. In most rows 0 makes the open fail, but the
    // prefixed-serial row expects a document all the same.
    int importResult;
    // Goes into the open options of every row, not just the KVR ones. In those, kinds 0 and 1
    // expect m_bProjected 1 and kind 2 expects 0.
    int kvrKind;
    bool opens;
    const char* message;  // "" for none
    // Expected document flags, compared only when the open succeeds, so the zeros in a failing row
    // state nothing.
    int noSavePrompt, selectable, mapProfiles, xyz, sarvo, kvr, projected;
};

class OpenDispatch : public DocTest, public ::testing::WithParamInterface<DispatchCase> {};

TEST_P(OpenDispatch, RunsTheImporterOfItsKeyAndSetsItsFlags) {
    const DispatchCase& c = GetParam();
    Stub().result = c.importResult;
    Stub().channelCount = 2;
    Stub().channelNames = {"MAG", "GRAD"};
    OpenOptions options;
    options.format = KvrOpenOptions{c.kvrKind};
    auto doc = Open(c.importer, "survey.dat", options);
    // An assertion rather than an expectation: if the outcome differs from the row, the flag
    // checks below have no meaning.
    ASSERT_EQ(doc != nullptr, c.opens);
    if (*c.message)
        EXPECT_EQ(messages.texts(), std::vector<std::string>{c.message});
    else
        EXPECT_TRUE(messages.texts().empty()) << messages.last();
    // A refused open is complete once its message has been checked, and there is no document to
    // read flags from.
    if (!doc) return;
    EXPECT_EQ(doc->m_bNoSavePrompt, c.noSavePrompt);
    EXPECT_EQ(doc->m_bSelectableChannels, c.selectable);
    EXPECT_EQ(doc->m_bMapProfiles, c.mapProfiles);
    EXPECT_EQ(doc->m_bXyzData, c.xyz);
    EXPECT_EQ(doc->m_bSarvo, c.sarvo);
    EXPECT_EQ(doc->m_bKvrDatabase, c.kvr);
    EXPECT_EQ(doc->m_bProjected, c.projected);
    EXPECT_EQ(doc->m_bMustSaveAs, 1);  // every one of these is an import
    // Formats with selectable channels must start with every channel switched on.
    if (c.selectable) {
        for (int i = 0; i < doc->m_nChannelCount; ++i) EXPECT_EQ(doc->m_abChannelSelected[i], 1);
    }
}

// The last column of each row is m_bProjected and the first names the test, so names must be
// unique and hold only letters and digits. A failing row with an empty message, such as
// XyzFailsSilently, demands that nothing is shown at all.
INSTANTIATE_TEST_SUITE_P(
    Formats, OpenDispatch,
    ::testing::Values(
        DispatchCase{"T410", "t410-ascii", 1, 0, true, "", 0, 0, 1, 0, 0, 0, 0},
        DispatchCase{"T410Fails", "t410-ascii", 0, 0, false, "", 0, 0, 0, 0, 0, 0, 0},
        DispatchCase{"Dump", "t430-binary", 1, 0, true, "", 0, 0, 1, 0, 0, 0, 0},
        DispatchCase{"Stn", "t430-ascii", 1, 0, true, "", 0, 0, 1, 0, 0, 0, 0},
        DispatchCase{"Quenda", "quenda", 1, 0, true, "", 1, 1, 0, 0, 0, 0, 0},
        DispatchCase{"QuendaFails", "quenda", 0, 0, false, "ERROR WHILE READING AIRBORNE FILE", 0,
                     0, 0, 0, 0, 0, 0},
        DispatchCase{"Xyz", "xyz", 1, 0, true, "", 0, 1, 1, 1, 0, 0, 0},
        DispatchCase{"XyzFailsSilently", "xyz", 0, 0, false, "", 0, 0, 0, 0, 0, 0, 0},
        DispatchCase{"Sarvo", "sarvo", 1, 0, true, "", 1, 1, 0, 0, 1, 0, 0},
        DispatchCase{"SarvoFails", "sarvo", 0, 0, false, "ERROR WHILE READING SARVO FILE", 0, 0, 0,
                     0, 0, 0, 0},
        DispatchCase{"KvrProjectedKind0", "kvr", 1, 0, true, "", 0, 1, 1, 0, 0, 1, 1},
        DispatchCase{"KvrProjectedKind1", "kvr", 1, 1, true, "", 0, 1, 1, 0, 0, 1, 1},
        DispatchCase{"KvrGeographicKind2", "kvr", 1, 2, true, "", 0, 1, 1, 0, 0, 1, 0},
        DispatchCase{"KvrFails", "kvr", 0, 0, false, "ERROR WHILE READING KVR FILE", 0, 0, 0, 0, 0,
                     0, 0},
        DispatchCase{"ColumnFile", "column-file", 1, 0, true, "", 1, 0, 0, 0, 0, 0, 0},
        DispatchCase{"ColumnFileFails", "column-file", 0, 0, false,
                     "There were errors reading SURFER file. \nPlease check file format and try "
                     "again",
                     0, 0, 0, 0, 0, 0, 0},
        DispatchCase{"Gssi", "gssi-profiler", 1, 0, true, "", 0, 1, 1, 1, 0, 0, 0},
        DispatchCase{"GssiCancelled", "gssi-profiler", 0, 0, false, "", 0, 0, 0, 0, 0, 0, 0},
        DispatchCase{"PrefixedOpensWhateverItRead", "prefixed-serial", 0, 0, true, "", 0, 0, 0, 0,
                     0, 0, 0},
        DispatchCase{"Rbs", "rbs", 1, 0, true, "", 0, 0, 0, 0, 0, 0, 0}),
    [](const ::testing::TestParamInfo<DispatchCase>& info) { return info.param.name; });

TEST_F(DocTest, AnUnknownOrMissingImporterIsNotAValidFileFormat) {
    for (const char* importer : {"", "tide-gauge"}) {
        // Both keys share one message recorder, so it is emptied to let the count of 1 below hold
        // for each key.
        messages.Clear();
        EXPECT_EQ(Open(importer, "odd.xyz"), nullptr);
        ASSERT_EQ(messages.requests().size(), 1u);
        const std::string expected = "File " + (tmp / "odd.xyz").string() +
                                     "\nThis is not a valid file format.\nFile may be corrupted "
                                     "or may have been edited!!!";
        EXPECT_EQ(messages.last(), expected);
        EXPECT_EQ(messages.requests()[0].icon, MsgIcon::Stop);
        std::printf("importer \"%s\": %s\n", importer, messages.last().c_str());
    }
    // Counted over both keys: the refusal comes without any importer having run.
    EXPECT_EQ(Stub().calls, 0);
}

TEST_F(DocTest, AnAuxiliaryLoadMakesAnInstrumentFileAPartOfItsSet) {
    for (const char* importer : {"t410-ascii", "t430-binary", "t430-ascii"}) {
        OpenOptions options;
        // The table expects no-save-prompt 0 and map profiles 1 for these same three importers;
        // this option alone turns both round.
        options.auxiliary = true;
        auto doc = Open(importer, "survey.dat", options);
        ASSERT_NE(doc, nullptr);
        EXPECT_EQ(doc->m_bNoSavePrompt, 1);
        EXPECT_EQ(doc->m_bMapProfiles, 0);
    }
}

TEST_F(DocTest, ANativeStationFileNeedsNoSaveAsAndNoGridDialog) {
    Stub().docKind = kDocSimpleSurvey;
    OpenOptions options;
    options.format = T430OpenOptions{-1};
    auto native = Open("t430-ascii", "survey.dat", options);
    ASSERT_NE(native, nullptr);
    EXPECT_EQ(native->m_bMustSaveAs, 0);
    // The list gets one entry per grid dialog, telling whether Cancel was allowed. Empty here, it
    // holds only the second open's entry later.
    EXPECT_TRUE(ui.gridAllowCancel.empty());

    // A headerless file of a simple survey is laid out on the grid, without Cancel and
    // without an undo snapshot.
    options.format = T430OpenOptions{1};
    auto headerless = Open("t430-ascii", "survey.dat", options);
    ASSERT_NE(headerless, nullptr);
    EXPECT_EQ(headerless->m_bMustSaveAs, 1);
    EXPECT_EQ(ui.gridAllowCancel, std::vector<bool>{false});
    EXPECT_EQ(headerless->m_bUndoAvailable, 0);
}

TEST_F(DocTest, GridSetupAfterOpenRunsTheGridDialogAgainForThatOpenOnly) {
    Stub().docKind = kDocStationSurvey;
    OpenOptions options;
    options.gridSetupAfterOpen = true;
    auto doc = Open("t410-ascii", "survey.dat", options);
    ASSERT_NE(doc, nullptr);
    // One dialog belongs to the ordinary open of this survey kind, the other to the option.
    EXPECT_EQ(ui.gridAllowCancel.size(), 2u);
    auto next = Open("t410-ascii");
    ASSERT_NE(next, nullptr);
    // The count runs on from the first open: 2 + 1 = 3. An option that outlived its open would
    // give 4.
    EXPECT_EQ(ui.gridAllowCancel.size(), 3u);
}

TEST_F(DocTest, ASurveyWithoutPositionsIsRefused) {
    Stub().positions.clear();
    EXPECT_EQ(Open("t410-ascii", "empty.txt"), nullptr);
    EXPECT_EQ(messages.last(),
              "File " + (tmp / "empty.txt").string() + "\nThere are no positions in this file");
    // Auxiliary and base-station data may come without positions.
    Stub().docKind = kDocBaseStation;
    Stub().channelCount = 2;
    auto base = Open("t410-ascii", "base.txt");
    ASSERT_NE(base, nullptr);
    EXPECT_STREQ(base->m_aChannelNames[0], "DIURNAL_1");
    // Index 2 lies beyond the two channels the stub reports, so the labels are filled further than
    // the channel count.
    EXPECT_STREQ(base->m_aChannelLabels[2], "DIURNAL_3");
}

TEST_F(DocTest, AFileThatCannotBeOpenedIsNamedWithTheReason) {
    DocumentLoad load;
    load.options.importer = "t410-ascii";
    auto doc = NewDoc();
    const std::string path = (tmp / "missing.stn").string();
    EXPECT_FALSE(doc->OpenDocument(path, load));
    EXPECT_TRUE(messages.Saw(path));
    EXPECT_TRUE(messages.Saw("No such file or directory"));
    // The unreadable file is noticed before the importer is called.
    EXPECT_EQ(Stub().calls, 0);
}

TEST_F(DocTest, ImportedChannelListsAreFittedIntoTheTables) {
    Stub().channelCount = 1600;
    Stub().channelNames = {std::string(40, 'N'), "B"};
    auto doc = Open("xyz");
    ASSERT_NE(doc, nullptr);
    // The stub's 1600 channels are cut to the table size, and the last slot must still be selected
    // below.
    EXPECT_EQ(doc->m_nChannelCount, kMaxChannels);
    // A name of 40 characters keeps its first 31.
    EXPECT_EQ(std::string(doc->m_aChannelNames[0]), std::string(31, 'N'));
    EXPECT_EQ(std::string(doc->m_aChannelLabels[1]), "B");
    EXPECT_EQ(doc->m_abChannelSelected[kMaxChannels - 1], 1);
}

TEST_F(DocTest, ARbsPositionLogBecomesTheGpsDocument) {
    Stub().rbsMode = 1;
    auto doc = Open("rbs");
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->m_bGeographic, 1);
    EXPECT_EQ(doc->m_bNoSavePrompt, 1);
    EXPECT_EQ(ThisRun().gpsDocument, doc.get());
    EXPECT_EQ(doc->m_nFileKind, 1);
    EXPECT_EQ(doc->m_dCoordScale, 10000000.0);
    // Kept only to compare addresses after the document is destroyed; it must not be dereferenced
    // then.
    SurveyDoc* gone = doc.get();
    doc.reset();
    // The pointer must not outlive the document it names.
    EXPECT_EQ(ThisRun().gpsDocument, nullptr);
    EXPECT_NE(ThisRun().gpsDocument, gone);
    EXPECT_FALSE(ThisRun().gpsDocumentOpen);
}

// A KVR database of positions holds the run's GPS track: closing it frees the track's place,
// closing another document after it does not.
TEST_F(DocTest, OnlyTheDocumentThatHeldTheTrackFreesItsPlace) {
    OpenOptions positions;
    positions.format = KvrOpenOptions{2};
    auto track = Open("kvr", "track.kvr", positions);
    ASSERT_NE(track, nullptr);
    auto other = Open("t410-ascii");
    ASSERT_NE(other, nullptr);
    // Set by hand once both documents are open, so that each close is judged from a known state.
    ThisRun().gpsDocumentOpen = true;
    other.reset();
    EXPECT_TRUE(ThisRun().gpsDocumentOpen);
    track.reset();
    EXPECT_FALSE(ThisRun().gpsDocumentOpen);
}

TEST_F(DocTest, AColumnFileOfDataFeedsItsLineMarksToTheGpsDocument) {
    // The GPS track first: a column file of positions.
    auto gps = Open("column-file", "track.csv");
    ASSERT_NE(gps, nullptr);
    EXPECT_EQ(ThisRun().gpsDocument, gps.get());
    ThisRun().quendaLinesLoaded = false;

    // Then the data, with START/STOP line texts: the GPS document loads them as its line log.
    std::string seenType;
    // The replacement importer captures nothing, so it reaches this test's string through a static
    // pointer.
    static std::string* s_seen;
    s_seen = &seenType;
    // Records the key, the file kind of the receiving document and the file's content, read during
    // the import because the file is gone afterwards.
    ReplaceImporterRead("quenda", [](SurveyDoc& doc, const std::string& path, DocumentLoad& open) {
        *s_seen = open.options.importer + " kind " + std::to_string(doc.m_nFileKind) + " " +
                  TempDir::Read(path);
        return 1;
    });
    OpenOptions options;
    options.format = ColumnImportChoice{.loadChoice = 2};
    Stub().lineTexts = {"START 1", "STOP 1"};
    auto data = Open("column-file", "data.csv", options);
    ASSERT_NE(data, nullptr);
    // Each line text is written with its own CR LF, so the two texts give "START 1\r\nSTOP 1\r\n".
    EXPECT_EQ(seenType, "quenda kind 5 START 1\r\nSTOP 1\r\n");
    EXPECT_EQ(ui.mapRecalcs, 1);
    // Loading the line log must not replace the track's own source path.
    EXPECT_EQ(gps->m_strSourcePath, (tmp / "track.csv").string());
    // No entry may begin with this prefix: rfind from position 0 matches only at the start of the
    // name.
    for (const std::string& entry : tmp.Entries())
        EXPECT_EQ(entry.rfind("tvxbabel", 0), std::string::npos);
}

}  // namespace
}  // namespace tarvex::test
