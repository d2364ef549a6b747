// A generated dump opened through the document loader.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "instruments/dump/dump_importer.h"
#include "model/containers/field_note_array.h"
#include "model/containers/pause_array.h"
#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/document/survey_doc.h"
#include "settings/positioning_settings.h"
#include "support/dump/dump_encoder.h"
#include "support/dump/dump_examples.h"
#include "support/importer_fixture.h"

namespace tarvex::test {
namespace {

class DumpDocumentImport : public ::testing::Test, protected ImporterFixture {
protected:
    DumpDocumentImport() : ImporterFixture("t430-binary", RegisterDumpImporter) {}
    std::unique_ptr<SurveyDoc> Open(const std::vector<uint8_t>& bytes) {
        return LoadDocument(tmp.Write("survey.bin", std::string(bytes.begin(), bytes.end())));
    }
};

// 15 June 2003, 08:00:00 (the sample dump's first record).
constexpr double kMorning = (165.0 * 86400 + 8 * 3600) * 10;

TEST_F(DumpDocumentImport, SampleDumpFillsTheDocumentNewestFirst) {
    AppPositioningSettings().m_bUseRegexForGps = 0;  // GPS data is told by the sentence names
    auto doc = Open(ExampleDump("sample"));
    ASSERT_NE(doc, nullptr) << messages.last();
    EXPECT_EQ(doc->m_nBaseYear, 3);
    EXPECT_EQ(doc->GetDocKind(), 2);
    const TReadingArray& readings = *doc->m_pReadingArray;
    ASSERT_EQ(readings.GetLastIndex(), 4);
    const TReading newest = readings.GetAt(0);
    EXPECT_EQ(newest.GetTime(), kMorning + 640);
    EXPECT_EQ(newest.GetValue(0), 48210000);
    EXPECT_EQ(newest.GetValue(1), 48209500);
    EXPECT_EQ(newest.GetValue(2), -500);
    EXPECT_EQ(readings.GetAt(4).GetTime(), kMorning + 10);
    EXPECT_EQ(doc->m_pPositionArray->GetLastIndex(), 2);  // two marks and a discontinuity
    EXPECT_EQ(doc->m_pPauseArray->GetLastIndex(), 1);     // the pause and the unpause
    EXPECT_EQ(doc->m_pFieldNoteArray->GetLastIndex(), 0);
    EXPECT_EQ(doc->m_pLineNoteArray->GetLastIndex(), 0);  // the TRSV geometry note
    const TFieldNote geometry = doc->m_pLineNoteArray->GetAt(0);
    EXPECT_EQ(geometry.GetF(), 2.5);
    EXPECT_EQ(geometry.GetP(), 5.0);
    EXPECT_EQ(geometry.GetS(), 1.0);
    EXPECT_EQ(geometry.GetC(), 10.25);
    EXPECT_EQ(doc->m_bHasGps, 1);
}

TEST_F(DumpDocumentImport, SimpleSurveyPositionsComeFromLineAndMark) {
    DumpOptions simple;
    simple.mode = 1;
    DumpEncoder e(simple);
    e.Reading(10, 1000, 2000);
    e.Mark(20, 55555, 66666, 3, 7, 4);
    auto doc = Open(e.Build());
    ASSERT_NE(doc, nullptr) << messages.last();
    ASSERT_EQ(doc->m_pPositionArray->GetLastIndex(), 0);
    EXPECT_EQ(doc->m_pPositionArray->GetX(0), 300.0);
    EXPECT_EQ(doc->m_pPositionArray->GetY(0), 700.0);
}

// Opened for its GPS track, a dump's damaged GPS sentence gives no position and is refused
// and told with why, never passed over as a sentence without a fix.
TEST_F(DumpDocumentImport, ADamagedGpsSentenceIsRefusedAndTold) {
    AppPositioningSettings().m_bUseRegexForGps = 0;
    DumpEncoder e;
    e.Reading(15, 1000, 2000);
    e.SerialText(20, "$GPGGA,100008,4530.5000,S,07330.0000,W,1,08,0.9,545.4,M,46.9,M,,", 0);
    e.SerialText(30, "$GPGGA,100009,52x18.0,S,07330.0000,W,1,08,0.9,545.4,M,46.9,M,,", 0);
    e.Mark(40, 100, 200, 1, 1, 4);  // decoded first: newest first, the texts take its line
    OpenOptions track;
    track.gpsTrack = true;
    const auto path = tmp.Write("survey.bin", [&] {
        const std::vector<uint8_t> bytes = e.Build();
        return std::string(bytes.begin(), bytes.end());
    }());
    auto doc = LoadDocument(path, track);
    ASSERT_NE(doc, nullptr) << messages.last();
    EXPECT_EQ(doc->m_pPositionArray->GetLastIndex(), 0);
    ASSERT_EQ(messages.texts().size(), 1u) << messages.last();
    const std::string told = messages.texts()[0];
    EXPECT_EQ(
        told.rfind("1 record of " + path.string() + " was left out: it cannot be read whole", 0),
        0u)
        << told;
    EXPECT_NE(told.find("\"a text of time 30\": its latitude \"52x18.0\" is not a number."),
              std::string::npos)
        << told;
}

TEST_F(DumpDocumentImport, CorruptDumpIsRefusedWithItsMessage) {
    DumpEncoder e;
    e.Raw({0x2B});
    EXPECT_EQ(Open(e.Build()), nullptr);
    EXPECT_TRUE(messages.Saw("Compressed data file is corrupted"));
}

}  // namespace
}  // namespace tarvex::test

namespace tarvex::test {
namespace {

TEST_F(DumpDocumentImport, ResistivityTextsBecomeTheReadings) {
    DumpOptions resistivity;
    resistivity.resistivity = 1;
    DumpEncoder e(resistivity);
    e.Mark(5, 100, 200, 1, 1, 4);
    e.Reading(10, 1000, 2000);
    e.SerialText(20, "21 1.5 Locked 3.25 0", 0);
    e.SerialText(30, "21 2.5 4.5 6.5 0", 0);
    e.Reading(40, 1000, 2000);  // decoded first, dropped when the dump proves to be QL-X data
    auto doc = Open(e.Build());
    ASSERT_NE(doc, nullptr) << messages.last();
    const TReadingArray& readings = *doc->m_pReadingArray;
    ASSERT_EQ(readings.GetLastIndex(), 1);
    EXPECT_EQ(readings.GetAt(0).GetValueCount(), 3);
    EXPECT_EQ(readings.GetAt(0).GetValue(0), 2500);
    EXPECT_EQ(readings.GetAt(0).GetValue(2), 6500);
    EXPECT_EQ(readings.GetAt(1).GetValue(1), 0);  // "Locked"
    EXPECT_EQ(readings.GetAt(1).GetTime(), 20);
    EXPECT_EQ(doc->m_nQlxValues, 3);
    EXPECT_EQ(doc->m_nQlxChannels, 5);
}

}  // namespace
}  // namespace tarvex::test

namespace tarvex::test {
namespace {

// A QL-X value that is not a number whole stays a flagged value in its place, and the open
// says which record held it.
TEST_F(DumpDocumentImport, ResistivityValuesThatAreNotNumbersAreFlaggedAndTold) {
    DumpOptions resistivity;
    resistivity.resistivity = 1;
    DumpEncoder e(resistivity);
    e.Mark(5, 100, 200, 1, 1, 4);
    e.SerialText(20, "21 1.5 2.5 3.25 0", 0);
    e.SerialText(30, "21 2.5 4.5x 6.5 0", 0);
    auto doc = Open(e.Build());
    ASSERT_NE(doc, nullptr) << messages.last();
    const TReadingArray& readings = *doc->m_pReadingArray;
    ASSERT_EQ(readings.GetLastIndex(), 1);
    EXPECT_EQ(readings.GetValueFlag(0, 1), 1);
    EXPECT_EQ(readings.GetAt(0).GetValue(2), 6500);
    EXPECT_EQ(readings.GetValueFlag(1, 1), 0);
    EXPECT_EQ(messages.texts(),
              std::vector<std::string>{"1 record of " + (tmp / "survey.bin").string() +
                                       " holds a value that is not a number: it is flagged; the "
                                       "first is record 1 \"21 2.5 4.5x 6.5 0\": its value 2 "
                                       "\"4.5x\" is not a number."});
}

}  // namespace
}  // namespace tarvex::test
