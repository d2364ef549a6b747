// The open dispatch over fake openers: which opener a file reaches, what the user is told,
// and which File > Open filter is remembered.
#include "app/open/open_dispatch.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "app/open/file_open.h"
#include "app/open/program_formats.h"
#include "fake_openers.h"
#include "import/surfer/surfer_import_settings.h"
#include "model/document/run_session.h"
#include "settings/settings.h"
#include "support/file_open_line.h"
#include "support/fresh_app_state.h"
#include "support/iaga_minute_file.h"
#include "support/scripted_messages.h"
#include "support/temp_dir.h"

namespace tarvex {
namespace {

using Kind = OpenResult::Kind;
using Calls = std::vector<std::string>;

// The pointer is only an identity token: it is the address of a single static byte, so each call
// returns the same value and `r.doc` can be compared with it. There is no SurveyDoc behind it, so
// code under test must hand it on without reading through it.
SurveyDoc* FakeDocument() {
    static char storage;
    return reinterpret_cast<SurveyDoc*>(&storage);
}

// Google Test builds a new fixture for each test, but the Surfer import settings live outside it.
// They are therefore put back to defaults both before and after a test, so a load mode set in one
// test cannot decide the outcome of another.
struct OpenDispatchTest : ::testing::Test {
    OpenDispatchTest() { SurferImportSettings() = TSurferImportSettings{}; }
    ~OpenDispatchTest() override { SurferImportSettings() = TSurferImportSettings{}; }
    test::FreshAppState freshState;
    // Opens a path with no File > Open line attached, as for a dropped or recent file, so the
    // opener chain decides what it is.
    OpenResult Open(const std::string& path = "/survey/day1/file.dat") {
        return dispatch.OpenDocumentFile(path);
    }
    // A file chosen in File > Open under the line of that key.
    OpenResult OpenUnder(const char* line, const std::string& path = "/survey/day1/file.dat") {
        return dispatch.Open(OpenRequest::UnderLine(path, line));
    }
    // Members are initialised in declaration order, so this reference is bound after `freshState`
    // has been built.
    Settings& s = AppSettings();
    test::ScriptedMessages messages;
    test::FakeOpeners openers;
    test::FakeDialogs dialogs;
    // Has to stay below `openers` and `dialogs`, because it is constructed from both.
    OpenDispatch dispatch{openers, dialogs};
};

// One row per line that sends its files to its format: the line chosen, what the opener
// answers, and what must follow.
struct BranchCase {
    const char* name;
    const char* line;
    const char* opener;
    // The same value is expected back from the dispatch, so a row checks that the opener's answer
    // is passed through unchanged.
    Kind openerAnswer;
    const char* message;  // "" none
    // The filter index expected in the settings afterwards, whether or not the opener produced a
    // document.
    int filter;
};

// Two kinds of failure are told apart here. In these rows an opener that answers NotMine leads to
// the general "UNKNOWN AIRBORNE FILE TYPE", while NothingOpened leads to the format's own "CANNOT
// OPEN" text, except for the Quenda project, which ends without a message.
TEST_F(OpenDispatchTest, LineBranches) {
    const BranchCase cases[] = {
        {"quenda project", "quenda-project", "QuendaProject", Kind::NothingOpened, "", 4},
        {"quenda files", "quenda-files", "Quenda", Kind::NotMine, "UNKNOWN AIRBORNE FILE TYPE", 5},
        {"quenda gps", "quenda-gps", "Quenda", Kind::NotMine, "UNKNOWN AIRBORNE FILE TYPE", 5},
        {"prefixed declined", "prefixed-serial", "PrefixedSerial", Kind::NotMine,
         "UNKNOWN AIRBORNE FILE TYPE", 15},
        {"rbs declined", "rbs", "Rbs", Kind::NotMine, "UNKNOWN AIRBORNE FILE TYPE", 17},
        {"rbs opened", "rbs", "Rbs", Kind::Opened, "", 17},
        {"csv", "csv", "Xyz", Kind::NothingOpened, "CANNOT OPEN GSSI CSV FILE", 14},
        {"gssi", "gssi-profiler", "Gssi", Kind::NothingOpened, "CANNOT OPEN GSSI PROFILER FILE", 7},
        {"sarvo project", "sarvo-project", "SarvoProject", Kind::Opened, "", 8},
        {"sarvo files", "sarvo-files", "Sarvo", Kind::NothingOpened, "CANNOT OPEN SARVO FILE", 9},
        {"kvr", "kvr", "Kvr", Kind::NothingOpened, "CANNOT OPEN KVR FILE", 10},
    };
    for (const BranchCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        messages.Clear();
        openers.calls.clear();
        // Filled with a value other than 0, so that counters reset by the open can be told from
        // counters left alone.
        ThisRun().kindNameCounters.fill(7);
        openers.results[c.opener] = {c.openerAnswer,
                                     c.openerAnswer == Kind::Opened ? FakeDocument() : nullptr};
        const OpenResult r = OpenUnder(c.line);
        EXPECT_EQ(r.kind, c.openerAnswer);
        // Just the last call is compared, because some lines log an extension question ahead of
        // their opener: "quenda-files" gives ConfirmExtension, then Quenda.
        EXPECT_EQ(openers.calls.back(), c.opener);
        EXPECT_EQ(messages.last(), c.message);
        EXPECT_EQ(s.shell.g_iOpenFilterIndex, c.filter);
        // Opening through a project line starts the name counters again, and a plain file line
        // leaves them. So the "SarvoProject" row expects 0 and the "Sarvo" row expects the 7
        // filled in above.
        const bool project = std::string(c.opener).find("Project") != std::string::npos;
        EXPECT_EQ(ThisRun().kindNameCounters[0], project ? 0 : 7);
        // Drops this row's answer so that the next row starts with its own opener as the sole one
        // with a scripted result.
        openers.results.clear();
    }
}

// The opener of the filter chosen in File > Open declines the file: the user is told the
// file is not of that kind and may let the opener chain find what it is.
TEST_F(OpenDispatchTest, AFileTheChosenFiltersOpenerDeclinesIsSaidNotToBeOfThatKind) {
    const struct {
        const char* line;
        const char* opener;
        // The filter's text as it must appear, in brackets, in the question put to the user.
        const char* filter;
    } cases[] = {
        {"kvr", "Kvr", "KVR Files (*.kvr)"},
        {"csv", "Xyz", "CSV Comma Delimited Files (*.csv)"},
        {"gssi-profiler", "Gssi", "GSSI Profiler (*.emi)"},
        {"sarvo-files", "Sarvo", "Sarvo Files (*.*)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opener);
        for (MsgAnswer answer : {MsgAnswer::No, MsgAnswer::Yes}) {
            messages.Clear();
            openers.calls.clear();
            openers.results.clear();
            // The chosen opener has no scripted result and so declines. T430Ascii is set up as the
            // one that claims the file if the chain is allowed to run.
            openers.results["T430Ascii"] = OpenResult::Opened(FakeDocument());
            // 18 differs from the filter of each line in the table and from the 2 that T430Ascii
            // records, so an unchanged index can be recognised.
            s.shell.g_iOpenFilterIndex = 18;
            // The answer has to be in place before the open, since the question is asked while
            // `OpenUnder` is running.
            messages.Answer(answer);
            const OpenResult r = OpenUnder(c.line, "/survey/day1/line7.stn");
            // Comparing the whole list also proves that nothing else was said, such as a "CANNOT
            // OPEN" message after the question. The text names the file without its folder.
            EXPECT_EQ(messages.texts(),
                      (std::vector<std::string>{
                          "line7.stn is not of the kind chosen in File > Open (" +
                          std::string(c.filter) + ").\n\nOpen it as the kind of file it is?"}));
            EXPECT_EQ(messages.requests().front().buttons, MsgButtons::YesNo);
            // After No the chain is not entered: the chosen opener stays the last one called, and
            // the filter remembered from before is kept, not replaced by the line that turned out
            // wrong.
            if (answer == MsgAnswer::No) {
                EXPECT_EQ(r.kind, Kind::Cancelled);
                EXPECT_EQ(openers.calls.back(), c.opener);
                EXPECT_EQ(s.shell.g_iOpenFilterIndex, 18);
            } else {
                // After Yes the filter recorded belongs to the opener that claimed the file, not
                // to the line the user chose. For the "kvr" row that means 2 and not 10.
                EXPECT_EQ(r.kind, Kind::Opened);
                EXPECT_EQ(openers.calls.back(), "T430Ascii");
                EXPECT_EQ(s.shell.g_iOpenFilterIndex, 2);
            }
        }
    }
}

// The fake notes the stored folder at its first call, which shows the order: the folder is saved
// first, then openers run. Checking the setting afterwards would not reveal a folder saved too
// late.
TEST_F(OpenDispatchTest, LastFolderIsSetBeforeAnyOpenerRuns) {
    openers.results["T430Binary"] = OpenResult::Opened(FakeDocument());
    // A different starting folder, so that the new value must have come from this open.
    s.shell.g_strOpenPath = "/old/";
    const OpenResult r = Open("/field/2024/line7.bin");
    EXPECT_EQ(r.kind, Kind::Opened);
    EXPECT_EQ(r.doc, FakeDocument());
    EXPECT_EQ(openers.folderAtFirstCall, "/field/2024/");
    EXPECT_EQ(s.shell.g_strOpenPath, "/field/2024/");
    EXPECT_EQ(dialogs.splashHidden, 1);
    EXPECT_EQ(s.shell.g_iOpenFilterIndex, 1);
    // A dump claimed while the Aurix line is the stored choice keeps that line.
    s.shell.g_iOpenFilterIndex = 12;
    Open("/field/2024/line8.bin");
    EXPECT_EQ(s.shell.g_iOpenFilterIndex, 12);
}

TEST_F(OpenDispatchTest, QuendaGenericGpsAsksNothingQuendaFilesAskTheExtension) {
    openers.results["Quenda"] = OpenResult::Opened(FakeDocument());
    OpenUnder("quenda-gps", "/gps/a.txt");
    EXPECT_EQ(openers.calls, (Calls{"Quenda"}));  // generic GPS data: no extension question
    OpenUnder("quenda-files", "/gps/b.txt");
    // The log was not cleared after the first open, so its first "Quenda" comes from the GPS file.
    // The second open adds the question and then the opener.
    EXPECT_EQ(openers.calls, (Calls{"Quenda", "ConfirmExtension", "Quenda"}));
    openers.calls.clear();
    Open("/gps/c.txt");  // no line: the chain, which the binary opener heads
    EXPECT_EQ(openers.calls.front(), "T430Binary");
}

TEST_F(OpenDispatchTest, ExtensionQuestionOnlyWhileTheFilterIsRecorded) {
    // Zero stands for the user refusing the extension. The dispatch then answers NotMine without
    // calling the opener.
    openers.confirmExtension = 0;
    EXPECT_EQ(OpenUnder("quenda-files", "/x/log.bin").kind, Kind::NotMine);
    EXPECT_EQ(openers.calls, (Calls{"ConfirmExtension"}));
    EXPECT_EQ(s.shell.g_iOpenFilterIndex, 1);  // untouched: no opener ran

    // The map view re-opening a file records nothing: no question, no filter.
    OpenRequest reopen = OpenRequest::UnderLine("/x/log.bin", "quenda-files");
    // This one flag switches off both the question and the storing of the filter. The refusal set
    // above is still in force, so if the question were asked here the open would end as NotMine
    // instead of Opened.
    reopen.recordLine = false;
    openers.calls.clear();
    openers.results["Quenda"] = OpenResult::Opened(FakeDocument());
    EXPECT_EQ(dispatch.Open(reopen).kind, Kind::Opened);
    EXPECT_EQ(openers.calls, (Calls{"Quenda"}));
    EXPECT_EQ(s.shell.g_iOpenFilterIndex, 1);
}

TEST_F(OpenDispatchTest, SarvoFilesNoOpensNothing) {
    openers.confirmExtension = 0;
    EXPECT_EQ(OpenUnder("sarvo-files", "/s/log.bin").kind, Kind::NotMine);
    EXPECT_EQ(openers.calls, (Calls{"ConfirmExtension"}));
    // A refused extension question also ends as NotMine, but the user has just answered it, so
    // neither an error nor the "not of the kind chosen" question may follow.
    EXPECT_TRUE(messages.requests().empty());
}

TEST_F(OpenDispatchTest, GssiFailureIsQuietAfterTheUserCancelledTheImport) {
    // A load that ended without a word: the failure is reported.
    openers.results["Gssi"] = OpenResult::NothingOpened();
    OpenUnder("gssi-profiler");
    EXPECT_EQ(messages.last(), "CANNOT OPEN GSSI PROFILER FILE");

    // A cancel during this import: the user knows, no message.
    messages.Clear();
    // The scripted result is still NothingOpened, as in the first half. The cancel during the
    // import is the one difference, so it must be what silences the message.
    openers.gssiImportCancels = true;
    EXPECT_EQ(OpenUnder("gssi-profiler").kind, Kind::NothingOpened);
    EXPECT_TRUE(messages.requests().empty());
}

// The dialog has the last word on the path: the opener receives the chosen file, not the one
// passed in. The prefix policy and prefix string go to the stored settings, while the channel
// names go to the state of this run.
TEST_F(OpenDispatchTest, PrefixedSerialDataStoresTheDialogsChoices) {
    dialogs.prefixedPath = "/p/chosen.txt";
    openers.results["PrefixedSerial"] = OpenResult::Opened(FakeDocument());
    EXPECT_EQ(OpenUnder("prefixed-serial", "/p/given.txt").kind, Kind::Opened);
    EXPECT_EQ(openers.lastPath, "/p/chosen.txt");
    EXPECT_EQ(s.imports.m_nPrefixPolicy, 2);
    EXPECT_EQ(s.imports.m_strPrefixString, "$MAG");
    EXPECT_EQ(ThisRun().prefixedChannelNames, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(s.shell.g_iOpenFilterIndex, 15);

    // Leaving the dialog without OK ends the step before an opener is called, and gives
    // NothingOpened instead of NotMine.
    dialogs.prefixedOk = false;
    openers.calls.clear();
    EXPECT_EQ(OpenUnder("prefixed-serial").kind, Kind::NothingOpened);
    EXPECT_TRUE(openers.calls.empty());
}

// NothingOpened counts as a claim and ends the chain; NotMine is what passes a file on. With Kvr
// claiming, Sarvo and Quenda, which come after it, are not called.
TEST_F(OpenDispatchTest, ChainStopsAtTheFirstClaim) {
    openers.results["Kvr"] = OpenResult::NothingOpened();
    EXPECT_EQ(Open().kind, Kind::NothingOpened);
    EXPECT_EQ(openers.calls, (Calls{"T430Binary", "T430Ascii", "T410Ascii", "DetectT450",
                                    "GpsPositions", "Xyz", "Gssi", "Kvr"}));
    EXPECT_EQ(s.shell.g_iOpenFilterIndex, 10);  // claimed: recorded even though nothing opened
    EXPECT_TRUE(messages.requests().empty());

    // Each name is paired with the filter index its claim must leave behind.
    const std::pair<const char*, int> filters[] = {{"T430Ascii", 2}, {"T410Ascii", 3}, {"Xyz", 14},
                                                   {"Gssi", 7},      {"Kvr", 10},      {"Sarvo", 9},
                                                   {"Quenda", 5}};
    for (auto [name, filter] : filters) {
        SCOPED_TRACE(name);
        // Set again for each opener, so a match cannot be left over from the round before.
        s.shell.g_iOpenFilterIndex = 18;
        openers.results.clear();
        openers.results[name] = OpenResult::Opened(FakeDocument());
        EXPECT_EQ(Open().kind, Kind::Opened);
        EXPECT_EQ(s.shell.g_iOpenFilterIndex, filter);
    }
}

// A stored filter of 3 ends the chain at the "T-410 filter" step, which sits after the T-450 log
// and before GPS positions. A file not claimed by then gives NothingOpened, with no message and no
// column dialog.
TEST_F(OpenDispatchTest, AfterTheT410FilterOtherFilesStopSilently) {
    s.shell.g_iOpenFilterIndex = 3;
    EXPECT_EQ(Open().kind, Kind::NothingOpened);
    EXPECT_EQ(openers.calls, (Calls{"T430Binary", "T430Ascii", "T410Ascii", "DetectT450"}));
    EXPECT_TRUE(messages.requests().empty());
    EXPECT_TRUE(dialogs.columnCalls.empty());
}

TEST_F(OpenDispatchTest, T450Variants) {
    // The cancel ends the whole chain, not just this step; otherwise the file would go on to
    // GpsPositions and the openers after it.
    openers.t450.variant = 10;  // the user cancelled the load question
    EXPECT_EQ(Open().kind, Kind::NothingOpened);
    EXPECT_EQ(openers.calls.back(), "DetectT450");

    openers.calls.clear();
    openers.t450.variant = 3;
    openers.results["T450Csv"] = OpenResult::Opened(FakeDocument());
    EXPECT_EQ(Open("/t/log.csv").kind, Kind::Opened);
    EXPECT_EQ(openers.t450OpenedPath, "/t/log.csv");
    // An empty source path goes with a file opened directly. It is filled in when a temporary file
    // is opened in place of the user's, as in the gradiometer test.
    EXPECT_EQ(openers.t450SourcePath, "");
}

TEST_F(OpenDispatchTest, T420GradiometerLogsGoThroughATemporaryFileThatIsAlwaysRemoved) {
    test::TempDir tmp(true);
    openers.t450.variant = 7;
    // A non-zero result makes the reformatting fail, and its error text must reach the user.
    openers.preprocessResult = 1;
    openers.preprocessError = "no pairs";
    // Google Test allows one stderr capture at a time, so each capture must be ended with
    // GetCapturedStderr before the next begins.
    testing::internal::CaptureStderr();
    EXPECT_EQ(Open("/t/grad.csv").kind, Kind::NothingOpened);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(messages.last(), "T-420 Reformat error: no pairs");
    EXPECT_EQ(messages.requests().back().icon, MsgIcon::Information);
    EXPECT_NE(log.find("Tmp file name " + openers.preprocessOut), std::string::npos) << log;
    // `rfind` with position 0 can match just at the start, so a result of 0 means the name begins
    // with "t420grad".
    EXPECT_EQ(std::filesystem::path(openers.preprocessOut).filename().string().rfind("t420grad", 0),
              0u);
    // The temporary file must be gone after a failed reformat too, not just after a successful
    // open.
    EXPECT_FALSE(std::filesystem::exists(openers.preprocessOut));

    openers.preprocessResult = 0;
    openers.results["T450Csv"] = OpenResult::Opened(FakeDocument());
    testing::internal::CaptureStderr();
    EXPECT_EQ(Open("/t/grad.csv").kind, Kind::Opened);
    testing::internal::GetCapturedStderr();
    // The opener reads the temporary file but is also given the original path, so the user's own
    // file name is not lost.
    EXPECT_EQ(openers.t450OpenedPath, openers.preprocessOut);
    EXPECT_EQ(openers.t450SourcePath, "/t/grad.csv");
    // Guards the order of cleanup: the file may be removed only once the opener has finished with
    // it.
    EXPECT_TRUE(openers.t450TempExistedWhileOpening);
    EXPECT_FALSE(std::filesystem::exists(openers.preprocessOut));
    EXPECT_TRUE(tmp.Entries().empty());
}

// Cancelling a column dialog that the chain reached means nobody claimed the file, so the answer
// is NotMine with a message. Under the column-file line the same cancel gives Cancelled and no
// message.
TEST_F(OpenDispatchTest, NobodysFileEndsInTheColumnDialogThenUnknownFileType) {
    dialogs.columnAnswer = ColumnDialogAnswer::Cancel;
    EXPECT_EQ(Open().kind, Kind::NotMine);
    EXPECT_EQ(dialogs.columnCalls.size(), 1u);
    EXPECT_EQ(messages.texts(), (std::vector<std::string>{"UNKNOWN FILE TYPE"}));

    // A dropped, recent or --open file belongs to no File > Open selection: the next such file
    // goes through the opener chain again, and a station file is a survey.
    openers.calls.clear();
    openers.results["T430Ascii"] = OpenResult::Opened(FakeDocument());
    EXPECT_EQ(Open("/survey/day1/line7.stn").kind, Kind::Opened);
    EXPECT_EQ(openers.calls, (Calls{"T430Binary", "T430Ascii"}));
    // The count is still 1, so the second file was opened without showing the dialog again.
    EXPECT_EQ(dialogs.columnCalls.size(), 1u);
}

// Within one File > Open selection the files after one that reached the column dialog go to
// the dialog first; when the selection ends, so does the flag.
TEST_F(OpenDispatchTest, ColumnDialogFirstOnlyForTheRestOfTheSameSelection) {
    dialogs.columnAnswer = ColumnDialogAnswer::Ok;
    openers.results["Surfer"] = OpenResult::Opened(FakeDocument());
    OpenChosenFiles(
        test::FileOpenLine(test::kAllFilesLine, openers.registry), {"/a/one.dat", "/a/two.dat"},
        [&](const OpenRequest& request) { dispatch.Open(request); }, openers.registry);
    // The first file passes ten openers before the dialog and Surfer. The second adds one more
    // "Surfer" and nothing else, because it went straight to the dialog.
    EXPECT_EQ(openers.calls,
              (Calls{"T430Binary", "T430Ascii", "T410Ascii", "DetectT450", "GpsPositions", "Xyz",
                     "Gssi", "Kvr", "Sarvo", "Quenda", "Surfer", "Surfer"}));
    EXPECT_EQ(dialogs.columnCalls.size(), 2u);

    // This open lies outside the selection, so it must start at the head of the chain again.
    openers.calls.clear();
    openers.results["T430Ascii"] = OpenResult::Opened(FakeDocument());
    EXPECT_EQ(Open("/a/line7.stn").kind, Kind::Opened);
    EXPECT_EQ(openers.calls, (Calls{"T430Binary", "T430Ascii"}));
}

// The IAGA 2002 preset reaches the dialog and, with the user's edit in the dialog, the opener
// in the request; the user's own settings are never touched, while the dialog shows, while
// the file opens or afterwards, whichever way the step ends.
TEST_F(OpenDispatchTest, IagaPresetGoesToTheOpenAloneOnEveryExit) {
    test::TempDir dir;
    const std::string iaga =
        dir.Write("obs20240101dmin.MiN", test::IagaMinuteFile("1.00")).string();
    const ColumnDialogAnswer answers[] = {ColumnDialogAnswer::Ok, ColumnDialogAnswer::Cancel,
                                          ColumnDialogAnswer::Unreadable};
    for (bool gpsOpen : {false, true}) {
        for (ColumnDialogAnswer answer : answers) {
            SCOPED_TRACE(testing::Message() << int(answer) << " gps " << gpsOpen);
            SetUp();
            messages.Clear();
            dialogs.columnCalls.clear();
            dialogs.headerLinesSeenByDialog.clear();
            dialogs.userHeaderLinesWhileShown.clear();
            ThisRun().gpsDocumentOpen = gpsOpen;
            // Each of these user values differs from the one the preset uses (3 against 5, "!"
            // against "#", 2.5 against 1.0), so a preset leaking into the stored settings would
            // show up.
            s.imports.m_nSurferHeaderLines = 3;
            s.imports.m_strSurferComments = "!";
            s.imports.m_nSurferTimeFormat = 1;
            s.imports.m_bSurferAdvanced = 0;
            s.imports.m_dSurferScaleData = 2.5;
            dialogs.columnAnswer = answer;
            // Cleared to values no open would leave, so that a round in which the opener does not
            // run cannot pass on what an earlier round saw.
            openers.surferHeaderLinesSeen = -1;
            openers.surferReadingSeen.reset();
            openers.results["Surfer"] = OpenResult::Opened(FakeDocument());
            const OpenResult r = OpenUnder("column-file", iaga);
            // An assertion that stops the test, because `front()` on an empty vector is undefined.
            ASSERT_FALSE(dialogs.columnCalls.empty());
            EXPECT_TRUE(dialogs.columnCalls.front().iaga);
            EXPECT_EQ(dialogs.columnCalls.front().howToLoad, 3);
            EXPECT_EQ(dialogs.columnCalls.front().dataEntry, 3);
            EXPECT_EQ(dialogs.headerLinesSeenByDialog.front(), 5);
            // The dialog shows 5 header lines while the stored setting still reads 3: the preset
            // is handed over separately and not written into the settings for the duration.
            for (int user : dialogs.userHeaderLinesWhileShown) EXPECT_EQ(user, 3);
            // Unreadable names: the chain's own column dialog gets the preset as well.
            if (answer == ColumnDialogAnswer::Unreadable && !gpsOpen) {
                EXPECT_EQ(dialogs.headerLinesSeenByDialog, (std::vector<int>{5, 5}));
            }
            // A base-station recording opens beside an open GPS survey too.
            if (answer == ColumnDialogAnswer::Ok) {
                EXPECT_EQ(r.kind, Kind::Opened);
                // Two views from inside the opener: the stored setting is still the user's 3,
                // while the reading carried by the request holds 6, the preset's 5 plus the one
                // line added in the dialog.
                EXPECT_EQ(openers.surferHeaderLinesSeen, 3);
                ASSERT_TRUE(openers.surferReadingSeen.has_value());
                const ColumnFileReading& seen = *openers.surferReadingSeen;
                EXPECT_EQ(seen.imports.m_nSurferHeaderLines, 6);  // the preset plus the edit
                EXPECT_EQ(seen.imports.m_strSurferComments, "#");
                EXPECT_EQ(seen.imports.m_nSurferTimeFormat, 2);
                EXPECT_EQ(seen.imports.m_bSurferAdvanced, 1);
                EXPECT_EQ(seen.imports.m_dSurferScaleData, 1.0);
                EXPECT_TRUE(seen.iagaNoReadings);
                EXPECT_TRUE(messages.requests().empty());
            }
            if (answer == ColumnDialogAnswer::Cancel) {
                EXPECT_EQ(r.kind, Kind::Cancelled);
            }
            // Checked in each of the six rounds, so cancelling or failing to read the names must
            // leave the settings as intact as a successful open.
            EXPECT_EQ(s.imports.m_nSurferHeaderLines, 3);
            EXPECT_EQ(s.imports.m_strSurferComments, "!");
            EXPECT_EQ(s.imports.m_nSurferTimeFormat, 1);
            EXPECT_EQ(s.imports.m_bSurferAdvanced, 0);
            EXPECT_EQ(s.imports.m_dSurferScaleData, 2.5);
        }
    }
}

// With a GPS survey open, the column-file step refuses only a file that would bring a
// second track; data and base-station recordings load beside it. A file that reaches the
// step through the cascade (no line, or "Open it as the kind of file it is?" under another
// line) is treated as one chosen under the column-file line.
TEST_F(OpenDispatchTest, ColumnFileBesideAGpsDocumentIsRefusedOnlyWhenItLoadsPositions) {
    const struct {
        int loadMode;
        bool refused;
    } cases[] = {{kSurferPositionsAndData, true},
                 {kSurferPositionsOnly, true},
                 {kSurferDataOnly, false},
                 {kSurferBaseStation, false}};
    const Calls cascade = {"T430Binary", "T430Ascii", "T410Ascii", "DetectT450", "GpsPositions",
                           "Xyz",        "Gssi",      "Kvr",       "Sarvo",      "Quenda"};
    // The three ways a file can reach the column-file step; the outcome must depend on the load
    // mode and not on the way taken.
    enum class Way { ColumnLine, Cascade, StationLineThenYes };
    for (Way way : {Way::ColumnLine, Way::Cascade, Way::StationLineThenYes}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.loadMode << " way " << int(way));
            messages.Clear();
            openers.calls.clear();
            openers.results.clear();
            ThisRun().gpsDocumentOpen = true;
            SurferImportSettings().iLoadMode = c.loadMode;
            dialogs.columnAnswer = ColumnDialogAnswer::Ok;
            openers.results["Surfer"] = OpenResult::Opened(FakeDocument());
            std::vector<std::string> told;
            OpenResult r;
            if (way == Way::ColumnLine) {
                r = OpenUnder("column-file", "/mag/base.dat");
            } else if (way == Way::Cascade) {
                r = Open("/mag/base.dat");
            } else {
                // T430Ascii declines the file, which raises the question about its kind; Yes sends
                // the file into the chain.
                messages.Answer(MsgAnswer::Yes);
                r = OpenUnder("t430-ascii", "/mag/base.dat");
                told.push_back(
                    "base.dat is not of the kind chosen in File > Open (T-430/431/420 Ascii "
                    "Files (*.stn)).\n\nOpen it as the kind of file it is?");
            }
            // The expected calls are built from the way taken. For a station line with data only
            // they are T430Ascii, the ten of the cascade and Surfer, so T430Ascii appears twice:
            // once for the line and once in the chain.
            Calls expected = way == Way::ColumnLine ? Calls{} : cascade;
            if (way == Way::StationLineThenYes) expected.insert(expected.begin(), "T430Ascii");
            // A refused file must be stopped before the Surfer opener is called, not after it has
            // loaded something.
            if (!c.refused) expected.push_back("Surfer");
            // Appended last because the question about the file's kind, where there is one, comes
            // before the refusal.
            if (c.refused) told.push_back("ONLY ALLOW ONE GPS OR SURFER FILE TO BE OPEN AT A TIME");
            EXPECT_EQ(r.kind, c.refused ? Kind::NothingOpened : Kind::Opened);
            EXPECT_EQ(messages.texts(), told);
            EXPECT_EQ(openers.calls, expected);
        }
    }
}

TEST_F(OpenDispatchTest, ColumnFileWithoutIagaExtensionGetsNoPreset) {
    s.imports.m_nSurferHeaderLines = 3;
    dialogs.columnAnswer = ColumnDialogAnswer::Cancel;
    EXPECT_EQ(OpenUnder("column-file", "/mag/grid.dat").kind, Kind::Cancelled);
    EXPECT_FALSE(dialogs.columnCalls.front().iaga);
    // The dialog gets the user's own 3 header lines, not the 5 of the preset.
    EXPECT_EQ(dialogs.headerLinesSeenByDialog, (std::vector<int>{3}));
    EXPECT_TRUE(messages.requests().empty());
}

// Any other column file is read as the user set it in the dialog, and the edit is kept for
// the next one.
TEST_F(OpenDispatchTest, ColumnFileDialogEditIsTheUsersAndReadsTheFile) {
    s.imports.m_nSurferHeaderLines = 3;
    dialogs.columnAnswer = ColumnDialogAnswer::Ok;
    openers.results["Surfer"] = OpenResult::Opened(FakeDocument());
    EXPECT_EQ(OpenUnder("column-file", "/mag/grid.dat").kind, Kind::Opened);
    EXPECT_EQ(s.imports.m_nSurferHeaderLines, 4);
    EXPECT_EQ(openers.surferHeaderLinesSeen, 4);
    ASSERT_TRUE(openers.surferReadingSeen.has_value());
    EXPECT_EQ(openers.surferReadingSeen->imports.m_nSurferHeaderLines, 4);
    EXPECT_FALSE(openers.surferReadingSeen->iagaNoReadings);
}

TEST_F(OpenDispatchTest, AnOpenerThatThrowsCountsAsDeclining) {
    // Sarvo comes just before Quenda in the chain, so Quenda claiming the file shows that the
    // exception was caught and the chain went on. The exception's text must still reach stderr.
    class ThrowingSarvo final : public test::FakeOpeners {
    public:
        OpenResult OpenSarvoFile(const std::string&) override {
            throw std::runtime_error("bad log");
        }
    } throwing;
    throwing.results["Quenda"] = OpenResult::Opened(FakeDocument());
    // The fixture's own dispatch is tied to the ordinary fake openers, so this test needs one
    // built on the throwing set.
    OpenDispatch d{throwing, dialogs};
    testing::internal::CaptureStderr();
    EXPECT_EQ(d.OpenDocumentFile("/s/x.log").kind, Kind::Opened);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("bad log"), std::string::npos);
}

// Order decides who gets a file that more than one format would accept, so a new or moved format
// has to be entered here deliberately. The list also holds steps that leave no entry in the fake
// openers' call lists above, such as "Surfer grids" and "T-410 filter".
TEST_F(OpenDispatchTest, ChainOrderIsPinned) {
    FormatRegistry formats;
    for (FileFormat& format : ProgramFormats()) formats.Add(std::move(format));
    std::string names;
    // Joining the names into one string lets a single comparison cover both the order and the
    // number of steps.
    for (const FormatRegistry::Step& step : formats.Cascade()) names += step.step->name + ";";
    EXPECT_EQ(names,
              "Surfer grids;T-430 binary;T-430 ASCII;T-410 ASCII;T-450 log;T-410 filter;GPS "
              "positions;XYZ;GSSI profiler;KVR;Sarvo;Quenda NT;RES2DINV data;");
}

// The trailing slash is kept, so folder plus file name gives the path back. A bare file name has
// no folder and gives an empty string, not "/" or ".".
TEST(OpenDispatchFolder, FolderOfPath) {
    EXPECT_EQ(FolderOfPath("/a/b/c.stn"), "/a/b/");
    EXPECT_EQ(FolderOfPath("/c.stn"), "/");
    EXPECT_EQ(FolderOfPath("c.stn"), "");
}

}  // namespace
}  // namespace tarvex
