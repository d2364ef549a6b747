// A dump opened as part of a cascade: GPS sentences in its serial texts become positions
// (by NMEA fields, by the program's GPS patterns or through a correction table), and the
// readings of a chosen serial channel replace the magnetometer readings.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "instruments/dump/dump_importer.h"
#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/document/run_session.h"
#include "model/document/survey_doc.h"
#include "model/load/document_load.h"
#include "platform/app_pcre.h"
#include "platform/folders.h"
#include "positioning/gps_correction_calls.h"
#include "positioning/gps_parsing/app_regex_patterns.h"
#include "positioning/gps_parsing/parse_gps_line.h"
#include "positioning/gps_parsing/regex_pattern_set.h"
#include "positioning/gps_time/gps_diff.h"
#include "settings/positioning_settings.h"
#include "settings/settings.h"
#include "support/dump/dump_encoder.h"
#include "support/nmea_text.h"
#include "support/scripted_messages.h"
#include "support/station/sample_station.h"
#include "support/temp_dir.h"

namespace tarvex::test {
namespace {

using test::Nmea;

// 45 deg 30.5 min S, 73 deg 30 min W, 545.4 m.
const std::string kGga = Nmea("GPGGA,080002.50,4530.5000,S,07330.0000,W,1,08,0.9,545.4,M,,,,");
constexpr double kGgaX = -735000000.0;  // 1e-7 degree
constexpr double kGgaY = -455083333.0;

class DumpCascade : public ::testing::Test {
protected:
    void SetUp() override {
        ResetThisRun();
        m_saved = AppSettings();
        AppPositioningSettings().m_bUseRegexForGps = 0;
        m_load.options.gpsTrack = true;
    }
    void TearDown() override {
        GpsCorrection() = {};
        AppRegexPatterns().RemoveAll();
        ResetGpsPatternChoice();
        AppSettings() = m_saved;
        ResetThisRun();
    }
    int Import(SurveyDoc& doc, const DumpEncoder& e) {
        const std::vector<uint8_t> bytes = e.Build();
        const std::string path =
            m_dir.Write("cascade.bin", std::string(bytes.begin(), bytes.end())).string();
        return ImportT430Dump(doc, path, m_load);
    }
    // Marks, readings and GPS sentences in time order; decoded newest first, each sentence
    // takes the line and mark of the mark decoded just before it, the next newer one.
    static void Survey(DumpEncoder& e, const std::string& sentence) {
        e.Mark(100, 1000, 2000, 5, 10, 4);
        e.Reading(110, 48000000, 48000100);
        e.SerialText(120, sentence, 1);
        e.SerialText(121, Nmea("GPRMC,080002.50,A,4530.5000,S,07330.0000,W,0.0,0.0,150603,,"), 1);
        e.Mark(130, 3000, 4000, 6, 20, 5);
        e.Reading(140, 48000000, 48000100);
        e.SerialText(150, sentence, 1);  // no newer mark: no line yet
    }

    TempDir m_dir{true};
    ScriptedMessages m_messages;
    Settings m_saved;
    DocumentLoad m_load;  // what each import is asked
};

TEST_F(DumpCascade, GgaSentencesBecomePositionsOnTheLineOfTheNextMark) {
    DumpOptions simple;
    simple.mode = 1;
    DumpEncoder e(simple);
    Survey(e, kGga);
    auto doc = EmptySurvey();
    ASSERT_EQ(Import(*doc, e), 1) << m_messages.last();
    const TPositionArray& p = *doc->m_pPositionArray;
    ASSERT_EQ(p.GetLastIndex(), 0);  // marks themselves give no positions in a cascade
    EXPECT_EQ(p.GetX(0), kGgaX);
    EXPECT_EQ(p.GetY(0), kGgaY);
    EXPECT_EQ(p.GetLine(0), 6);
    EXPECT_EQ(p.GetMark(0), 20);
    EXPECT_EQ(p.GetAt(0).GetSourceFlags(), 4);  // bit 0 of the mark's flag byte is used up
    EXPECT_EQ(p.GetTime(0), 120);
    EXPECT_EQ(p.GetAltitude(0), 545.4);
    EXPECT_EQ(p.GetReadingIndex(0), 0);
    EXPECT_EQ(doc->m_pReadingArray->GetLastIndex(), 1);
    EXPECT_EQ(doc->GetDocKind(), 2);  // a simple survey is opened as a mapped one
}

TEST_F(DumpCascade, BaseStationsKeepTheirKindAndOtherOpensGiveNoGpsPositions) {
    DumpOptions base;
    base.mode = 3;
    DumpEncoder e(base);
    Survey(e, kGga);
    auto doc = EmptySurvey();
    ASSERT_EQ(Import(*doc, e), 1);
    EXPECT_EQ(doc->GetDocKind(), 3);
    EXPECT_EQ(doc->m_pPositionArray->GetLastIndex(), 0);

    // Outside a cascade the sentence only tells that the dump holds GPS data.
    m_load.options.gpsTrack = false;
    DumpEncoder plain;
    Survey(plain, kGga);
    auto survey = EmptySurvey();
    ASSERT_EQ(Import(*survey, plain), 1);
    EXPECT_EQ(survey->m_pPositionArray->GetLastIndex(), 1);  // the two marks
    EXPECT_EQ(survey->m_bHasGps, 1);

    // An auxiliary survey load takes every sentence as it is, line or not; any other
    // auxiliary load takes none.
    m_load.options.gpsTrack = true;
    m_load.options.auxiliary = true;
    auto raw = EmptySurvey();
    ASSERT_EQ(Import(*raw, plain), 1);
    ASSERT_EQ(raw->m_pPositionArray->GetLastIndex(), 1);
    EXPECT_EQ(raw->m_pPositionArray->GetLine(0), -1);
    EXPECT_EQ(raw->m_pPositionArray->GetX(0), kGgaX);
    m_load.options.asSurvey = false;
    auto auxiliary = EmptySurvey();
    ASSERT_EQ(Import(*auxiliary, plain), 1);
    EXPECT_EQ(auxiliary->m_pPositionArray->GetLastIndex(), -1);
}

TEST_F(DumpCascade, SentencesThatFailTheirChecksumGiveNoPosition) {
    std::string broken = kGga;
    broken[broken.size() - 1] = broken.back() == '0' ? '1' : '0';
    AppPositioningSettings().m_bCheckNmeaChecksum = 1;
    DumpEncoder e;
    Survey(e, broken);
    auto doc = EmptySurvey();
    ASSERT_EQ(Import(*doc, e), 1);
    EXPECT_EQ(doc->m_pPositionArray->GetLastIndex(), -1);
}

TEST_F(DumpCascade, ThePatternsParseTheSentencesWhenPatternParsingIsOn) {
    if (AppPcre().Load(kPcre2LibraryName) != 1) GTEST_SKIP() << "PCRE2 is not installed";
    CRegExPatternSet& patterns = AppRegexPatterns();
    patterns.RemoveAll();
    ASSERT_GT(patterns.LoadPatternFile((DataFolder() / "regexp.dat").string()), 0);
    std::string report;
    ASSERT_EQ(patterns.CompileAll(report), 0) << report;
    AppPositioningSettings().m_bUseRegexForGps = 1;

    DumpEncoder e;
    Survey(e, kGga);
    auto doc = EmptySurvey();
    ASSERT_EQ(Import(*doc, e), 1);
    const TPositionArray& p = *doc->m_pPositionArray;
    // The RMC sentence is no position for the patterns either.
    ASSERT_EQ(p.GetLastIndex(), 0);
    EXPECT_NEAR(p.GetX(0), kGgaX, 1.0);
    EXPECT_NEAR(p.GetY(0), kGgaY, 1.0);
    EXPECT_EQ(p.GetLine(0), 6);

    // Outside a cascade the patterns tell GPS data from other serial texts.
    m_load.options.gpsTrack = false;
    DumpEncoder plain;
    plain.SerialText(10, "12.5 3 4", 1);
    auto other = EmptySurvey();
    ASSERT_EQ(Import(*other, plain), 1);
    EXPECT_EQ(other->m_bHasGps, 0);
    auto gps = EmptySurvey();
    ASSERT_EQ(Import(*gps, e), 1);
    EXPECT_EQ(gps->m_bHasGps, 1);
}

TEST_F(DumpCascade, ACorrectionTableGivesTheCorrectedPositions) {
    InstallGpsCorrectionTable();
    DumpEncoder e;
    Survey(e, kGga);
    auto doc = EmptySurvey();
    doc->m_pGpsDiff = std::make_shared<CGpsDiff>();
    ASSERT_TRUE(doc->m_pGpsDiff->AddLine("03/15/2024 08:00:00 5123.25 -9.5"));
    ASSERT_EQ(Import(*doc, e), 1);
    const TPositionArray& p = *doc->m_pPositionArray;
    ASSERT_EQ(p.GetLastIndex(), 0);
    EXPECT_EQ(p.GetX(0), 512325.0);
    EXPECT_EQ(p.GetY(0), -950.0);

    // A time the table does not cover gives no position rather than an uncorrected one.
    auto uncovered = EmptySurvey();
    uncovered->m_pGpsDiff = std::make_shared<CGpsDiff>();
    ASSERT_TRUE(uncovered->m_pGpsDiff->AddLine("03/15/2024 08:00:03 5123.25 -9.5"));
    ASSERT_EQ(Import(*uncovered, e), 1);
    EXPECT_EQ(uncovered->m_pPositionArray->GetLastIndex(), -1);
}

TEST_F(DumpCascade, TheSelectedSerialChannelGivesTheReadings) {
    m_load.options.gpsTrack = false;
    DumpEncoder e;
    e.Reading(10, 48000000, 48000100);
    e.SerialText(20, "V 12.5 -3 7.25 9", 1);
    e.SerialText(25, "1 2 3", 2);
    e.SerialText(30, "V 1 2", 1);  // fewer numbers than asked for
    e.Reading(40, 48000000, 48000100);
    auto doc = EmptySurvey();
    doc->m_nSerialChannel = 1;
    doc->m_nSerialValues = 3;
    ASSERT_EQ(Import(*doc, e), 1);
    const TReadingArray& r = *doc->m_pReadingArray;
    ASSERT_EQ(r.GetLastIndex(), 1);
    EXPECT_EQ(r.GetTime(0), 30);
    EXPECT_EQ(r.GetAt(0).GetValueCount(), 2);
    EXPECT_EQ(r.GetTime(1), 20);
    ASSERT_EQ(r.GetAt(1).GetValueCount(), 3);
    EXPECT_EQ(r.GetValue(1, 0), 12500);
    EXPECT_EQ(r.GetValue(1, 1), -3000);
    EXPECT_EQ(r.GetValue(1, 2), 7250);

    // A subset of the numbers, in the order chosen.
    auto subset = EmptySurvey();
    subset->m_nSerialChannel = 1;
    subset->m_nSerialValues = 4;
    subset->m_awSerialChannels = {3, 0};
    ASSERT_EQ(Import(*subset, e), 1);
    const TReadingArray& s = *subset->m_pReadingArray;
    ASSERT_EQ(s.GetLastIndex(), 1);
    ASSERT_EQ(s.GetAt(1).GetValueCount(), 2);
    EXPECT_EQ(s.GetValue(1, 0), 9000);
    EXPECT_EQ(s.GetValue(1, 1), 12500);
    EXPECT_EQ(s.GetValue(0, 0), 0);  // the text has no fourth number
}

}  // namespace
}  // namespace tarvex::test
