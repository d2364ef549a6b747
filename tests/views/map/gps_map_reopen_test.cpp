// Gps > "Draw new map using GPS data": what the open of the survey's file is told, what is
// left afterwards, and when the two commands are offered.
#include "views/map/gps_map_reopen.h"

#include <memory>

#include <gtest/gtest.h>

#include "model/containers/field_note_array.h"
#include "model/document/run_session.h"
#include "model/document/survey_doc.h"
#include "model/load/document_load.h"
#include "settings/settings.h"
#include "support/fresh_app_state.h"

namespace tarvex {
namespace {

// What the open was asked.
struct SeenByOpen {
    // Recording's lambda fills this struct with a braced list by position, so the member order
    // here is part of the test. Swapping two ints or two strings would still compile and silently
    // check the wrong option. The member cascade receives the request's gpsTrack.
    std::string path, line, correction;
    int cascade = 0, serialSelection = 0, serialValues = 0, qlx = 0, recordLine = 0;
    std::vector<std::uint16_t> channels;
    std::vector<std::string> names;
};

// Each test gets its own fixture: survey is the document the map is drawn from, made is the one a
// successful open hands back, and seen holds what the last open was asked.
class GpsMapReopen : public ::testing::Test {
protected:
    // The survey's channels and names differ from the ones put in ThisRun(), so a mix-up between
    // the two sets shows in the expectations whichever way it goes.
    GpsMapReopen() {
        survey.m_strSourcePath = "/field/day1/survey.bin";
        survey.m_strGpsCorrectionPath = "/field/day1/base.csv";
        survey.m_nSerialChannel = 1;
        survey.m_nSerialValues = 3;
        survey.m_awSerialChannels = {0, 2};
        survey.m_aSerialChannelNames = {"EM_IN", "EM_OUT"};
        survey.m_bQlxDecode = 1;
        survey.m_bHasGps = 1;
        // What the user last gave the prefixed-data dialog.
        ThisRun().prefixedChannels = {5};
        ThisRun().prefixedChannelNames = {"MINE"};
    }

    // Stands in for the real open and reads no file. The returned function captures this and hands
    // out the address of a fixture member, so it must not be used after the fixture is gone, and
    // nothing else may delete that document.
    ProgramOpenFn Recording(bool opens) {
        return [this, opens](const OpenRequest& request) {
            const OpenOptions& o = request.options;
            // Assigning the whole struct replaces every value of the previous call, so nothing
            // carries over from one open to the next.
            seen = {request.path,      request.lineKey,     o.gpsCorrectionFile, o.gpsTrack,
                    o.serial.channel,  o.serial.valueCount, o.qlxDecode,         request.recordLine,
                    o.serial.channels, o.serial.names};
            return opens ? OpenResult::Opened(&made) : OpenResult::NothingOpened();
        };
    }

    // Declared first, so it is built before the documents and before the constructor body writes
    // to ThisRun(), and destroyed after them.
    test::FreshAppState fresh;
    SurveyDoc survey, made;
    SeenByOpen seen;
};

TEST_F(GpsMapReopen, TheSurveysFileOpensWithItsCorrectionAndChannelAndEverythingIsPutBack) {
    // Only the values that depend on the kind are in the table. The survey has a correction file
    // and Qlx decoding switched on, yet the Quenda row expects an empty path and 0, so for that
    // kind they must not be passed on.
    struct Row {
        GpsMapKind kind;
        const char* correction;
        int qlx;
        const char* line;
        int recordLine;
    } rows[] = {{GpsMapKind::Standard, "/field/day1/base.csv", 1, "", 1},
                {GpsMapKind::Quenda, "", 0, "quenda-files", 0}};
    for (const Row& row : rows) {
        for (bool opens : {true, false}) {
            SCOPED_TRACE(std::string(row.kind == GpsMapKind::Standard ? "standard" : "quenda") +
                         (opens ? " opened" : " failed"));
            // The same document serves all four passes. Without this reset, a failed pass would
            // still find the 1 left by the opened pass before it.
            made.m_bGeographic = 0;
            SurveyDoc* map = DrawGpsMap(survey, row.kind, Recording(opens));
            EXPECT_EQ(seen.path, "/field/day1/survey.bin");
            EXPECT_EQ(seen.correction, row.correction);
            EXPECT_EQ(seen.cascade, 1);
            EXPECT_EQ(seen.serialSelection, 1);
            EXPECT_EQ(seen.serialValues, 3);
            EXPECT_EQ(seen.channels, (std::vector<std::uint16_t>{0, 2}));
            EXPECT_EQ(seen.names, (std::vector<std::string>{"EM_IN", "EM_OUT"}));
            EXPECT_EQ(seen.qlx, row.qlx);
            EXPECT_EQ(seen.line, row.line);
            EXPECT_EQ(seen.recordLine, row.recordLine);
            // Opened, the new document is a GPS map; failed, there is none.
            EXPECT_EQ(map, opens ? &made : nullptr);
            EXPECT_EQ(made.m_bGeographic, opens ? 1 : 0);

            // The prefixed-data dialog's lists are the user's: the map's open leaves them.
            EXPECT_EQ(ThisRun().prefixedChannels, (std::vector<std::uint16_t>{5}));
            EXPECT_EQ(ThisRun().prefixedChannelNames, (std::vector<std::string>{"MINE"}));
        }
    }
}

TEST_F(GpsMapReopen, OfferedForSurveysWhoseFileHoldsGps) {
    struct Row {
        const char* what;
        int geographic, hasGps;
        bool resistivity;
        bool standard, quenda;
    } rows[] = {
        {"survey with GPS sentences", 0, 1, false, true, true},
        {"survey without", 0, 0, false, false, false},
        {"a GPS map already", 1, 1, false, false, false},
        {"resistivity survey", 0, 1, true, true, false},
    };
    // A new document for each row keeps one row's flags and notes out of the next.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        SurveyDoc doc;
        doc.m_bGeographic = row.geographic;
        doc.m_bHasGps = row.hasGps;
        // One note in the line note array is what sets this row apart from the first. Both have
        // geographic 0 and hasGps 1, so the note alone must withdraw the Quenda command while the
        // standard one stays.
        if (row.resistivity) {
            doc.m_pLineNoteArray = std::make_unique<TFieldNoteArray>();
            doc.m_pLineNoteArray->Add(TFieldNote());
        }
        EXPECT_EQ(CanDrawGpsMap(doc, GpsMapKind::Standard), row.standard);
        EXPECT_EQ(CanDrawGpsMap(doc, GpsMapKind::Quenda), row.quenda);
    }
}

}  // namespace
}  // namespace tarvex
