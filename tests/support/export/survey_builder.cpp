/*
 * Fills a document with small hand-made surveys. The constructors give it fresh arrays and the Add
 * methods append to them. Order matters: a position refers back to the last reading added and a
 * line names positions by index, so readings come first, then their position, then the line.
 */
#include "support/export/survey_builder.h"

#include <memory>

#include "model/containers/field_note_array.h"
#include "model/containers/pause_array.h"
#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/containers/sensor_array.h"
#include "model/grid/grid.h"
#include "model/grid/line_array.h"
#include "model/time/time_code.h"

namespace tarvex::test {

double SurveyTime(double seconds) {
    // A time code counts ten units per second, so 2 seconds add 20.
    return TimeCodeFromFields(10, 22, 31, 50, 5, 12, 10, 10) + 10.0 * seconds;
}

// The target constructor runs first with m_owned empty, then the new document is taken over. A
// builder given a document made elsewhere leaves m_owned empty and so never deletes it.
SurveyBuilder::SurveyBuilder(int kind) : SurveyBuilder(*new SurveyDoc, kind) {
    m_owned.reset(&doc);
}

SurveyBuilder::SurveyBuilder(SurveyDoc& target, int kind) : doc(target) {
    doc.SetDocKindByte(static_cast<uint8_t>(kind));
    doc.m_nBaseYear = 10;
    doc.m_pSensorArray = std::make_unique<TSensorArray>();
    doc.m_pReadingArray = std::make_unique<TReadingArray>();
    doc.m_pPositionArray = std::make_unique<TPositionArray>();
    // The line array is built on a raw pointer to the position array, and the grid on one to the
    // line array, hence this order.
    doc.m_pLineArray = std::make_unique<TLineArray>(doc.m_pPositionArray.get());
    doc.m_pGrid = std::make_unique<TGrid>(doc.m_pLineArray.get());
    doc.m_pPauseArray = std::make_unique<TPauseArray>();
    doc.m_pFieldNoteArray = std::make_unique<TFieldNoteArray>();
    doc.m_pLineNoteArray = std::make_unique<TFieldNoteArray>();
    doc.m_nAurixMethod = -1;
}

void SurveyBuilder::StartAt(double start, int baseYear) {
    m_start = start;
    doc.m_nBaseYear = static_cast<int16_t>(baseYear);
}

void SurveyBuilder::AddReading(double v0, double v1, double seconds, int values) {
    const double v[3] = {v0 * 1000, v1 * 1000, 0};
    doc.m_pReadingArray->Add(TReading(doc.m_pSensorArray.get(), 0, values, v, Time(seconds), -1));
}

void SurveyBuilder::AddPosition(int line, int mark, double x, double y, double seconds, int count) {
    TPosition p;
    p.SetX(x * doc.m_dCoordScale);
    p.SetY(y * doc.m_dCoordScale);
    p.SetLine(line);
    p.SetMark(mark);
    p.SetTime(Time(seconds));
    p.SetReadingIndex(doc.m_pReadingArray->GetLastIndex());
    p.SetReadingCount(count);
    doc.m_pPositionArray->Add(p);
}

void SurveyBuilder::AddLine(int first, int last, bool deleted) {
    TLine line;
    line.SetFirst(first);
    line.SetLast(last);
    if (deleted) line.SetFlags(TLine::kDeleted);
    doc.m_pLineArray->Add(line);
    // Set again after each line so that the range reaches the newest one, deleted or not.
    doc.m_pGrid->SetLineRange(0, doc.m_pLineArray->GetLastIndex());
}

void SurveyBuilder::TwoLines() {
    // Readings and positions share this clock: the first two readings fall at 0 and 1 s, their
    // position at 2 s, and the last position at 17 s.
    int t = 0;
    for (int line = 1; line <= 2; ++line) {
        const int first = doc.m_pPositionArray->GetLastIndex() + 1;
        for (int m = 0; m < 3; ++m) {
            AddReading(51234.567 + m, 51230.0 + m, t++);
            AddReading(51235.5 + m, 51231.25 + m, t++);
            const double y = line == 1 ? 4500000.0 + 10 * m : 4500020.0 - 10 * m;
            AddPosition(line, m, 500000.0 + 10 * (line - 1), y, t++, 2);
        }
        AddLine(first, first + 2);
    }
}

}  // namespace tarvex::test
