// The openers of T-430/431 station files and dumps: which files they claim, the survey kind
// they hand the reader, the template they choose, and the old-format conversion.
#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "instruments/dump/t430_binary_opener.h"
#include "instruments/station/import_430_ascii.h"
#include "instruments/station/station_line_writer.h"
#include "instruments/station/t430_ascii_opener.h"
#include "model/document/run_session.h"
#include "model/document/survey_doc.h"
#include "model/load/document_load.h"
#include "model/open/document_templates.h"
#include "model/open/format_registry.h"
#include "settings/instrument_file_settings.h"
#include "settings/settings.h"
#include "support/dump/dump_encoder.h"
#include "support/program_wait_stand_in.h"
#include "support/scripted_messages.h"
#include "support/stub_program.h"
#include "support/temp_dir.h"

namespace tarvex {
namespace {

// What the template was asked to open, with what its load was asked.
struct TemplateCall {
    TemplateKind kind;
    std::string path;
    std::string importer;
    // An answer a to the survey question comes out as a + 1 and a header type t as -(t + 1), save
    // for the geographic simple survey; so the sign tells a kind read from a header from one that
    // was not.
    int surveyValue;
    int geographic;
};

// Stands in for the two hooks through which the openers reach the program: the template, which
// loads a document, and the question, which asks the user. Each hook records what it was given and
// answers from a member, so a test sets `loads` and `answer`, calls an opener, then looks at
// `calls` and `asked`.
struct OpenerFixture : ::testing::Test {
    void SetUp() override {
        ResetSettings();
        ResetThisRun();
        TemplateOpener() = [this](TemplateKind kind, const std::string& path, DocumentLoad& load,
                                  bool) -> SurveyDoc* {
            const OpenOptions& o = load.options;
            calls.push_back({kind, path, o.importer, T430SurveyValueOf(o), o.geographic ? 1 : 0});
            // A null document is how the template reports a load that failed. Otherwise the opener
            // gets a pointer to the fixture's own document, so a test can see what the opener
            // changes on it.
            return loads ? &doc : nullptr;
        };
        T430SurveyTypeQuestion() = [this](int last) {
            asked.push_back(last);
            return answer;
        };
    }
    void TearDown() override {
        // Both hooks are program-wide and hold a pointer to this fixture, so they must be cleared
        // before it is destroyed.
        TemplateOpener() = nullptr;
        T430SurveyTypeQuestion() = nullptr;
        Formats().Clear();
        ResetThisRun();
        ResetSettings();
    }

    // `start`: what an editor may put before the first line (a UTF-8 byte-order mark).
    std::string Station(const std::string& name, int headerType, int geographic = 0,
                        const std::string& start = {}) {
        std::string text = start;
        // A negative type writes no header line, which leaves a file with a single reading and
        // nothing to tell its survey kind.
        if (headerType >= 0) AppendSurveyHeaderLine(text, headerType, geographic);
        AppendReadingLine(text, StationLayout::FixedColumns, 48000.5, 48001.5,
                          StationTime{10, 0, 0, 0, 5, 12, 3}, 0);
        return dir.Write(name, text).string();
    }

    test::TempDir dir;
    test::ScriptedMessages messages;
    SurveyDoc doc;
    bool loads = true;
    int answer = 0;
    std::vector<int> asked;
    std::vector<TemplateCall> calls;
};

TEST_F(OpenerFixture, StationHeaderDecidesSurveyKindAndTemplate) {
    struct Row {
        int headerType, geographic;
        TemplateKind kind;
        int surveyValue, geographicDuringOpen;
    };
    const Row rows[] = {
        {0, 0, TemplateKind::Map, -1, 0},
        {0, 1, TemplateKind::Map, -2, 1},  // a geographic simple survey reads as mapped
        {1, 0, TemplateKind::Map, -2, 0},
        {1, 1, TemplateKind::Map, -2, 1},
        {2, 0, TemplateKind::BaseStation, -3, 0},
        {3, 0, TemplateKind::Map, -4, 0},
    };
    // Every row runs twice, since the three bytes of a byte-order mark come before the header's
    // first character and must not keep it from being recognized.
    for (const Row& row : rows)
        for (const std::string start : {"", "\xEF\xBB\xBF"}) {
            SCOPED_TRACE(::testing::Message()
                         << "type " << row.headerType << " geo " << row.geographic
                         << " byte-order mark " << !start.empty());
            calls.clear();
            // One document serves all rounds, so a flag left at 1 by the round before would let
            // the last check pass without the opener setting it.
            doc.m_bGeographic = 0;
            const std::string path = Station("survey.stn", row.headerType, row.geographic, start);
            const OpenResult r = OpenT430AsciiFile(path);
            EXPECT_EQ(r.kind, OpenResult::Kind::Opened);
            ASSERT_EQ(calls.size(), 1u);
            EXPECT_EQ(calls[0].kind, row.kind);
            EXPECT_EQ(calls[0].path, path);
            EXPECT_EQ(calls[0].importer, "t430-ascii");
            EXPECT_EQ(calls[0].surveyValue, row.surveyValue);
            EXPECT_EQ(calls[0].geographic, row.geographicDuringOpen);
            EXPECT_EQ(doc.m_bGeographic, row.geographic);
        }
    EXPECT_TRUE(asked.empty());
}

TEST_F(OpenerFixture, StationWithoutHeaderAsksTheSurveyKindAndRemembersIt) {
    const std::string path = Station("noheader.stn", -1);
    struct Row {
        int answer;
        TemplateKind kind;
        int surveyValue;
    };
    const Row rows[] = {
        {0, TemplateKind::Map, 1}, {1, TemplateKind::Map, 2}, {2, TemplateKind::BaseStation, 3}};
    // Seeds the stored answer, so that the first question must be given 1. After that each round's
    // answer is the next one's argument: 1, then 0, then 1.
    AppInstrumentFileSettings().g_i430SurveyType = 1;
    int last = 1;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.answer);
        calls.clear();
        asked.clear();
        answer = row.answer;
        EXPECT_EQ(OpenT430AsciiFile(path).kind, OpenResult::Kind::Opened);
        EXPECT_EQ(asked, std::vector<int>{last});
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].kind, row.kind);
        EXPECT_EQ(calls[0].surveyValue, row.surveyValue);
        EXPECT_EQ(AppInstrumentFileSettings().g_i430SurveyType, row.answer);
        last = row.answer;
    }

    // Opened as a logger's channel, or again for the GPS map of the survey (a cascade open):
    // nothing is asked, the survey is mapped, the user's last answer stays.
    for (bool OpenOptions::*mode : {&OpenOptions::loggerChannel, &OpenOptions::gpsTrack}) {
        calls.clear();
        asked.clear();
        OpenOptions options;
        options.*mode = true;
        EXPECT_EQ(OpenT430AsciiFile(path, options).kind, OpenResult::Kind::Opened);
        EXPECT_TRUE(asked.empty());
        ASSERT_EQ(calls.size(), 1u);
        // The value of a mapped survey, not one derived from the stored answer: that is 2 by now,
        // a base station, and would give 3.
        EXPECT_EQ(calls[0].surveyValue, 2);
        EXPECT_EQ(AppInstrumentFileSettings().g_i430SurveyType, last);
    }
}

TEST_F(OpenerFixture, SurveysOpenInTheAirborneViewWhenTheMapViewIsOff) {
    OpenOptions airborne;
    // Only the survey follows the view setting: type 1 goes to the airborne template, while type
    // 2, a base station, keeps its own.
    airborne.inMapView = false;
    OpenT430AsciiFile(Station("s.stn", 1), airborne);
    OpenT430AsciiFile(Station("b.stn", 2), airborne);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].kind, TemplateKind::Airborne);
    EXPECT_EQ(calls[1].kind, TemplateKind::BaseStation);

    test::DumpEncoder survey;  // mapped
    survey.Reading(10, 48000000, 48001000);
    const auto bytes = survey.Build();
    const std::string dump = dir.Write("s.bin", std::string(bytes.begin(), bytes.end())).string();
    EXPECT_EQ(OpenT430BinaryFile(dump, airborne).kind, OpenResult::Kind::Opened);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[2].kind, TemplateKind::Airborne);
    EXPECT_EQ(calls[2].importer, "t430-binary");
}

TEST_F(OpenerFixture, OtherFilesAreDeclinedSilentlyAndAFailedLoadOpensNothing) {
    // The three ways to be declined: a text file of another layout, a directory and a path with no
    // file. Each goes through both openers, and none may bring up a question or a message, because
    // another opener may still claim the file.
    const std::string text = dir.Write("notes.txt", "Line #,Station\r\n1,2\r\n").string();
    for (const std::string& path : {text, dir.path().string(), (dir / "gone.stn").string()}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(OpenT430AsciiFile(path).kind, OpenResult::Kind::NotMine);
        EXPECT_EQ(OpenT430BinaryFile(path).kind, OpenResult::Kind::NotMine);
    }
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(asked.empty());
    EXPECT_TRUE(messages.requests().empty());

    // This time the file is claimed and the template returns null. The result is NothingOpened and
    // not NotMine, which keeps the two cases apart for the caller.
    loads = false;
    EXPECT_EQ(OpenT430AsciiFile(Station("bad.stn", 1)).kind, OpenResult::Kind::NothingOpened);
}

// A dump of the first format version: the converter on PATH writes the station file that
// is then opened in its place.
struct FirstVersionDump : OpenerFixture {
    void SetUp() override {
        OpenerFixture::SetUp();
        Formats().Add(T430AsciiFormat());
        // The encoder is asked for major version 2 and the version byte is then overwritten, which
        // gives a dump marked as version 1 around a body built for version 2. That is enough here,
        // as the converter put on PATH is a script that never reads the dump.
        test::DumpEncoder encoder(test::DumpOptions{.major = 2});
        encoder.Reading(10, 48000000, 48001000);
        std::vector<uint8_t> bytes = encoder.Build();
        bytes[1] = 1;  // major version 1
        dump = dir.Write("old.bin", std::string(bytes.begin(), bytes.end())).string();
        const char* path = std::getenv("PATH");
        oldPath = path ? path : "";
    }
    void TearDown() override {
        ::setenv("PATH", oldPath.c_str(), 1);
        OpenerFixture::TearDown();
    }
    // Puts a shell script named unspool1 first on PATH. It lists its arguments in `args`, one to a
    // line, copies a ready station file to its second argument and ends with exitCode. The copy is
    // made whatever the exit code, so a failing run also leaves output behind that the opener has
    // to clear away.
    void Converter(int exitCode) {
        const std::string station = Station("converted.src", 1);
        const std::string script = "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" +
                                   (dir / "args").string() + "'\ncp '" + station +
                                   "' \"$2\"\nexit " + std::to_string(exitCode) + "\n";
        const std::string bin = (dir / "bin").string();
        std::filesystem::create_directories(bin);
        // The script can be run only once its mode is set after writing. Its directory goes ahead
        // of the old PATH, so this unspool1 is found first while cp stays reachable; a second call
        // rebuilds PATH from oldPath and does not lengthen it.
        dir.Write("bin/unspool1", script);
        ::chmod((bin + "/unspool1").c_str(), 0755);
        ::setenv("PATH", (bin + ":" + oldPath).c_str(), 1);
    }
    std::string dump, oldPath;
};

TEST_F(FirstVersionDump, ConvertedStationFileIsOpened) {
    Converter(0);
    const OpenResult r = OpenT430BinaryFile(dump);
    EXPECT_EQ(r.kind, OpenResult::Kind::Opened);
    const std::string station = (dir / "old.stn").string();
    // The converter writes beside the station file, which it replaces once it succeeded.
    EXPECT_EQ(test::TempDir::Read(dir / "args").rfind(dump + "\n" + station + ".tarvex-save-", 0),
              0u);
    EXPECT_EQ(test::TempDir::Read(dir / "old.stn"), test::TempDir::Read(dir / "converted.src"));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].path, station);
    EXPECT_EQ(calls[0].importer, "t430-ascii");
    EXPECT_TRUE(messages.requests().empty());
}

TEST_F(FirstVersionDump, FailedOrMissingConverterLeavesTheFileToTheOtherOpeners) {
    Converter(3);
    const auto older = dir.Write("old.stn", "an older station file");
    // A nonzero exit is not told to the user. The result is NotMine, with no message, so the other
    // openers get their turn.
    EXPECT_EQ(OpenT430BinaryFile(dump).kind, OpenResult::Kind::NotMine);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(messages.requests().empty());
    // What a failed converter wrote never replaces the older file, nor stays beside it.
    EXPECT_EQ(test::TempDir::Read(older), "an older station file");
    EXPECT_EQ(dir.Entries(),
              (std::vector<std::string>{"args", "bin", "converted.src", "old.bin", "old.stn"}));

    // A write-protected station file is refused before the converter runs, root included.
    Converter(0);
    // Removed so that finding it again would mean the converter had been started.
    std::filesystem::remove(dir / "args");
    std::filesystem::permissions(older, std::filesystem::perms::owner_read);
    EXPECT_EQ(OpenT430BinaryFile(dump).kind, OpenResult::Kind::NotMine);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"Cannot write " + older.string() +
                                                         ": it is write-protected"});
    EXPECT_FALSE(std::filesystem::exists(dir / "args"));
    EXPECT_EQ(test::TempDir::Read(older), "an older station file");
    std::filesystem::permissions(older, std::filesystem::perms::owner_all);
    messages.Clear();

    ::setenv("PATH", (dir / "nowhere").c_str(), 1);
    // PATH now names a directory that does not exist. bin/unspool1 is still on disk but can no
    // longer be found, and this failure, unlike a nonzero exit, is told to the user.
    EXPECT_EQ(OpenT430BinaryFile(dump).kind, OpenResult::Kind::NotMine);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{
                                    "Unable to launch UNSPOOL1, make sure unspool1 is in a PATHed "
                                    "directory and try again."});
    EXPECT_TRUE(calls.empty());
}

// The converter runs in a wait window: Cancel there ends it, opens nothing and leaves the
// older station file as it was, with no temporary file beside it.
TEST_F(FirstVersionDump, ACancelledConversionEndsTheConverterAndLeavesTheOlderStationFile) {
    const std::filesystem::path pid = dir / "pid";
    // Used in place of Converter(): the command handed to the script writes part of a file to its
    // second argument, so a cancelled run has unfinished output to clear away.
    test::StubProgramOnPath stub(
        dir / "bin", "unspool1",
        test::SleepingToolScript(pid, "Converting", "printf 'half' > \"$2\""));
    dir.Write("old.stn", "older station file\r\n");
    test::WaitRecord window;
    window.cancelOnStatus = "Converting";
    test::WaitWindowStandIn standIn(window);
    EXPECT_EQ(OpenT430BinaryFile(dump).kind, OpenResult::Kind::Cancelled);
    EXPECT_EQ(window.title, "Converting T-430/431 v 1.0 into .stn");
    EXPECT_FALSE(test::StandInStillRuns(pid));
    EXPECT_EQ(test::TempDir::Read(dir / "old.stn"), "older station file\r\n");
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"bin", "old.bin", "old.stn", "pid"}));
}

}  // namespace
}  // namespace tarvex
