#include "export/resistivity/resv_line_data.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/containers/field_note_array.h"
#include "model/containers/pause_array.h"
#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/grid/line_array.h"
#include "model/records/geometric_factor.h"
#include "platform/stderr_capture.h"
#include "settings/processing_settings.h"
#include "support/resistivity_fixture.h"

namespace tarvex {
namespace {

using ResvLineDataTest = test::ResistivityFixture;

// The array of the generated survey: F 1, P 2, S 2, C 2 m; points move F + P + S/2 = 4 m
// behind the operator, who walks each line from x = 0 to 10 m.
const double kK = ResvGeometricFactor(2.0, 2.0, 2.0);

TEST_F(ResvLineDataTest, ReadingsBetweenMarksArePlacedByTimeAndMovedByTheArrayOffset) {
    auto doc = OpenSurvey();
    ASSERT_TRUE(doc);
    ResvLineData data;
    ASSERT_EQ(1, GetResvLineData(*doc, {0, 1}, {0, 0}, 0, kResvAllExtras, data));
    ASSERT_EQ(18, data.count);
    EXPECT_EQ((std::vector<int>{0, 9}), data.entryStart);
    for (int k = 0; k < 18; ++k) {
        const int line = k < 9 ? 1 : 2;
        const int i = k % 9;  // in the order walked
        SCOPED_TRACE(k);
        // Reading i was logged i + 1 s after the line's first mark, which is at x = 0.
        EXPECT_NEAR(i + 1 - 4.0, data.x[k], 1e-9);
        EXPECT_NEAR(line == 1 ? 0.0 : 5.0, data.y[k], 1e-9);
        EXPECT_DOUBLE_EQ(1.0, data.nFactor[k]);
        EXPECT_DOUBLE_EQ(test::ResistivityReading(line, i), data.rawValue[k]);
        EXPECT_NEAR(test::ResistivityReading(line, i) * 1000.0 * kK / 20000.0, data.rho[k], 1e-9);
        EXPECT_EQ((line - 1) * 9 + i, data.readingIndex[k]);
        EXPECT_EQ(line, data.lineNumber[k]);
        EXPECT_EQ(0, data.receiver[k]);
        EXPECT_EQ(0, data.mark[k]);
        EXPECT_DOUBLE_EQ(doc->m_pReadingArray->GetTime(data.readingIndex[k]), data.time[k]);
    }
    // A caller that asks for no extras gets none.
    ResvLineData plain;
    ASSERT_EQ(1, GetResvLineData(*doc, {1}, {0}, 0, 0, plain));
    EXPECT_EQ(9, plain.count);
    EXPECT_TRUE(plain.time.empty() && plain.mark.empty() && plain.entryStart.empty());
}

TEST_F(ResvLineDataTest, PathModeMovesByTheOperatorOffsetAlone) {
    auto doc = OpenSurvey();
    ResvLineData data;
    ASSERT_EQ(1, GetResvLineData(*doc, {0}, {0}, 1, 0, data));
    ASSERT_EQ(9, data.count);
    EXPECT_NEAR(1.0 - 1.0, data.x[0], 1e-9);
}

TEST_F(ResvLineDataTest, FlaggedReadingsAndDeletedLinesGiveNoPoints) {
    auto doc = OpenSurvey();
    doc->m_pReadingArray->FlagValue(3, 0);
    doc->m_pLineArray->DeleteLine(1);
    ResvLineData data;
    ASSERT_EQ(1, GetResvLineData(*doc, {0, 1}, {0, 0}, 0, kResvEntryStart, data));
    EXPECT_EQ(8, data.count);
    EXPECT_EQ((std::vector<int>{0, -1}), data.entryStart);
    for (int r : data.readingIndex) EXPECT_NE(3, r);
}

TEST_F(ResvLineDataTest, ReadingsAtPositionsSitAtTheirPositionMovedAlongTheLine) {
    auto doc = OpenSurvey();
    doc->m_bReadingsAtPositions = 1;
    ResvLineData data;
    ASSERT_EQ(1, GetResvLineData(*doc, {0}, {0}, 0, kResvAllExtras, data));
    // The line's end mark carries its nine readings; the start mark has none.
    ASSERT_EQ(9, data.count);
    const int end = doc->m_pLineArray->GetLastIndex(0);
    for (int k = 0; k < 9; ++k) {
        EXPECT_NEAR(6.0, data.x[k], 1e-9);
        EXPECT_EQ(end, data.positionIndex[k]);
        EXPECT_EQ(k, data.readingIndex[k]);
    }

    // A line of one position: no direction, so the points stay on it; between positions
    // such a line has no segment and no point.
    doc->m_pLineArray->SetFirstIndex(0, end);
    ASSERT_EQ(1, GetResvLineData(*doc, {0}, {0}, 0, 0, data));
    ASSERT_EQ(9, data.count);
    EXPECT_DOUBLE_EQ(10.0, data.x[0]);
    doc->m_bReadingsAtPositions = 0;
    ASSERT_EQ(1, GetResvLineData(*doc, {0}, {0}, 0, 0, data));
    EXPECT_EQ(0, data.count);
}

TEST_F(ResvLineDataTest, ReceiverModeZeroStillTakesTheLastReceiversTimeCorrection) {
    auto doc = OpenSurvey();
    doc->m_bMultiSensor = 1;  // two receivers read in mode 0
    doc->m_nQlxValues = 2;
    doc->m_nQlxChannels = 0;
    AppProcessingSettings().m_nReceiverCount = 2;
    AppProcessingSettings().m_adReceiverTimeCorrection[0] = 0.0;
    AppProcessingSettings().m_adReceiverTimeCorrection[1] = 0.5;  // seconds
    ResvLineData data;
    ASSERT_EQ(1, GetResvLineData(*doc, {0}, {0}, 0, kResvTime, data));
    ASSERT_EQ(9, data.count);
    // Reading 8 (9 s) is taken 0.5 s earlier: at 8.5 m, then 4 m back.
    EXPECT_DOUBLE_EQ(doc->m_pReadingArray->GetTime(8) - 5.0, data.time[8]);
    EXPECT_NEAR(4.5, data.x[8], 1e-9);
}

// The pause rules act on a segment whose start is logged later than its end and that lies
// within the pause pair (12 at a, then 9 at b): a reading between b and a is dropped, and
// the first reading after a has a - b taken off its time, as do all later-walked ones.
TEST_F(ResvLineDataTest, APausePairDropsTheReadingInsideItOrShiftsThoseAfterIt) {
    struct Case {
        double a, b;
        int count;
        int firstReading;
        bool shifted;
    } cases[] = {
        {95.0, 85.0, 8, 7, false},  // reading 8 (t + 90) lies inside: dropped
        {85.0, 75.0, 9, 8, true},   // reading 8 is after it: shifted by 10
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a);
        auto doc = OpenSurvey();
        TPositionArray& positions = *doc->m_pPositionArray;
        const int first = doc->m_pLineArray->GetFirstIndex(0),
                  last = doc->m_pLineArray->GetLastIndex(0);
        const double t = positions.GetTime(first);  // readings are at t + 10 ... t + 90
        positions.SetTime(first, t + 100.0);
        positions.SetTime(last, t);
        doc->m_pPauseArray->Add(TPause(1, t + c.a, first, 7, TPause::kPauseTag2));
        doc->m_pPauseArray->Add(TPause(1, t + c.b, first, 7, TPause::kPauseTag));
        std::vector<std::string> diagnostics;
        ResvLineData data;
        {
            StderrCapture capture;
            capture.Start([&](const std::string& line) { diagnostics.push_back(line); });
            ASSERT_EQ(1, GetResvLineData(*doc, {0}, {0}, 0, 0, data));
        }
        ASSERT_EQ(c.count, data.count);
        EXPECT_EQ(c.firstReading, data.readingIndex[0]);
        ASSERT_FALSE(diagnostics.empty());
        EXPECT_EQ("sample_interval = 10.000000", diagnostics.front());
        const bool corrected = std::find(diagnostics.begin(), diagnostics.end(),
                                         "dt_corr=10.000000") != diagnostics.end();
        EXPECT_EQ(c.shifted, corrected);
        if (c.shifted) {
            // The segment starts at t + 100 - (a - b) = t + 90; readings 8 and 7 are placed
            // at t + 80 and t + 70 along its 10 m.
            EXPECT_NEAR(10.0 * 10.0 / 90.0, data.x[1] - data.x[0], 1e-9);
        }
    }
}

// The towed array lies behind the operator: a datum sits F + P + S/2 (F alone along a path)
// behind the place its reading was logged, against the direction of travel, whichever way
// the file's records run; passes walked in opposite directions agree on the ground.
TEST_F(ResvLineDataTest, EveryDatumLiesBehindTheOperatorWhateverTheRecordOrder) {
    AppProcessingSettings().m_nReceiverCount = 1;
    AppProcessingSettings().m_adReceiverTimeCorrection[0] = 0.2;  // seconds
    for (const bool newestFirst : {true, false}) {
        for (const int pathMode : {0, 1}) {
            SCOPED_TRACE(std::string(newestFirst ? "newest first" : "oldest first") +
                         (pathMode ? ", along a path" : ""));
            auto doc = OpenPasses(newestFirst);
            ASSERT_TRUE(doc);
            ResvLineData data;
            ASSERT_EQ(1, GetResvLineData(*doc, {0, 1, 2, 3}, {0, 0, 0, 0}, pathMode, kResvAllExtras,
                                         data));
            ASSERT_EQ(test::kPassCount * 99, data.count);
            for (int k = 0; k < data.count; ++k) {
                const int pass = data.lineNumber[k] - 1;
                const int i = static_cast<int>(
                    std::lround((data.rawValue[k] - test::PassReading(pass, 0)) / 0.5));
                SCOPED_TRACE("pass " + std::to_string(pass) + ", reading " + std::to_string(i));
                ASSERT_TRUE(pass >= 0 && pass < test::kPassCount && i >= 1 && i <= 99);
                // Walked at 1 m/s; the receiver's reading belongs 0.2 s before its time.
                const double dir = pass % 2 == 0 ? 1.0 : -1.0;
                const double logged = pass % 2 == 0 ? i - 0.2 : test::kPassLength - (i - 0.2);
                const double s = 5.0 * (pass + 1);
                const double d = pathMode ? 2.0 : 2.0 + 5.0 + s / 2.0;
                EXPECT_NEAR(logged - dir * d, data.x[k], 1e-6);
                EXPECT_NEAR(test::kPassY, data.y[k], 1e-6);
                EXPECT_DOUBLE_EQ(s / 5.0, data.nFactor[k]);
                // Each pass comes out in the order it was walked.
                if (k > 0 && data.lineNumber[k - 1] == data.lineNumber[k]) {
                    EXPECT_LT(data.time[k - 1], data.time[k]);
                }
            }
        }
    }
}

// Readings logged at their positions move from the position against the direction of
// travel, whichever way the file runs.
TEST_F(ResvLineDataTest, ReadingsAtPositionsMoveBehindTheOperatorWhateverTheRecordOrder) {
    for (const bool newestFirst : {true, false}) {
        SCOPED_TRACE(newestFirst ? "newest first" : "oldest first");
        auto doc = OpenPasses(newestFirst);
        ASSERT_TRUE(doc);
        doc->m_bReadingsAtPositions = 1;
        ResvLineData data;
        ASSERT_EQ(1, GetResvLineData(*doc, {0, 1, 2, 3}, {0, 0, 0, 0}, 0, kResvLineNumber, data));
        ASSERT_GT(data.count, 0);
        for (int k = 0; k < data.count; ++k) {
            const int pass = data.lineNumber[k] - 1;
            const double dir = pass % 2 == 0 ? 1.0 : -1.0;
            const double d = 2.0 + 5.0 + 5.0 * (pass + 1) / 2.0;
            const double at =
                doc->m_pPositionArray->GetX(data.positionIndex[k]) / doc->m_dCoordScale;
            EXPECT_NEAR(at - dir * d, data.x[k], 1e-6) << "point " << k;
        }
    }
}

TEST_F(ResvLineDataTest, NoLineNotesOrUnequalListsLeaveTheOutputAlone) {
    auto doc = OpenSurvey();
    ResvLineData data;
    data.count = 7;
    EXPECT_EQ(0, GetResvLineData(*doc, {0, 1}, {0}, 0, 0, data));
    doc->m_pLineNoteArray = std::make_unique<TFieldNoteArray>();
    EXPECT_EQ(0, GetResvLineData(*doc, {}, {}, 0, 0, data));
    EXPECT_EQ(7, data.count);
}

TEST(ShiftProfileBack, ValuesComeFromFurtherBackAlongTheTrack) {
    const double x[] = {0, 1, 2, 3}, y[] = {0, 0, 0, 0};
    struct Case {
        double distance;
        std::vector<double> expected;
    } cases[] = {
        {1.5, {0, 0, 5, 15}},      // before the start: the first value
        {-2.0, {20, 30, 30, 30}},  // beyond the end: the last value
        {0.0, {0, 10, 20, 30}},
    };
    for (const Case& c : cases) {
        std::vector<double> z = {0, 10, 20, 30};
        ShiftProfileBack(x, y, z.data(), 4, c.distance);
        EXPECT_EQ(c.expected, z) << c.distance;
    }
    // A repeated place keeps its first value.
    const double xs[] = {0, 0, 2};
    std::vector<double> z = {1, 7, 3};
    ShiftProfileBack(xs, y, z.data(), 3, 1.0);
    EXPECT_EQ((std::vector<double>{1, 1, 2}), z);
}

}  // namespace
}  // namespace tarvex
