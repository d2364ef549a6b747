/*
 * Checks how a logger document's channels get names and labels from its file kind, channel count
 * and source name. The logs are built by hand as a reader would leave them, named in LogSet or
 * Marine mode, and their tables read back; the last test goes through the loader instead.
 * Numbering rests on counters kept per kind for the run, so a second log can go on from the first
 * within a test, while DocTest resets them between tests. Several kinds also get companion names,
 * placed after the log's own channels.
 */
#include "model/document/logger_channel_names.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "doc_fixture.h"

namespace tarvex {
namespace {

class LoggerChannelNames : public test::DocTest {
protected:
    // A document as the logger reader leaves it: kind, channel count and source name.
    std::unique_ptr<SurveyDoc> Logged(int kind, int channels, const char* source = "MAG") {
        auto doc = NewDoc();
        doc->m_nFileKind = kind;
        doc->m_nChannelCount = channels;
        // snprintf cuts a longer source name to the field and still ends it with a null.
        std::snprintf(doc->m_szSourceName, kChannelNameSize, "%s", source);
        return doc;
    }
    static std::string Name(const SurveyDoc& doc, int i) { return doc.m_aChannelNames[i]; }
    static std::string Label(const SurveyDoc& doc, int i) { return doc.m_aChannelLabels[i]; }
    // The index to is left out. It may lie beyond m_nChannelCount, which is how the tests read
    // companions that are not counted.
    static std::vector<std::string> Names(const SurveyDoc& doc, int from, int to) {
        std::vector<std::string> names;
        for (int i = from; i < to; ++i) names.push_back(Name(doc, i));
        return names;
    }
    // Returns the live counter by reference, so a test can preset it as well as read it.
    int& Counter(int kind) { return ThisRun().kindNameCounters[kind]; }
    // What the import reported (the GR-800 reader's value counts).
    ImportReport report;
};

TEST_F(LoggerChannelNames, SecondGr820LogContinuesTheNumbering) {
    // Eight ROI channels and two spectra of 256. The first spectrum fills indexes 8 to 263, so
    // index 264 starts CH_2 at 1 again.
    auto first = Logged(3, 8 + 512);
    NameLoggerChannels(*first, LoggerNaming::LogSet, report);
    EXPECT_EQ(Names(*first, 0, 9),
              (std::vector<std::string>{"ROI_1", "ROI_2", "ROI_3", "ROI_4", "ROI_5", "ROI_6",
                                        "ROI_7", "ROI_8", "CH_1_SPECTRUM_1"}));
    EXPECT_EQ(Label(*first, 8), "CH_1_SP_1");
    EXPECT_EQ(Name(*first, 8 + 255), "CH_1_SPECTRUM_256");
    EXPECT_EQ(Name(*first, 8 + 256), "CH_2_SPECTRUM_1");
    EXPECT_EQ(Label(*first, 8 + 511), "CH_2_SP_256");

    // Opened while the first is still open: its numbers go on from there.
    auto second = Logged(3, 8 + 3);
    // The first log used ROI 1 to 8 and CH 1 and 2, so this one starts at ROI_9 and CH_3. Its
    // spectrum has only 3 channels and is numbered from 1 all the same.
    NameLoggerChannels(*second, LoggerNaming::LogSet, report);
    std::printf("second GR-820 log:");
    for (int i = 0; i < second->m_nChannelCount; ++i)
        std::printf(" %s", second->m_aChannelNames[i]);
    std::printf("\n");
    EXPECT_EQ(Name(*second, 0), "ROI_9");
    EXPECT_EQ(Name(*second, 7), "ROI_16");
    EXPECT_EQ(Name(*second, 8), "CH_3_SPECTRUM_1");
    EXPECT_EQ(Name(*second, 10), "CH_3_SPECTRUM_3");
    EXPECT_EQ(Label(*second, 10), "CH_3_SP_3");
}

TEST_F(LoggerChannelNames, RoiNumbersWrapAt256) {
    // With 254 numbers used the next is 255. The one after wraps to 0, not to 1.
    Counter(3) = 254;
    auto doc = Logged(3, 4);
    NameLoggerChannels(*doc, LoggerNaming::LogSet, report);
    EXPECT_EQ(Names(*doc, 0, 4), (std::vector<std::string>{"ROI_255", "ROI_0", "ROI_1", "ROI_2"}));
}

TEST_F(LoggerChannelNames, BaseStationKeepsTheLargerCounter) {
    // The names start at 1 whatever the counter holds. Afterwards the counter is the larger of its
    // old value and the channel count: 5 against 3 stays 5, and 1 against 3 becomes 3.
    Counter(10) = 5;
    auto doc = Logged(10, 3);
    NameLoggerChannels(*doc, LoggerNaming::LogSet, report);
    EXPECT_EQ(Names(*doc, 0, 3), (std::vector<std::string>{"DIURNAL_1", "DIURNAL_2", "DIURNAL_3"}));
    EXPECT_EQ(Counter(10), 5);
    Counter(10) = 1;
    NameLoggerChannels(*doc, LoggerNaming::LogSet, report);
    EXPECT_EQ(Counter(10), 3);
}

TEST_F(LoggerChannelNames, MarineGroupsOfFour) {
    // Eight channels are two sensors of four values: first the field and signal pairs, then the
    // depth and altitude pairs. One DIURNAL companion per sensor follows at indexes 8 and 9.
    auto doc = Logged(7, 8);
    NameLoggerChannels(*doc, LoggerNaming::Marine, report);
    EXPECT_EQ(doc->m_bNamedChannels, 1);
    EXPECT_EQ(Names(*doc, 0, 10),
              (std::vector<std::string>{"FIELD_1", "SIGNAL_1", "FIELD_2", "SIGNAL_2", "DEPTH_1",
                                        "ALTITUDE_1", "DEPTH_2", "ALTITUDE_2", "DIURNAL_1",
                                        "DIURNAL_2"}));
    EXPECT_EQ(doc->m_nChannelCount, 8);  // the companions are not counted
}

TEST_F(LoggerChannelNames, MarineOtherShapes) {
    // Two field and signal pairs share one depth and one altitude, which therefore carry no
    // number.
    auto six = Logged(7, 6);
    NameLoggerChannels(*six, LoggerNaming::Marine, report);
    EXPECT_EQ(Names(*six, 0, 8),
              (std::vector<std::string>{"FIELD_1", "SIGNAL_1", "FIELD_2", "SIGNAL_2", "DEPTH",
                                        "ALTITUDE", "DIURNAL_1", "DIURNAL_2"}));
    // A single pair without depth. The six-channel log used sensors 1 and 2, so this one is number
    // 3.
    auto two = Logged(7, 2);
    NameLoggerChannels(*two, LoggerNaming::Marine, report);
    EXPECT_EQ(Names(*two, 0, 3), (std::vector<std::string>{"FIELD_3", "SIGNAL_3", "DIURNAL_3"}));
    // A GPS log gets a fixed set of six columns in Marine mode, and its count drops from 9 to 6.
    auto gps = Logged(1, 9);
    NameLoggerChannels(*gps, LoggerNaming::Marine, report);
    EXPECT_EQ(Names(*gps, 0, 6),
              (std::vector<std::string>{"X", "Y", "CROSSOVER", "LAY_BACK", "LINE", "MARK"}));
    EXPECT_EQ(gps->m_nChannelCount, 6);
    EXPECT_EQ(gps->m_abChannelSelected[1], 0);
    EXPECT_EQ(gps->m_abChannelSelected[5], 1);
}

TEST_F(LoggerChannelNames, T430GradiometerHasAGradientChannel) {
    // Two sensors and their gradient. The companion of channel i stands at i + 3, so the
    // gradient's is DIURNAL_GRAD at index 5.
    auto doc = Logged(18, 3, "T430");
    NameLoggerChannels(*doc, LoggerNaming::LogSet, report);
    EXPECT_EQ(Names(*doc, 0, 6),
              (std::vector<std::string>{"T430_1", "T430_2", "GRADIENT", "DIURNAL_1", "DIURNAL_2",
                                        "DIURNAL_GRAD"}));
    for (int i : {3, 4, 5}) EXPECT_EQ(doc->m_abChannelSelected[i], 1) << i;
    EXPECT_EQ(doc->m_bNamedChannels, 1);
}

TEST_F(LoggerChannelNames, AadcFluxgateLayout) {
    // The eight channels have fixed places, and the source name "V" only goes into the Un and Com
    // names. The companion of channel i stands at i + 8, with some names shortened after the DUL_
    // prefix.
    auto doc = Logged(17, 8, "V");
    NameLoggerChannels(*doc, LoggerNaming::LogSet, report);
    EXPECT_EQ(Names(*doc, 0, 16),
              (std::vector<std::string>{"X-fluxgate", "Y-fluxgate", "Z-fluxgate", "UnV_1", "UnV_2",
                                        "ComV_1", "ComV_2", "Error_code", "DUL_X-flux",
                                        "DUL_Y-flux", "DUL_Z-flux", "DUL_UnV_1", "DUL_UnV_2",
                                        "DUL_ComV_1", "DUL_ComV_2", "DUL_Error"}));
}

TEST_F(LoggerChannelNames, Gr800LongAndShortRecords) {
    report.gr800Values24 = 2;
    report.gr800LongRecord = true;
    // Two ACC values, 238 down channels and 2 up channels. Down numbers run from 18 to 255, which
    // is 238 of them, so the up channels begin at index 240. The counter ends at the full 242.
    auto lng = Logged(8, 2 + 238 + 2);
    NameLoggerChannels(*lng, LoggerNaming::LogSet, report);
    EXPECT_EQ(Name(*lng, 0), "ACC_1");
    EXPECT_EQ(Name(*lng, 1), "ACC_2");
    EXPECT_EQ(Name(*lng, 2), "CH_DN_18");
    EXPECT_EQ(Name(*lng, 2 + 237), "CH_DN_255");
    EXPECT_EQ(Name(*lng, 2 + 238), "CH_UP_18");
    EXPECT_EQ(Counter(8), 242);

    report.gr800LongRecord = false;
    // A short record has no down channels, so the up channels follow ACC directly. ACC starts at 1
    // again although the counter stands at 242.
    auto shrt = Logged(8, 4);
    NameLoggerChannels(*shrt, LoggerNaming::LogSet, report);
    EXPECT_EQ(Names(*shrt, 0, 4),
              (std::vector<std::string>{"ACC_1", "ACC_2", "CH_UP_18", "CH_UP_19"}));
}

TEST_F(LoggerChannelNames, GpsAndLineLogs) {
    auto gps = Logged(1, 5);
    NameLoggerChannels(*gps, LoggerNaming::LogSet, report);
    EXPECT_EQ(Names(*gps, 0, 5), (std::vector<std::string>{"X", "Y", "QUAL_IND", "DOP", "HEIGHT"}));
    EXPECT_EQ(Counter(1), 5);

    // The three line columns land at indexes 5 to 7, just after the five names the GPS log took.
    // The document turns into kind 1 with 8 channels, and the GPS counter moves from 5 to 8.
    auto line = Logged(5, 3);
    // Taken just before the call, so that only the redraw of this naming is counted.
    const int redrawsBefore = ui.mapRedraws;
    NameLoggerChannels(*line, LoggerNaming::LogSet, report);
    EXPECT_EQ(Names(*line, 5, 8), (std::vector<std::string>{"LINE", "MARK", "LAYBACK"}));
    EXPECT_EQ(line->m_nChannelCount, 8);
    EXPECT_EQ(line->m_nFileKind, 1);
    EXPECT_EQ(line->m_abChannelSelected[5], 1);
    EXPECT_EQ(line->m_abChannelSelected[7], 0);
    EXPECT_EQ(Counter(1), 8);
    EXPECT_EQ(ui.mapRedraws, redrawsBefore + 1);
}

TEST_F(LoggerChannelNames, OtherKindsUseTheSourceName) {
    // The name uses a fixed word, and only the label carries the source name.
    auto analog = Logged(4, 2, "AN");
    NameLoggerChannels(*analog, LoggerNaming::LogSet, report);
    EXPECT_EQ(Name(*analog, 1), "ANALOG_DEVICE_2");
    EXPECT_EQ(Label(*analog, 1), "AN_2");
    // The last three of the seven channels have fixed names; the four before them are numbered.
    auto em61 = Logged(20, 7);
    NameLoggerChannels(*em61, LoggerNaming::LogSet, report);
    EXPECT_EQ(Names(*em61, 0, 7),
              (std::vector<std::string>{"CH_1", "CH_2", "CH_3", "CH_4", "EM61_CURRENT", "EM61_VOLT",
                                        "EM61_DELAY"}));
    auto other = Logged(9, 2, "XY");
    NameLoggerChannels(*other, LoggerNaming::LogSet, report);
    EXPECT_EQ(Names(*other, 0, 4),
              (std::vector<std::string>{"XY_1", "XY_2", "DIURNAL_1", "DIURNAL_2"}));
    EXPECT_EQ(other->m_abChannelSelected[2], 0);  // only kinds 2 and 18 mark them
}

TEST_F(LoggerChannelNames, WritesStayInsideTheTables) {
    // Companions of 1000 channels would reach 1999: the tables end at 1543, and entry 1544
    // holds the source name.
    const std::string source(31, 'S');
    // Companion 1 goes to index 1000, so the last entry, 1543, holds companion 1543 - 1000 + 1 =
    // 544. The selection flags must stop at the same place.
    auto doc = Logged(2, 1000, source.c_str());
    NameLoggerChannels(*doc, LoggerNaming::LogSet, report);
    EXPECT_EQ(std::string(doc->m_szSourceName), source);
    EXPECT_EQ(doc->m_abChannelSelected[kMaxChannels], 0);
    EXPECT_EQ(doc->m_abChannelSelected[kMaxChannels - 1], 1);
    // "%s_%d" of a 31-character name is cut to the entry.
    EXPECT_EQ(std::strlen(doc->m_aChannelNames[0]), 31u);
    // The source name fills the whole entry, so its "_1" is lost.
    EXPECT_EQ(Name(*doc, 0), source);
    EXPECT_EQ(Name(*doc, kMaxChannels - 1), "DIURNAL_544");

    // Companions that start at index 1540 have only four entries left before the source name.
    auto aadc = Logged(17, 1540, source.c_str());
    NameLoggerChannels(*aadc, LoggerNaming::LogSet, report);
    EXPECT_EQ(std::string(aadc->m_szSourceName), source);
    EXPECT_EQ(std::strlen(aadc->m_aChannelNames[3]), 31u);  // "Un" + 29 of the name

    auto many = Logged(7, 5000);  // a count above the tables is clamped first
    NameLoggerChannels(*many, LoggerNaming::Marine, report);
    EXPECT_EQ(many->m_nChannelCount, kMaxChannels);
}

TEST_F(LoggerChannelNames, Gem300NamesTheLineColumnsOfTheGpsTrack) {
    // This document is not passed to the naming call, which has to find it as the open GPS track.
    // The two flags are set by hand because the stub does not open a track.
    auto gps = Open("t430-ascii", "track.stn");
    ASSERT_NE(gps, nullptr);
    gps->m_bGeographic = 1;
    gps->m_bNoSavePrompt = 1;
    auto log = Logged(21, 3);
    const std::string before = Name(*log, 0);
    NameLoggerChannels(*log, LoggerNaming::LogSet, report);
    EXPECT_EQ(Name(*log, 0), before);  // the log keeps the reader's names
    EXPECT_EQ(Names(*gps, 4, 7), (std::vector<std::string>{"LINE", "MARK", "LAYBACK"}));
    EXPECT_EQ(gps->m_nChannelCount, 7);
    for (int i : {4, 5, 6}) EXPECT_EQ(gps->m_abChannelSelected[i], 1);

    // Without a GPS track nothing happens.
    gps->m_bGeographic = 0;
    // The other document is still open but no longer counts as a track, so there is nothing to
    // name.
    auto alone = Logged(21, 3);
    NameLoggerChannels(*alone, LoggerNaming::LogSet, report);
    EXPECT_EQ(Name(*alone, 0), Name(*log, 0));
}

TEST_F(LoggerChannelNames, TheLoaderNamesALoggerImport) {
    // Put back by DocTest's destructor.
    Services().NameLoggerChannels = NameLoggerChannels;
    OpenOptions options;
    options.loggerFileKind = 10;
    test::Stub().channelCount = 3;
    // The reader's own names must be replaced, which shows that the naming has the last word. Kind
    // 10 selects the base station names.
    test::Stub().channelNames = {"a", "b", "c"};
    auto doc = Open("quenda", "base.log", options);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(Names(*doc, 0, 3), (std::vector<std::string>{"DIURNAL_1", "DIURNAL_2", "DIURNAL_3"}));
}

}  // namespace
}  // namespace tarvex
