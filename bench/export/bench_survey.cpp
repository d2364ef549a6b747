/*
 * Fills two documents in memory, a survey and its base recording, on one clock that runs back from
 * kStart. Readings go in first, positions then refer to them by index and time, lines group the
 * positions by index range, and the grid's line range is taken last from the finished line array.
 */
#include "bench_survey.h"

#include <algorithm>

#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/grid/grid.h"
#include "model/grid/line_array.h"
#include "support/export/survey_builder.h"

namespace tarvex::bench {
namespace {

// A document that owns its arrays as an opened one does, base year 10.
std::unique_ptr<SurveyDoc> EmptyDocument(int kind) {
    auto doc = std::make_unique<SurveyDoc>();
    const test::SurveyBuilder arrays(*doc, kind);
    return doc;
}

constexpr double kStart = 1500000000.0;  // tenths of a second into the base year

}  // namespace

BenchSurvey::BenchSurvey(int readings) {
    survey = EmptyDocument(kDocMappedSurvey);
    SurveyDoc& doc = *survey;
    constexpr int kPerPosition = 10, kPerLine = 100;
    for (int r = 0; r < readings; ++r) {
        const double values[2] = {51234567.0 + (r % 997) * 13.0, 51230000.0 + (r % 991) * 7.0};
        doc.m_pReadingArray->Add(
            TReading(doc.m_pSensorArray.get(), 0, 2, values, kStart - 10.0 * r, -1));
    }
    // Readings beyond the last full ten get no position. Each position takes the index and time of
    // the oldest of its ten: position 0 has reading 9, at kStart - 90.
    const int positions = readings / kPerPosition;
    for (int k = 0; k < positions; ++k) {
        const int line = k / kPerLine, step = k % kPerLine;
        const double along = (line % 2 ? kPerLine - step : step) * 100.0;
        doc.m_pPositionArray->Add(
            TPosition(0, 0, 50000000.0 + line * 100.0, 450000000.0 + along, line + 1, step,
                      kStart - 10.0 * (k * kPerPosition + kPerPosition - 1),
                      k * kPerPosition + kPerPosition - 1, kPerPosition, 0, 0, 0, 0));
    }
    // The min shortens an incomplete last line: 255 positions give 0-99, 100-199 and 200-254.
    for (int first = 0; first < positions; first += kPerLine) {
        TLine line;
        line.SetFirst(first);
        line.SetLast(std::min(first + kPerLine, positions) - 1);
        doc.m_pLineArray->Add(line);
    }
    doc.m_pGrid->SetLineRange(0, doc.m_pLineArray->GetLastIndex());

    // One base reading every 10 seconds over the survey's time, newest first.
    base = EmptyDocument(kDocBaseStation);
    // The two extra base readings bracket the survey: for 1,000 readings they run from kStart + 10
    // to kStart - 10090, past the oldest at kStart - 9990.
    for (int b = 0; b <= readings / 10 + 1; ++b) {
        const double values[2] = {50000000.0 + (b % 500) * 11.0, 0};
        base->m_pReadingArray->Add(
            TReading(base->m_pSensorArray.get(), 0, 2, values, kStart + 10 - 100.0 * b, -1));
    }
}

}  // namespace tarvex::bench
