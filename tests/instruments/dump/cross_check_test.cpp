// The two ways a dump reaches a document give the same survey: imported directly, and
// converted to a station file that the station reader then loads. Both start from the same
// seeded random records; times compare as they stand, since both documents count from the
// dump's base year.
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "instruments/dump/dump_importer.h"
#include "instruments/dump/unspool_main_routine.h"
#include "instruments/station/import_430_ascii.h"
#include "model/containers/field_note_array.h"
#include "model/containers/pause_array.h"
#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/document/run_session.h"
#include "model/document/survey_doc.h"
#include "model/load/document_load.h"
#include "settings/positioning_settings.h"
#include "settings/settings.h"
#include "support/dump/dump_encoder.h"
#include "support/scripted_messages.h"
#include "support/station/sample_station.h"
#include "support/temp_dir.h"

namespace tarvex::test {
namespace {

// 165 days and 8 hours after the start of the base year, in tenths of a second: (14256000 + 28800)
// * 10 = 142848000. In a year without a leap day that is 15 June, 08:00.
constexpr uint32_t kMorningTenths = (165u * 86400u + 8u * 3600u) * 10u;

// One to six words. Some look like numbers ("12", "-3.5"), so a note's text can resemble a data
// field and still has to come back unchanged. The divisor 9 is the length of the table and must
// change with it.
std::string Words(std::mt19937& rng) {
    static const char* kWords[] = {"fence", "line", "12",    "wet",  "ground",
                                   "B7",    "-3.5", "power", "cable"};
    std::string text = kWords[rng() % 9];
    for (unsigned n = rng() % 6; n > 0; --n) text += std::string(" ") + kWords[rng() % 9];
    return text;
}

// Readings with steps of every size, marks timed and untimed, discontinuities, pauses,
// notes, geometry notes and serial texts (numbers on every channel, GPS sentences). The
// newest record is always a reading: a pause newer than every reading would be kept by the
// reader and dropped by the import.
DumpEncoder RandomSurvey(uint32_t seed, const DumpOptions& options, int serialChannel = -1) {
    DumpEncoder e(options);
    std::mt19937 rng(seed);
    uint32_t t = kMorningTenths;
    int line = 1, mark = 0;
    int32_t value = 48000000;
    e.Mark(t, 100, 200, line, mark, 4);
    for (int i = 0; i < 600; ++i) {
        // Time moves on by at least one tenth, so no two passes share a time. Steps are 1 to 40
        // tenths, except that each 50th pass, the first included, may jump by up to 70000 tenths,
        // nearly two hours.
        t += 1 + rng() % (i % 50 == 0 ? 70000 : 40);
        const unsigned kind = rng() % 100;
        if (kind < 65) {
            // Steps of one to four bytes; the values wrap as the instrument's 32-bit fields do.
            const unsigned shift = (rng() % 4) * 8;
            // A number from -127 to 127 moved up by 0, 8, 16 or 24 bits, so the change can fall in
            // any byte of the value. Shift and sum are done unsigned because signed overflow would
            // be undefined.
            const uint32_t step = static_cast<uint32_t>(static_cast<int32_t>(rng() % 255) - 127)
                                  << shift;
            value = static_cast<int32_t>(static_cast<uint32_t>(value) + step);
            const int32_t value2 =
                static_cast<int32_t>(static_cast<uint32_t>(value) - rng() % 2000);
            // Two readings in three pass -1 as the last argument; the others pass a number from 0
            // to 255.
            e.Reading(t, value, value2, (rng() % 3) ? -1 : static_cast<int>(rng() % 256));
        } else if (kind < 72) {
            e.Mark(t, static_cast<int32_t>(rng() % 2000000) - 1000000,
                   static_cast<int32_t>(rng() % 50000), line, ++mark, (rng() % 4) ? 4 : 0);
        } else if (kind < 74) {
            // A discontinuity opens the next line and sets the mark back to 0, so the next mark
            // record on that line is number 1.
            e.Discontinuity(t, static_cast<int32_t>(rng() % 100000),
                            -static_cast<int32_t>(rng() % 100000), ++line, mark = 0,
                            static_cast<int32_t>(rng() % 300), 4);
        } else if (kind < 78) {
            e.Pause(t);
            // The end of the pause advances t itself, by 1 to 600 tenths, so the records that
            // follow stay later than it.
            e.Unpause(t += 1 + rng() % 600);
        } else if (kind < 83) {
            e.FieldNote(t, Words(rng));
        } else if (kind < 85) {
            // Builds a geometry note such as "TRSV 3.25 7 1 42.5", which goes in through the same
            // call as the plain notes.
            e.FieldNote(t, "TRSV " + std::to_string(1 + rng() % 9) + ".25 " +
                               std::to_string(rng() % 20) + " 1 " + std::to_string(rng() % 100) +
                               ".5");
        } else if (kind < 95) {
            // Only version 3 dumps spread their serial texts over channels 0 to 3; for other
            // versions they stay on channel 0.
            const int channel = options.major == 3 ? static_cast<int>(rng() % 4) : 0;
            std::string text = "S";
            // One to five numbers from -10000.5 to 9999.5, so the count of values differs from
            // text to text.
            for (unsigned n = 1 + rng() % 5; n > 0; --n)
                text += " " + std::to_string(static_cast<int>(rng() % 20000) - 10000) + ".5";
            e.SerialText(t, text, channel, static_cast<int>(rng() % 16384));
        } else {
            e.SerialText(t, "$GPGGA,080002.50,4530.5000,S,07330.0000,W,1,08,0.9,545.4,M,,,,", 0, 1);
        }
    }
    // When the readings are to come from a serial channel, an instrument reading would not serve
    // as the newest one, so the survey ends with a text of three values on that channel instead.
    if (serialChannel >= 0)
        e.SerialText(t + 5, "S 1.5 2.5 3.5", serialChannel);
    else
        e.Reading(t + 5, value, value);
    return e;
}

class DumpCrossCheck : public ::testing::Test {
protected:
    void SetUp() override {
        ResetThisRun();
        // The copy is taken before the tests change anything, so TearDown puts back the settings
        // as they were.
        m_saved = AppSettings();
        AppPositioningSettings().m_bUseRegexForGps = 0;
    }
    void TearDown() override {
        AppSettings() = m_saved;
        ResetThisRun();
    }

    // Imports the dump and reads its station-file conversion into two documents.
    void Load(const DumpEncoder& e, SurveyDoc& imported, SurveyDoc& read) {
        const std::vector<uint8_t> bytes = e.Build();
        const std::string bin =
            m_dir.Write("survey.bin", std::string(bytes.begin(), bytes.end())).string();
        const std::string stn = (m_dir.path() / "survey.stn").string();
        // A failed assertion here leaves only this helper, not the test that called it; the caller
        // then goes on to its own checks of the counts.
        ASSERT_EQ(ImportT430Dump(imported, bin, m_load), 1) << m_messages.last();
        ASSERT_EQ(RunUnspoolInProcess({"", bin, stn}), 0);
        // The station reader gets the same options as the import, so a choice a test makes in
        // m_load applies to both ways.
        ASSERT_EQ(LoadStation(read, stn, kT430UserMapped, false, m_load.options), 1);
    }

    TempDir m_dir{true};
    ScriptedMessages m_messages;
    DocumentLoad m_load;  // what the dump's import is asked
    Settings m_saved;
};

// Unequal counts end the helper before any index is used. Two empty arrays compare as equal, which
// is why the tests first require a minimum of records.
void ExpectSameReadings(const TReadingArray& a, const TReadingArray& b) {
    ASSERT_EQ(a.GetLastIndex(), b.GetLastIndex());
    for (int i = 0; i <= a.GetLastIndex(); ++i) {
        SCOPED_TRACE("reading " + std::to_string(i));
        EXPECT_NEAR(a.GetTime(i), b.GetTime(i), 1e-6);
        ASSERT_EQ(a.GetAt(i).GetValueCount(), b.GetAt(i).GetValueCount());
        for (int c = 0; c < a.GetAt(i).GetValueCount(); ++c)
            EXPECT_NEAR(a.GetValue(i, c), b.GetValue(i, c), 1e-3);
    }
}

void ExpectSamePositions(const TPositionArray& a, const TPositionArray& b) {
    ASSERT_EQ(a.GetLastIndex(), b.GetLastIndex());
    for (int i = 0; i <= a.GetLastIndex(); ++i) {
        SCOPED_TRACE("position " + std::to_string(i));
        EXPECT_NEAR(a.GetX(i), b.GetX(i), 1e-3);
        EXPECT_NEAR(a.GetY(i), b.GetY(i), 1e-3);
        EXPECT_EQ(a.GetLine(i), b.GetLine(i));
        EXPECT_EQ(a.GetMark(i), b.GetMark(i));
        EXPECT_NEAR(a.GetTime(i), b.GetTime(i), 1e-6);
        // Indexes and flags must match exactly; only coordinates and times are given a tolerance.
        EXPECT_EQ(a.GetReadingIndex(i), b.GetReadingIndex(i));
        EXPECT_EQ(a.GetAt(i).GetSourceFlags(), b.GetAt(i).GetSourceFlags());
    }
}

void ExpectSamePauses(const TPauseArray& a, const TPauseArray& b) {
    ASSERT_EQ(a.GetLastIndex(), b.GetLastIndex());
    for (int i = 0; i <= a.GetLastIndex(); ++i) {
        SCOPED_TRACE("pause " + std::to_string(i));
        const TPause p = a.GetAt(i), q = b.GetAt(i);
        EXPECT_EQ(p.GetKind(), q.GetKind());
        EXPECT_NEAR(p.GetTime(), q.GetTime(), 1e-6);
        EXPECT_EQ(p.GetLine(), q.GetLine());
        EXPECT_EQ(p.GetPositionIndex(), q.GetPositionIndex());
        EXPECT_EQ(p.GetReadingIndex(), q.GetReadingIndex());
    }
}

// Serves both the field notes and the line notes. Apart from the time, every value compared must
// match exactly.
void ExpectSameNotes(const TFieldNoteArray& a, const TFieldNoteArray& b) {
    ASSERT_EQ(a.GetLastIndex(), b.GetLastIndex());
    for (int i = 0; i <= a.GetLastIndex(); ++i) {
        SCOPED_TRACE("note " + std::to_string(i));
        const TFieldNote p = a.GetAt(i), q = b.GetAt(i);
        EXPECT_EQ(p.GetText(), q.GetText());
        EXPECT_NEAR(p.GetTime(), q.GetTime(), 1e-6);
        EXPECT_EQ(p.GetLine(), q.GetLine());
        EXPECT_EQ(p.GetReadingIndex(), q.GetReadingIndex());
        EXPECT_EQ(p.GetF(), q.GetF());
        EXPECT_EQ(p.GetP(), q.GetP());
        EXPECT_EQ(p.GetS(), q.GetS());
        EXPECT_EQ(p.GetC(), q.GetC());
    }
}

void ExpectSameSurvey(SurveyDoc& imported, SurveyDoc& read) {
    {
        // The block ends this label with the readings, so it does not show up on failures of the
        // later comparisons.
        SCOPED_TRACE("readings");
        ExpectSameReadings(*imported.m_pReadingArray, *read.m_pReadingArray);
    }
    ExpectSamePositions(*imported.m_pPositionArray, *read.m_pPositionArray);
    ExpectSamePauses(*imported.m_pPauseArray, *read.m_pPauseArray);
    ExpectSameNotes(*imported.m_pFieldNoteArray, *read.m_pFieldNoteArray);
    ExpectSameNotes(*imported.m_pLineNoteArray, *read.m_pLineNoteArray);
    EXPECT_EQ(imported.m_bHasGps, read.m_bHasGps);
}

TEST_F(DumpCrossCheck, ImportAndStationFileGiveTheSameSurvey) {
    for (int major : {2, 3}) {
        for (CodePolicy policy : {CodePolicy::Compact, CodePolicy::Absolute}) {
            SCOPED_TRACE("version " + std::to_string(major) +
                         (policy == CodePolicy::Compact ? " compact" : " absolute"));
            DumpOptions options;
            options.major = major;
            if (major == 2) options.baseYear[0] = options.baseYear[1] = '9';
            options.policy = policy;
            // Each combination has its own seed: 35 and 34 for version 2 compact and absolute, 52
            // and 51 for version 3.
            const DumpEncoder e = RandomSurvey(
                static_cast<uint32_t>(17 * major + (policy == CodePolicy::Compact)), options);
            auto imported = EmptySurvey();
            auto read = EmptySurvey();
            // Times are compared as raw counts, so the station reader's document needs the
            // matching base year before it loads.
            read->m_nBaseYear = major == 2 ? 94 : 3;
            Load(e, *imported, *read);
            // These floors keep the comparison from passing on nearly empty surveys. About 65 in
            // 100 of the 600 passes make a reading, some 390, so 300 leaves room for chance.
            ASSERT_GT(imported->m_pReadingArray->GetLastIndex(), 300);
            ASSERT_GT(imported->m_pFieldNoteArray->GetLastIndex(), 5);
            ASSERT_GT(imported->m_pLineNoteArray->GetLastIndex(), 1);
            ASSERT_GT(imported->m_pPositionArray->GetLastIndex(), 20);
            ASSERT_GT(imported->m_pPauseArray->GetLastIndex(), 10);
            ExpectSameSurvey(*imported, *read);
        }
    }
}

TEST_F(DumpCrossCheck, SerialChannelReadingsAreTheSameBothWays) {
    DumpOptions options;
    options.policy = CodePolicy::Absolute;
    const DumpEncoder e = RandomSurvey(5, options, 1);
    auto imported = EmptySurvey();
    auto read = EmptySurvey();
    // Both documents must name the same channel and number of values before loading; three matches
    // the text that closes the survey.
    for (SurveyDoc* doc : {imported.get(), read.get()}) {
        doc->m_nSerialChannel = 1;
        doc->m_nSerialValues = 3;
    }
    Load(e, *imported, *read);
    ASSERT_GT(imported->m_pReadingArray->GetLastIndex(), 5);
    ExpectSameSurvey(*imported, *read);
}

TEST_F(DumpCrossCheck, CascadeOpensGiveTheSameGpsPositions) {
    AppPositioningSettings().m_bCheckNmeaChecksum = 0;  // the sentences carry no checksum
    m_load.options.gpsTrack = true;
    const DumpEncoder e = RandomSurvey(11, DumpOptions{});
    auto imported = EmptySurvey();
    auto read = EmptySurvey();
    Load(e, *imported, *read);
    ASSERT_GT(imported->m_pPositionArray->GetLastIndex(), 5);
    // The sentence's 07330.0000,W is 73 degrees 30 minutes west, or -73.5 degrees, stored in units
    // of 1e-7 degree. Marks have X between -1000000 and 999999, so this value can only come from
    // the GPS sentence.
    EXPECT_EQ(imported->m_pPositionArray->GetX(0), -735000000.0);
    ExpectSameSurvey(*imported, *read);
}

}  // namespace
}  // namespace tarvex::test
