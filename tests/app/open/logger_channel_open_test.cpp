// Instrument files opened as a logger's channels: readings and track in their two windows,
// channel names numbered on through the run, one GPS track per run.
#include "instruments/quenda/logger_channel_open.h"

#include <cstdio>
#include <vector>

#include <gtest/gtest.h>

#include "instruments/station/import_410_ascii.h"
#include "instruments/station/t410_ascii_opener.h"
#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/document/importer_registry.h"
#include "model/document/run_session.h"
#include "model/document/survey_doc.h"
#include "model/open/format_registry.h"
#include "support/fresh_app_state.h"
#include "support/scripted_messages.h"
#include "support/temp_dir.h"
#include "support/template_documents.h"

namespace tarvex {
namespace {

// A T-410 survey log: a title and six readings along line 10.
std::string T410Log(int firstStation) {
    std::string text = "T-410 SURVEY LOG\r\n";
    // With firstStation 100 the first line is " 010 200 120000 0100 048000" and the last ends in
    // "0105 048005": the third, fourth and fifth fields rise by one per reading. A line takes 29
    // characters at these widths, well within the buffer.
    for (int i = 0; i < 6; ++i) {
        char line[64];
        std::snprintf(line, sizeof line, " %03d %03d %06d %04d %06d\r\n", 10, 200, 120000 + i,
                      firstStation + i, 48000 + i);
        text += line;
    }
    return text;
}

// Runs with the T-410 ASCII format and its importer as the ones it registers. The documents a test
// opens are reached through docs and their templates through kinds, both in order of creation.
class LoggerChannelOpen : public ::testing::Test, protected test::TemplateDocuments {
protected:
    void SetUp() override {
        Formats().Add(T410AsciiFormat());
        RegisterT410AsciiImporter();
    }
    // The format list and the importers are shared by the whole process, so what SetUp added is
    // taken out again, or later tests would find it.
    void TearDown() override {
        Formats().Clear();
        RemoveImporter("t410-ascii");
    }

    test::FreshAppState fresh;
    test::TempDir dir{true};
    test::ScriptedMessages messages;
};

TEST_F(LoggerChannelOpen, ASurveyGivesReadingsAndTheTrackAndTheNextOneNumbersOn) {
    const OpenResult first =
        OpenInstrumentAsLoggerChannel(dir.Write("a.dnl", T410Log(100)).string());
    ASSERT_TRUE(first.opened()) << messages.last();
    // The order matters for the indexes below: the readings window is made first and the track
    // second, yet the result points to the track.
    ASSERT_EQ(kinds, (std::vector<TemplateKind>{TemplateKind::Airborne, TemplateKind::Map}));
    SurveyDoc& readings = *docs[0];
    SurveyDoc& track = *docs[1];
    EXPECT_EQ(first.doc, &track);
    const int n = readings.m_nChannelCount;
    ASSERT_GE(n, 1);
    EXPECT_STREQ(readings.m_aChannelNames[0], "T-410_1");
    EXPECT_STREQ(readings.m_aChannelLabels[0], "T-410_1");
    // The counted channels are 0 to n - 1, so the diurnal name sits in the slot just past them and
    // is not part of m_nChannelCount.
    EXPECT_STREQ(readings.m_aChannelNames[n], "DIURNAL_1");
    EXPECT_STREQ(readings.m_szSourceName2, "T-410");
    EXPECT_EQ(readings.m_nFileKind, 11);
    EXPECT_GE(readings.m_pReadingArray->GetLastIndex(), 0);

    // The run remembers this track, and the second half of the test relies on it being set.
    EXPECT_EQ(ThisRun().gpsDocument, &track);
    EXPECT_EQ(track.m_nFileKind, 1);
    const char* columns[] = {"X", "Y", "QUAL_IND", "DOP", "HEIGHT", "LINE", "MARK", "LAYBACK"};
    for (int i = 0; i < 8; ++i) {
        EXPECT_STREQ(track.m_aChannelNames[i], columns[i]);
        EXPECT_EQ(track.m_abChannelSelected[i], 1);
    }
    EXPECT_EQ(ThisRun().kindNameCounters[1], 7);
    EXPECT_TRUE(messages.texts().empty()) << messages.last();

    // A second survey of the run: its readings number on; a second track is refused, and
    // the file still counts as opened with its readings.
    const OpenResult second =
        OpenInstrumentAsLoggerChannel(dir.Write("b.dnl", T410Log(200)).string());
    // The second file also adds two documents, but its result points to the readings, docs[2],
    // where the first file's pointed to the track.
    ASSERT_EQ(docs.size(), 4u);
    EXPECT_EQ(second.doc, docs[2].get());
    // Numbering goes on from the first survey's n channels: if n is 1, this name is "T-410_2".
    EXPECT_EQ(docs[2]->m_aChannelNames[0], "T-410_" + std::to_string(n + 1));
    // This is the full list of messages for both files, so the refusal is said exactly once.
    EXPECT_EQ(messages.texts(),
              std::vector<std::string>{"ONLY ALLOW ONE SURVEY OR GPS FILE TO BE OPEN AT A TIME"});
    // The refused track has not replaced the first one.
    EXPECT_EQ(ThisRun().gpsDocument, &track);
}

TEST_F(LoggerChannelOpen, AFileNoInstrumentTakesIsNotMine) {
    // The text has no T-410 title or reading lines. Declining must leave no document behind, so
    // that the file can still be offered elsewhere.
    const OpenResult r = OpenInstrumentAsLoggerChannel(
        dir.Write("notes.txt", "field notes\r\nday two\r\n").string());
    EXPECT_TRUE(r.notMine());
    EXPECT_TRUE(docs.empty());
}

}  // namespace
}  // namespace tarvex
