#include "export/column_export/unplaced_readings.h"

#include <algorithm>

#include "model/containers/position_array.h"
#include "model/document/survey_doc.h"
#include "model/grid/grid.h"
#include "model/grid/line_array.h"

namespace tarvex {

std::string UnplacedReadingsNotice(SurveyDoc& doc, const std::string& fileName) {
    if (!doc.m_pGrid || !doc.m_pLineArray || !doc.m_pPositionArray) return {};
    if (!doc.m_pGrid->HasSpreadReadings()) return {};
    TLineArray& lines = *doc.m_pLineArray;
    const TPositionArray& positions = *doc.m_pPositionArray;
    const int lastLine = std::min(doc.m_pGrid->GetLastLine(), lines.GetLastIndex());
    long readings = 0;
    int lineCount = 0, firstLine = 0;
    long firstReadings = 0;
    // The walk of the export: each undeleted line's first position only starts the line.
    for (int l = std::max(0, doc.m_pGrid->GetFirstLine()); l <= lastLine; ++l) {
        if (lines.IsDeleted(l)) continue;
        const int first = std::max(0, lines.GetFirstIndex(l));
        if (first > std::min(lines.GetLastIndex(l), positions.GetLastIndex())) continue;
        const TPosition start = positions.GetAt(first);
        const int r = start.GetReadingIndex();
        const long n = r < 0 ? 0 : std::min<long>(start.GetReadingCount(), r + 1L);
        if (n <= 0) continue;
        if (lineCount++ == 0) {
            firstLine = start.GetLine();
            firstReadings = n;
        }
        readings += n;
    }
    if (readings == 0) return {};
    const auto count = [](long n, const char* what) {
        return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
    };
    std::string text =
        count(readings, "reading") + " of " +
        (lineCount == 1 ? "line " + std::to_string(firstLine) : count(lineCount, "line")) +
        (readings == 1 ? " was" : " were") + " left out of " + fileName +
        " for want of a second mark: readings are spread between two marks, and "
        "these lie before their line's first mark";
    if (lineCount > 1)
        text += "; the first is line " + std::to_string(firstLine) + " with " +
                count(firstReadings, "reading");
    return text + ".";
}

}  // namespace tarvex
