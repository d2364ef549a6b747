// Quenda NT logs opened as the program opens them: classified by the opener, loaded by the
// document loader, lines cut out of the GPS document.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "import/surfer/column_file_load.h"
#include "import/surfer/import_surfer.h"
#include "import/surfer/surfer_import_settings.h"
#include "instruments/quenda/quenda_file_kinds.h"
#include "instruments/quenda/quenda_log_reader.h"
#include "instruments/quenda/quenda_opener.h"
#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/containers/sensor_array.h"
#include "model/document/importer_registry.h"
#include "model/document/run_session.h"
#include "model/document/survey_doc.h"
#include "model/grid/line_array.h"
#include "model/load/document_load.h"
#include "model/open/document_templates.h"
#include "model/open/format_registry.h"
#include "model/open/logger_file_extension.h"
#include "model/time/time_code.h"
#include "platform/import_progress.h"
#include "platform/progress.h"
#include "settings/positioning_settings.h"
#include "support/fresh_app_state.h"
#include "support/loader_open.h"
#include "support/logger_lines.h"
#include "support/nmea_text.h"
#include "support/quenda_spectrum.h"
#include "support/rbs_log_lines.h"
#include "support/scripted_messages.h"
#include "support/temp_dir.h"
#include "support/template_documents.h"

namespace tarvex {
namespace {

// Gives the blank, date, time and line end that close a record, on 15 March 2005. The numbers are
// not checked, so a test can ask for seconds 75 to get a damaged stamp.
std::string Stamp(int second, int minute = 0, int hour = 12) {
    char text[40];
    std::snprintf(text, sizeof text, " 03/15/05 %02d:%02d:%02d.00\n", hour, minute, second);
    return text;
}

// One fix a second for a minute from 12:00:00.
std::string GpsLog(int quality = 1) {
    std::string log;
    // The latitude moves north by 0.0010 minute per second, from 39.0000 to 39.0590, while the
    // longitude stays put. A quality of 0 marks a sentence without a fix, which GpsLog(0) uses for
    // the whole log.
    for (int s = 0; s < 60; ++s) {
        char body[96];
        std::snprintf(body, sizeof body,
                      "GPGGA,1200%02d.00,4339.%04d,N,07922.8000,W,%d,08,1.0,100.0,M,,,,", s, s * 10,
                      quality);
        log += test::Nmea(body) + Stamp(s);
    }
    return log;
}

// Lines 1 and 2 inside the minute of fixes, line 3 an hour later.
std::string LineLog() {
    return "START LINE 1 0.5" + Stamp(10) + "STOP LINE 1 1.5" + Stamp(20) + "START LINE 2" +
           Stamp(30) + "STOP LINE 2" + Stamp(40) + "START LINE 3" + Stamp(0, 0, 13) +
           "STOP LINE 3" + Stamp(10, 0, 13);
}

// Each test gets its own directory, message script and application state. docs and kinds, which
// the tests read, come from TemplateDocuments: the documents opened so far and the template kinds
// they were opened with.
class QuendaLogs : public ::testing::Test, protected test::TemplateDocuments {
protected:
    void SetUp() override {
        AppPositioningSettings().m_bUseRegexForGps = 0;  // the pattern path has a test of its own
        Formats().Install(QuendaFormat());
        Formats().Add(QuendaProjectFormat());
    }
    void TearDown() override {
        Formats().Clear();
        RemoveImporter("quenda");
    }
    // Writes the text under the given name and opens it. Tests choose the name with care, since
    // endings such as .LineNumber go with a kind of log. The result tells a refused log
    // (NothingOpened) from one left to other openers (notMine).
    OpenResult Open(const std::string& name, const std::string& text) {
        return OpenQuendaFile(dir.Write(name, text).string());
    }
    // The lines the map shows: those with positions left.
    static int LinesShown(SurveyDoc& doc) {
        TLineArray& lines = *doc.m_pLineArray;
        int n = 0;
        for (int i = 0; i <= lines.GetLastIndex(); ++i) n += !lines.IsDeleted(i);
        return n;
    }
    // Counts the positions of one line that are still live. Cutting the GPS document deletes the
    // fixes outside the lines, so the deleted ones must be passed over.
    int LiveInLine(const SurveyDoc& doc, int line) const {
        const TPositionArray& p = *doc.m_pPositionArray;
        int n = 0;
        for (int i = 0; i <= p.GetLastIndex(); ++i) n += !p.IsDeleted(i) && p.GetLine(i) == line;
        return n;
    }

    test::FreshAppState fresh;
    test::TempDir dir{true};
    test::ScriptedMessages messages;
};

TEST_F(QuendaLogs, AGpsLogBecomesTheGpsDocument) {
    const OpenResult r = Open("job.gps", GpsLog());
    ASSERT_TRUE(r.opened());
    SurveyDoc& gps = *r.doc;
    EXPECT_EQ(kinds, std::vector<TemplateKind>{TemplateKind::Map});
    EXPECT_EQ(ThisRun().gpsDocument, &gps);
    EXPECT_EQ(gps.m_bGeographic, 1);
    const TPositionArray& p = *gps.m_pPositionArray;
    ASSERT_EQ(p.GetLastIndex(), 59);
    // The document holds the fixes newest first, in 1e-7 degree.
    EXPECT_DOUBLE_EQ(p.GetTime(0), p.GetTime(59) + 590.0);
    // Index 59 is the oldest fix: 43 degrees 39.0 minutes is 43.65 degrees, stored as 436500000,
    // and west makes 79 degrees 22.8 minutes negative, -793800000.
    EXPECT_NEAR(p.GetY(59), (43 + 39.0 / 60) * 1e7, 1.0);
    EXPECT_NEAR(p.GetX(59), -(79 + 22.8 / 60) * 1e7, 1.0);
    EXPECT_EQ(p.GetAt(59).GetGpsQuality(), 1);
    EXPECT_STREQ(gps.m_aChannelNames[0], "X");
    EXPECT_STREQ(gps.m_aChannelNames[2], "QUAL_IND");
    // A second GPS log is refused.
    EXPECT_EQ(Open("job2.gps", GpsLog()).kind, OpenResult::Kind::NothingOpened);
    EXPECT_EQ(messages.last(), "ONLY ALLOW ONE GPS FILE TO BE OPEN");
}

TEST_F(QuendaLogs, TheGpsPatternsReadTheSameFixes) {
    test::ShippedRbsPatterns patterns;
    if (!patterns.loaded()) GTEST_SKIP() << "PCRE2 is not installed";
    AppPositioningSettings().m_bUseRegexForGps = 1;
    const OpenResult r = Open("job.gps", GpsLog());
    ASSERT_TRUE(r.opened());
    const TPositionArray& p = *r.doc->m_pPositionArray;
    ASSERT_EQ(p.GetLastIndex(), 59);
    EXPECT_NEAR(p.GetY(59), (43 + 39.0 / 60) * 1e7, 10.0);
    EXPECT_NEAR(p.GetX(59), -(79 + 22.8 / 60) * 1e7, 10.0);
    // Times are in tenths of a second, so the 59 seconds between the first and the last fix make
    // 590.
    EXPECT_DOUBLE_EQ(p.GetTime(0) - p.GetTime(59), 590.0);
}

TEST_F(QuendaLogs, ALineLogCutsTheGpsPositionsIntoLinesAndNamesTheLinesItMissed) {
    ASSERT_TRUE(Open("job.gps", GpsLog()).opened());
    SurveyDoc& gps = *docs[0];
    // The line log opens no document of its own: it works on the GPS document, which is returned
    // as its result, so docs still holds one entry.
    const OpenResult r = Open("job.LineNumber", LineLog());
    ASSERT_TRUE(r.opened());
    EXPECT_EQ(r.doc, &gps);
    EXPECT_EQ(docs.size(), 1u);
    EXPECT_EQ(LiveInLine(gps, 1), 11);
    EXPECT_EQ(LiveInLine(gps, 2), 11);
    EXPECT_EQ(gps.m_pPositionArray->GetLiveCount(), 22);
    EXPECT_EQ(LinesShown(gps), 2);
    EXPECT_EQ(
        messages.last(),
        "The follwoing lines:\n 3\nhave no time overlap with positions and therefore discarded");
    // Start and stop values ride on the line's positions; marks count along the line.
    const TPositionArray& p = *gps.m_pPositionArray;
    for (int i = 0; i <= p.GetLastIndex(); ++i) {
        if (p.IsDeleted(i) || p.GetLine(i) != 1) continue;
        EXPECT_DOUBLE_EQ(p.GetLayback(i), 0.5);
        EXPECT_DOUBLE_EQ(p.GetAuxValue(i), 1.5);
    }
    // The line log leaves the document under the path of its GPS log and sets quendaLinesLoaded; a
    // second line log is then refused.
    EXPECT_EQ(gps.m_strSourcePath, (dir.path() / "job.gps").string());
    EXPECT_TRUE(ThisRun().quendaLinesLoaded);
    EXPECT_EQ(Open("again.LineNumber", LineLog()).kind, OpenResult::Kind::NothingOpened);
    EXPECT_EQ(messages.last(), "ONLY ALLOW ONE LINE FILE TO BE OPEN");
}

// A column file of data read with its line column hands its START/STOP marks to the GPS
// document as a line log.
TEST_F(QuendaLogs, AColumnImportWithLinesCutsTheGpsDocumentToo) {
    ASSERT_TRUE(Open("job.gps", GpsLog()).opened());
    SurveyDoc& gps = *docs[0];
    RegisterColumnFileImporter();
    // s refers to the shared import settings, not to a copy. They are set back below before the
    // ASSERT on columns, since a failing ASSERT leaves the test at once and would let these values
    // reach other tests.
    TSurferImportSettings& s = SurferImportSettings();
    s = TSurferImportSettings();
    s.iTimeColumn = 0;
    s.iDateColumn = 1;
    s.iLineColumn = 2;
    // The column indexes count from 0 while the channel text counts from 1: MAG is the fourth
    // column, after time, date and line.
    s.astrChannels = {"4: MAG"};
    s.iLoadMode = kSurferDataOnly;
    s.iImporterMode = kSurferReadData;
    std::string data = "TIME DATE LINE MAG\n";
    for (int t : {10, 15, 20}) data += "12:00:" + std::to_string(t) + ".00 03/15/05 4 51000\n";
    for (int t : {30, 35, 40}) data += "12:00:" + std::to_string(t) + ".00 03/15/05 5 51000\n";
    OpenOptions options;
    options.format = ColumnImportChoice{.loadChoice = kSurferDataOnly, .useLines = true};
    auto columns =
        test::OpenThroughLoader(dir.Write("data.dat", data).string(), "column-file", ui, options);
    SurferImportSettings() = TSurferImportSettings();
    RemoveImporter("column-file");
    ASSERT_NE(columns, nullptr) << messages.last();
    EXPECT_EQ(LiveInLine(gps, 4), 11);
    EXPECT_EQ(LiveInLine(gps, 5), 11);
    EXPECT_EQ(LinesShown(gps), 2);
    EXPECT_EQ(gps.m_strSourcePath, (dir.path() / "job.gps").string());
}

// A log in which one line misses still cuts the document, but when none overlaps the fixes nothing
// is changed: all 60 stay live instead of being deleted as outside the lines.
TEST_F(QuendaLogs, LinesThatAllMissTheFixesAddNothing) {
    ASSERT_TRUE(Open("job.gps", GpsLog()).opened());
    Open("job.LineNumber", "START LINE 3" + Stamp(0, 0, 13) + "STOP LINE 3" + Stamp(10, 0, 13));
    EXPECT_TRUE(
        messages.Saw("No time overlap between positions and line information.\nNo lines added. "
                     "Please check data/lines/positions time stamps"));
    EXPECT_EQ(docs[0]->m_pPositionArray->GetLiveCount(), 60);
}

TEST_F(QuendaLogs, ALineLogNeedsAGpsDocumentAndSaneLineNumbers) {
    EXPECT_EQ(Open("job.LineNumber", LineLog()).kind, OpenResult::Kind::NothingOpened);
    EXPECT_EQ(messages.last(), "OPEN GPS FILE FIRST BEFORE LINE NUMBER FILE");
    ASSERT_TRUE(Open("job.gps", GpsLog()).opened());
    messages.Answer(MsgAnswer::Cancel);
    Open("job.LineNumber", "START LINE 20000" + Stamp(10) + "STOP LINE 20000" + Stamp(20));
    EXPECT_TRUE(messages.Saw(
        "Line # 20000 is above maximum allowed line number 20000\nPlease correct your "
        "Line Number file!\nPress \"Ok\" to skip the line or press \"Cancel\" to abort"));
    EXPECT_FALSE(ThisRun().quendaLinesLoaded);
}

TEST_F(QuendaLogs, AGpsLogWithoutAFixOpensNothing) {
    // With quality 0 in every sentence no fix is left, and the open fails with a message instead
    // of giving an empty document.
    EXPECT_FALSE(Open("job.gps", GpsLog(0)).opened());
    EXPECT_TRUE(
        messages.Saw("Error - No valid GPS readings in this file.\nTo overwrite validation flag "
                     "please use File / Options menu"));
    EXPECT_FALSE(Open("empty.log", "$MAG no stamp here\n").opened());
}

// Each L closes a line with its own row, and the next row begins another. The marks at :20 and :40
// thus make two spans, :10 to :20 and :30 to :40, although the first field is 0 in every row.
std::string GemLog() {
    std::string log = "Line #, Station, Mag, Signal, Mark, Date, Time\n";
    for (int s : {10, 15, 20, 30, 35, 40}) {
        const bool closes = s == 20 || s == 40;
        char row[96];
        std::snprintf(row, sizeof row, "0,%d,%d.25,99,%s,03/15/05 12:00:%02d.00\n", s, 51000 + s,
                      closes ? "L" : "", s);
        log += row;
    }
    return log;
}

TEST_F(QuendaLogs, Gem300LineMarksCutTheOpenGpsDocument) {
    ASSERT_TRUE(Open("job.gps", GpsLog()).opened());
    const OpenResult r = Open("job.gem", GemLog());
    ASSERT_TRUE(r.opened());
    EXPECT_EQ(kinds.back(), TemplateKind::Airborne);
    SurveyDoc& gem = *r.doc;
    EXPECT_STREQ(gem.m_aChannelNames[0], "Mag");
    EXPECT_STREQ(gem.m_aChannelNames[1], "Signal");
    ASSERT_EQ(gem.m_pReadingArray->GetLastIndex(), 5);
    // Readings are stored times 1000, so the row of :10, at index 5, turns 51010.25 into 51010250.
    EXPECT_DOUBLE_EQ(gem.m_pReadingArray->GetValue(5, 0), 51010.25 * 1000);  // oldest last
    SurveyDoc& gps = *docs[0];
    EXPECT_EQ(LiveInLine(gps, 0), 11);
    EXPECT_EQ(LiveInLine(gps, 1), 11);
    EXPECT_TRUE(ThisRun().quendaLinesLoaded);
}

TEST_F(QuendaLogs, Gem300WithoutAGpsDocumentWarnsAndKeepsItsReadings) {
    // The missing GPS document costs the lines, not the readings: the log opens with its six
    // readings, and quendaLinesLoaded stays unset because no document was cut.
    const OpenResult r = Open("job.gem", GemLog());
    ASSERT_TRUE(r.opened());
    EXPECT_TRUE(
        messages.Saw("Warning: GPS data is not loaded. Line information will be discarded.\nTo use "
                     "GEM300 data and GPS, please use the following sequence:\n1. Load GPS "
                     "file.\n2. Load GEM300 file"));
    EXPECT_EQ(r.doc->m_pReadingArray->GetLastIndex(), 5);
    EXPECT_FALSE(ThisRun().quendaLinesLoaded);
}

TEST_F(QuendaLogs, T460LogsPlotTheirTotalFieldChannels) {
    std::string log;
    // Each record holds two fields, an eight-digit value that rises by one per second and a
    // constant 0099. Both become channels, but just the first, channel 0, is plotted.
    for (int s = 0; s < 6; ++s)
        log += "$," + test::Excess3Bytes("5123456" + std::to_string(s)) +
               test::Excess3Bytes("0099") + Stamp(s);
    const OpenResult r = Open("job.t460", log);
    ASSERT_TRUE(r.opened());
    EXPECT_EQ(r.doc->m_nChannelCount, 2);
    EXPECT_EQ(r.doc->m_nPlotChannelCount, 1);
    EXPECT_EQ(r.doc->m_aPlotChannels[0], 0);
    EXPECT_STREQ(r.doc->m_szSourceName, "T-460");
}

TEST_F(QuendaLogs, LetterSeparatedLogsPlotEveryChannelAndMayOpenAsABaseStation) {
    std::string log;
    // A letter opens each value and the last five digits are its fraction: A5100000000 is
    // 51000.00000 and B100000 is 1.00000.
    for (int s = 0; s < 3; ++s) log += "A5100000000B100000" + Stamp(s);
    OpenResult r = Open("mag.log", log);
    ASSERT_TRUE(r.opened());
    EXPECT_EQ(kinds.back(), TemplateKind::Airborne);
    EXPECT_EQ(r.doc->m_nPlotChannelCount, 2);
    EXPECT_DOUBLE_EQ(r.doc->m_pReadingArray->GetValue(0, 0), 51000.0 * 1000);
    // The first open had no answer waiting and gave an Airborne document; Yes to the question
    // about a base station makes the same text a BaseStation document, of kind 3.
    messages.Answer(MsgAnswer::Yes);
    r = Open("base.log", log);
    ASSERT_TRUE(r.opened());
    EXPECT_EQ(kinds.back(), TemplateKind::BaseStation);
    EXPECT_EQ(r.doc->GetDocKind(), 3);
}

// A magnetometer log of five readings (51000.0 to 51004.0 nT, a second apart) with one
// damaged record (one fault each) in place of the third, or a cut one after the fifth: the
// others open with their own values, and the damaged record is told with its line. Before, a
// NUL after "A51000" came in as a reading of 0.510 nT.
TEST_F(QuendaLogs, ADamagedMagnetometerRecordIsLeftOutAndTold) {
    // Builds the five-record log. An empty third keeps the regular record; otherwise the given
    // text takes its place, and it has to bring its own line end or it would run into the fourth
    // record.
    const auto log = [](const std::string& third, const std::string& after = {}) {
        std::string text;
        for (int s = 0; s < 5; ++s)
            text += s == 2 && !third.empty()
                        ? third
                        : "A510" + std::to_string(s) + "000000B100000" + Stamp(s);
        return text + after;
    };
    const auto values = [](const SurveyDoc& doc) {
        std::vector<double> read;
        const TReadingArray& r = *doc.m_pReadingArray;
        for (int i = 0; i <= r.GetLastIndex(); ++i) read.push_back(r.GetValue(i, 0));
        return read;
    };
    // The same log without the third record is the yardstick: a damaged record must leave the
    // other four exactly as if it had never been there.
    std::string withoutThird;
    for (int s : {0, 1, 3, 4})
        withoutThird += "A510" + std::to_string(s) + "000000B100000" + Stamp(s);
    OpenResult clean = Open("clean.log", withoutThird);
    ASSERT_TRUE(clean.opened());
    const std::vector<double> expected = values(*clean.doc);
    ASSERT_EQ(expected.size(), 4u);
    const std::string full = log("");
    // line counts from 1. shown is the record as the message quotes it, without its line end and
    // with a NUL byte written out as \x00.
    struct Case {
        const char* what;
        std::string text;
        int line;
        std::string shown, reason;
    };
    const Case cases[] = {
        {"a NUL byte", log("A51000" + std::string(1, '\0') + "50000B400000" + Stamp(2)), 3,
         "A51000\\x0050000B400000 03/15/05 12:00:02.00", "it holds the byte \\x00"},
        {"seconds 75", log("A5102000000B100000" + Stamp(75)), 3,
         "A5102000000B100000 03/15/05 12:00:75.00", "its seconds 75 are outside 0-59"},
        {"an impossible date", log("A5102000000B100000 02/30/05 12:00:02.00\n"), 3,
         "A5102000000B100000 02/30/05 12:00:02.00",
         "its day 30 is beyond the 28 days of February 2005"},
        {"a cut line", log("A5102000000B10\n"), 3, "A5102000000B10", "it holds no date and time"},
    };
    for (const Case& c : cases) {
        messages.Clear();
        OpenResult r = Open("mag.log", c.text);
        ASSERT_TRUE(r.opened()) << c.what;
        EXPECT_EQ(values(*r.doc), expected) << c.what;
        // After the question whether the log is a base station's, the one note of the record.
        EXPECT_EQ(messages.texts(),
                  (std::vector<std::string>{
                      "Use " + (dir / "mag.log").string() + " as base station?",
                      "1 line of " + (dir / "mag.log").string() +
                          " was left out: it cannot be read whole; the first is line " +
                          std::to_string(c.line) + " \"" + c.shown + "\": " + c.reason + "."}))
            << c.what;
    }
    // A last record cut where the log stopped: the five before it stay.
    messages.Clear();
    // This is the full log plus a sixth line that stops inside its value. Having no line end, it
    // is reported as cut rather than as lacking a date.
    OpenResult r = Open("mag.log", full + "A51005000");
    ASSERT_TRUE(r.opened());
    EXPECT_EQ(values(*r.doc).size(), 5u);
    EXPECT_EQ(messages.last(), "1 line of " + (dir / "mag.log").string() +
                                   " was left out: it cannot be read whole; the first is line 6 "
                                   "\"A51005000\": it is cut: it has no line end.");
}

// A magnetometer record whose value is not a number is kept with that value flagged, and the
// open tells it; its other value and the records around it keep theirs.
TEST_F(QuendaLogs, AMagnetometerValueThatIsNotANumberIsFlaggedAndTold) {
    // The second record gets an x in the place of a digit, while its stamp stays whole, so the
    // record still has its place in time and is kept.
    std::string text;
    for (int s = 0; s < 3; ++s)
        text += (s == 1 ? std::string("A51010x0000") : "A510" + std::to_string(s) + "000000") +
                "B100000" + Stamp(s);
    OpenResult r = Open("mag.log", text);
    ASSERT_TRUE(r.opened());
    const TReadingArray& readings = *r.doc->m_pReadingArray;
    ASSERT_EQ(readings.GetLastIndex(), 2);
    // Newest first: the damaged record is index 1.
    EXPECT_EQ(readings.GetValueFlag(1, 0), 1);
    // The flag belongs to a single channel: index 0 of the record is flagged and index 1 keeps
    // 1.00000, stored as 1000. The message counts values from 1, so it calls the flagged one value
    // 1.
    EXPECT_EQ(readings.GetValueFlag(1, 1), 0);
    EXPECT_DOUBLE_EQ(readings.GetValue(1, 1), 1000.0);
    // 5102000000 is read as 51020.00000 and stored times 1000.
    EXPECT_DOUBLE_EQ(readings.GetValue(0, 0), 51020000.0);
    EXPECT_DOUBLE_EQ(readings.GetValue(2, 0), 51000000.0);
    EXPECT_EQ(messages.texts(),
              (std::vector<std::string>{
                  "Use " + (dir / "mag.log").string() + " as base station?",
                  "1 line of " + (dir / "mag.log").string() +
                      " holds a value that is not a number: it is flagged; the first is line 2 "
                      "\"A51010x0000B100000 03/15/05 12:00:01.00\": its value 1 \"51010x0000\" "
                      "is not a number."}));
}

// Eleven records a second apart from 12:00:00, a base station's readings or a GPS log's
// fixes: one stamped back among them (60 s, an hour) is left out and told, its neighbours
// kept as they are; a run that goes on from a new time (the clock set again) is kept whole.
TEST_F(QuendaLogs, ALoneRecordOutOfTimeOrderIsLeftOutAndTold) {
    const struct {
        const char* what;
        bool gps;
        int back;     // seconds the sixth record is stamped back
        int restart;  // seconds the clock jumps back from the sixth record on
    } cases[] = {
        {"a base reading 60 s back", false, 60, 0},
        {"a base reading an hour back", false, 3600, 0},
        {"a fix an hour back", true, 3600, 0},
        {"base readings from a new time", false, 0, 1800},
        {"fixes from a new time", true, 0, 1800},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        messages.Clear();
        docs.clear();  // one GPS document at a time
        kinds.clear();
        std::string log, stray;
        std::vector<double> kept;  // times kept, newest first
        for (int i = 0; i < 11; ++i) {
            // 43200 is 12:00:00. For i = 5, back = 3600 gives 39605, that is 11:00:05, and i = 6
            // is again 12:00:06; restart = 1800 gives 11:30:05, followed by 11:30:06 and so on.
            const int t = 43200 + i - (i == 5 ? c.back : 0) - (i >= 5 ? c.restart : 0);
            std::string line;
            if (c.gps) {
                char body[96];
                std::snprintf(body, sizeof body,
                              "GPGGA,%02d%02d%02d.00,4339.%04d,N,07922.8000,W,1,08,1.0,100.0,M,,,,",
                              t / 3600, t / 60 % 60, t % 60, i * 10);
                line = test::Nmea(body) + Stamp(t % 60, t / 60 % 60, t / 3600);
            } else {
                line = "A51" + std::to_string(10 + i) + "00000B100000" +
                       Stamp(t % 60, t / 60 % 60, t / 3600);
            }
            log += line;
            if (i == 5 && c.back) {
                // The message quotes the record without its line end, so the last character is cut
                // off. The stray skips kept, as it must not come back in the document.
                stray = line.substr(0, line.size() - 1);
                continue;
            }
            // Each time goes in at the front, since the document lists the last record of the file
            // first. The month counts from 0, so 2 is March.
            kept.insert(kept.begin(),
                        TimeCodeFromDate(5, 2, 15, t / 3600, t / 60 % 60, t % 60, 94));
        }
        if (!c.gps) messages.Answer(MsgAnswer::Yes);  // a base station
        OpenResult r = Open(c.gps ? "gps.log" : "base.log", log);
        ASSERT_TRUE(r.opened()) << messages.last();
        std::vector<double> times;
        if (c.gps) {
            const TPositionArray& p = *r.doc->m_pPositionArray;
            for (int i = 0; i <= p.GetLastIndex(); ++i) times.push_back(p.GetTime(i));
        } else {
            EXPECT_EQ(r.doc->GetDocKind(), 3);
            const TReadingArray& readings = *r.doc->m_pReadingArray;
            for (int i = 0; i <= readings.GetLastIndex(); ++i) times.push_back(readings.GetTime(i));
        }
        EXPECT_EQ(times, kept);
        const std::string path = (dir / (c.gps ? "gps.log" : "base.log")).string();
        const std::string told = "1 line of " + path +
                                 " was left out: it cannot be read whole; the first is line 6 \"" +
                                 stray +
                                 "\": its time runs against the records before and "
                                 "after it.";
        // The note is expected exactly when a record was moved back alone. For a restart, stray is
        // empty and the next check makes sure that nothing was reported as left out.
        EXPECT_EQ(messages.Saw(told), c.back != 0) << messages.last();
        EXPECT_FALSE(messages.Saw("left out") && c.back == 0);
    }
}

// A GPS log's fix or a line log's mark that gives nothing is left out and told with what is
// wrong: a damaged sentence is never passed over as one without a fix. The receiver's other
// sentences, its sentences without a fix and a heading are no records and are not told.
// Before, each was dropped without a word.
TEST_F(QuendaLogs, ARecordThatGivesNothingIsToldOtherLinesAreNot) {
    AppPositioningSettings().m_bCheckNmeaChecksum = 1;
    const std::string log = GpsLog();
    const std::string fix = log.substr(0, log.find('\n') + 1);
    std::string badSum =
        test::Nmea("GPGGA,120000.00,5218.0000,N,00412.0000,E,1,08,1.0,100.0,M,,,,");
    // Swaps the last checksum digit for one that is sure to differ: a 0 becomes 1 and anything
    // else becomes 0.
    badSum.back() = badSum.back() == '0' ? '1' : '0';
    struct Case {
        const char* what;
        const char* name;
        std::string inserted;
        std::string reason;  // "" not told
    };
    const Case cases[] = {
        {"a fix without a stamp", "job.gps", fix.substr(0, fix.find(' ')) + "\n",
         "it holds no date and time"},
        {"a fix without its position", "job.gps",
         test::Nmea("GPGGA,120000.00,,,,,1,08,1.0,100.0,M,,,,") + Stamp(0),
         "its latitude is empty"},
        {"a cut fix", "job.gps", "$GPGGA,120000.00,5218.0000,N,0" + Stamp(0),
         "it is cut short before its fix quality"},
        {"a failed checksum", "job.gps", badSum + Stamp(0),
         "its checksum does not match the sentence"},
        {"a latitude that is not a number", "job.gps",
         test::Nmea("GPGGA,120000.00,52x18.0,N,00412.0000,E,1,08,1.0,100.0,M,,,,") + Stamp(0),
         "its latitude \"52x18.0\" is not a number"},
        {"a time that is not a number", "job.gps",
         test::Nmea("GPGGA,10:11,5218.0000,N,00412.0000,E,1,08,1.0,100.0,M,,,,") + Stamp(0),
         "its time \"10:11\" is not a number"},
        {"a fix quality that is not a number", "job.gps",
         test::Nmea("GPGGA,120000.00,5218.0000,N,00412.0000,E,Q,08,1.0,100.0,M,,,,") + Stamp(0),
         "its fix quality \"Q\" is not a number"},
        {"a sentence without a fix", "job.gps",
         test::Nmea("GPGGA,120000.00,,,,,0,00,,,M,,,,") + Stamp(0), ""},
        {"another sentence", "job.gps", test::Nmea("GPGSV,1,1,01,01,40,083,46") + Stamp(0), ""},
        {"a heading", "job.gps", "Receiver log\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        docs.clear();  // the GPS document of the case before
        messages.Clear();
        // The 60 regular fixes stay in the log around the inserted line, so each case must still
        // give last index 59, whether the line is reported or passed over.
        const OpenResult r = Open(c.name, fix + c.inserted + log.substr(fix.size()));
        ASSERT_TRUE(r.opened());
        EXPECT_EQ(r.doc->m_pPositionArray->GetLastIndex(), 59);
        std::string shown = c.inserted.substr(0, c.inserted.find_first_of("\r\n"));
        EXPECT_EQ(messages.texts(),
                  c.reason.empty()
                      ? std::vector<std::string>{}
                      : std::vector<std::string>{"1 line of " + (dir / c.name).string() +
                                                 " was left out: it cannot be read whole; the "
                                                 "first is line 2 \"" +
                                                 shown + "\": " + c.reason + "."});
    }
}

TEST_F(QuendaLogs, GammaSpectraLogsGiveTheirCountersAndChannels) {
    // The flag says whether the spectrum gets a correct sum. The middle one does not, so the two
    // left are those of 12:00:00 and 12:00:02, 20 tenths apart.
    const std::string log = test::QuendaSpectrum(true, "12:00:00.00") + "\r\n" +
                            test::QuendaSpectrum(false, "12:00:01.00") + "\r\n" +
                            test::QuendaSpectrum(true, "12:00:02.00") + "\r\n";
    const OpenResult r = Open("job.gr", log);
    ASSERT_TRUE(r.opened());
    EXPECT_STREQ(r.doc->m_szSourceName, "GR-820");
    // Channels 0 to 7 are the 8 counters and the 128 spectrum channels follow, so index 8 below is
    // the first of the spectrum.
    EXPECT_EQ(r.doc->m_nChannelCount, 8 + 128);
    const TReadingArray& readings = *r.doc->m_pReadingArray;
    ASSERT_EQ(readings.GetLastIndex(), 1);  // the spectrum with the bad sum is skipped
    EXPECT_DOUBLE_EQ(readings.GetValue(0, 0), 1234000.0);
    EXPECT_DOUBLE_EQ(readings.GetValue(1, 8), 7000.0);
    EXPECT_DOUBLE_EQ(readings.GetTime(0) - readings.GetTime(1), 20.0);
}

TEST_F(QuendaLogs, Em61Mk2LogsAddTheirMillisecondsToTheTime) {
    std::string record(19, '\0');
    record[0] = 'T';
    record[3] = 100;  // channel 1
    record[11] = 50;  // t
    record[13] = 0x7F;
    // 500 is stored low byte first: 244 here and 1 in the next byte, as 1 * 256 + 244 = 500
    // milliseconds.
    record[15] = static_cast<char>(500 & 0xFF);
    record[16] = static_cast<char>(500 >> 8);
    const std::string log = record + "03/15/05 12:00:00.00 \n" + record + "03/15/05 12:00:01.00 \n";
    const OpenResult r = Open("job.EM61MII", log);
    ASSERT_TRUE(r.opened());
    const TReadingArray& readings = *r.doc->m_pReadingArray;
    ASSERT_EQ(readings.GetLastIndex(), 1);
    EXPECT_DOUBLE_EQ(readings.GetTime(0) - readings.GetTime(1), 10.0);
    // Byte 3 is scaled by the factor over byte 11 and then stored times 1000: 100 * 28999.8 / 50 =
    // 57999.6, kept as 57999600.
    EXPECT_NEAR(readings.GetValue(1, 0), 100 * 28999.8 / 50 * 1000, 1e-6);
    EXPECT_EQ(r.doc->m_nChannelCount > 0, true);
}

TEST_F(QuendaLogs, WhatIsNotALogIsLeftToTheOtherOpeners) {
    // notMine passes the file on to the other openers, whereas the two logs below are claimed and
    // then refused with a message.
    EXPECT_TRUE(Open("notes.txt", "just some words\n").notMine());
    EXPECT_EQ(Open("job.Survey_Mag.loginfo", "x\n").kind, OpenResult::Kind::NothingOpened);
    EXPECT_EQ(messages.last(), "CANNOT OPEN QUENDA NT LOG FILE - FILE IGNORED");
    EXPECT_EQ(Open("job.T-430", "T430 1 2 without an end").kind, OpenResult::Kind::NothingOpened);
    EXPECT_TRUE(messages.Saw("CANNOT FIND END OF LINE"));
}

// A project: its logs share its name; side files are passed over, empty logs named.
TEST_F(QuendaLogs, AProjectOpensItsGpsLogBeforeItsLineLogAndEachInstrumentLog) {
    const std::string project = dir.Write("Job1.Survey", "Quenda NT survey\n").string();
    dir.Write("Job1.Aa.LineNumber", LineLog());  // named before the GPS log
    dir.Write("Job1.Gps", GpsLog());
    dir.Write("Job1.Gps2", GpsLog());
    dir.Write("JOB1.gps3", GpsLog());  // copied in another letter case: still the project's
    dir.Write("Job1.T-430", "T430 51000.5 51001.0" + Stamp(5) + "T430 51000.7 51001.5" + Stamp(6));
    dir.Write("Job1.Interpolator", "side file\n");
    dir.Write("Job1.Survey_Mag.loginfo", "log info\n");
    dir.Write("Job1.Empty", "");
    dir.Write("Job2.Gps", GpsLog());
    const OpenResult r = OpenQuendaProject(project);
    ASSERT_TRUE(r.opened());
    ASSERT_EQ(docs.size(), 2u);
    EXPECT_EQ(kinds, (std::vector<TemplateKind>{TemplateKind::Map, TemplateKind::Airborne}));
    EXPECT_EQ(r.doc, docs[0].get());  // the GPS document took the line log last
    EXPECT_EQ(LinesShown(*docs[0]), 2);
    EXPECT_EQ(docs[1]->m_nChannelCount, 3);
    // The third channel is the difference of the two values in the record: 51001.5 - 51000.7 =
    // 0.8, stored times 1000 as 800. Index 0 is the later record.
    EXPECT_NEAR(docs[1]->m_pReadingArray->GetValue(0, 2), 800.0, 1e-6);
    // The order of the texts shows the order of work: the empty log is named first, then the two
    // extra GPS logs are refused, and the line log comes last.
    EXPECT_EQ(messages.texts(),
              (std::vector<std::string>{
                  "Can not read file:\n" + (dir.path() / "Job1.Empty").string() +
                      "\nIt has zero size (no data in the file).",
                  "ONLY ALLOW ONE GPS FILE TO BE OPEN", "ONLY ALLOW ONE GPS FILE TO BE OPEN",
                  "The follwoing lines:\n 3\nhave no time overlap with positions and "
                  "therefore discarded"}));
}

TEST_F(QuendaLogs, AProjectWithoutAGpsLogSaysSo) {
    const std::string project = dir.Write("Job1.Survey", "Quenda NT survey\n").string();
    dir.Write("Job1.LineNumber", LineLog());
    EXPECT_FALSE(OpenQuendaProject(project).opened());
    EXPECT_EQ(messages.last(), "NO GPS FILE FOUND IN THIS SURVEY");
}

TEST(QuendaLoad, TheProgressNamesTheKindAndACancelStopsTheLoad) {
    test::FreshAppState fresh;
    test::ScriptedMessages messages;
    std::string log;
    for (int i = 0; i < 450; ++i) log += "A100000B200000" + Stamp(i % 60, i / 60);
    // Calls the import directly, on a document with the three arrays filled in by hand; a new
    // document per call keeps the cancelled load apart from the full one. Load gives 1 when it ran
    // through and 0 when it was stopped.
    auto load = [&log](IProgress& progress) {
        SurveyDoc doc;
        doc.m_pReadingArray = std::make_unique<TReadingArray>();
        doc.m_pSensorArray = std::make_unique<TSensorArray>();
        doc.m_pPositionArray = std::make_unique<TPositionArray>();
        RefusedLines refused, flagged;
        return CImportAirborne(doc, log, kQuendaT470A, refused, flagged).Load(progress);
    };
    SilentProgress progress;
    EXPECT_EQ(load(progress), 1);
    EXPECT_EQ(progress.title(), "Loading Quenda NT T-470A File...");
    EXPECT_EQ(progress.status(), "Reading line 401");
    SilentProgress cancelled;
    cancelled.RequestCancel(2);
    messages.Answer(MsgAnswer::Yes);
    EXPECT_EQ(load(cancelled), 0);
    EXPECT_EQ(cancelled.status(), "Reading line 201");
}

TEST(QuendaFileExtension, InstrumentFileNamesAreConfirmedFirst) {
    test::ScriptedMessages messages;
    EXPECT_EQ(ConfirmLoggerFileExtension("/d/a.gps"), 1);
    EXPECT_EQ(ConfirmLoggerFileExtension("/d/a.STN"), 1);
    EXPECT_TRUE(messages.requests().empty());
    // Without an answer waiting the question counts as not confirmed and gives 0; once Yes is
    // queued the result is 1.
    EXPECT_EQ(ConfirmLoggerFileExtension("/d/a.stn"), 0);
    EXPECT_EQ(messages.last(),
              "You are trying to onen .stn file as Quenda NT/Sarvo file. Are you sure?");
    messages.Answer(MsgAnswer::Yes);
    EXPECT_EQ(ConfirmLoggerFileExtension("/d/a.BIN"), 1);
    EXPECT_EQ(messages.last(),
              "You are trying to onen .bin file as Quenda NT/Sarvo file. Are you sure?");
}

}  // namespace
}  // namespace tarvex
