#include "export/column_export/unplaced_readings.h"

#include <algorithm>
#include <map>
#include <vector>

#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/document/survey_doc.h"
#include "model/grid/grid.h"
#include "model/grid/line_array.h"

namespace tarvex {
namespace {

// The readings position p carries, within the array: [from, to], empty when from > to.
struct Span {
    long from, to;
};
Span SpanOf(const TPosition& position, long lastReading) {
    const long r = position.GetReadingIndex();
    const long n = position.GetReadingCount();
    if (r < 0 || n <= 0) return {0, -1};
    return {std::max(0L, r - n + 1), std::min(r, lastReading)};
}

}  // namespace

std::string UnplacedReadingsNotice(SurveyDoc& doc, const std::string& fileName) {
    if (!doc.m_pGrid || !doc.m_pLineArray || !doc.m_pPositionArray) return {};
    if (!doc.m_pGrid->HasSpreadReadings()) return {};
    TLineArray& lines = *doc.m_pLineArray;
    const TPositionArray& positions = *doc.m_pPositionArray;
    const long lastReading = doc.m_pReadingArray ? doc.m_pReadingArray->GetLastIndex() : -1;
    const int firstLine0 = std::max(0, doc.m_pGrid->GetFirstLine());
    const int lastLine = std::min(doc.m_pGrid->GetLastLine(), lines.GetLastIndex());
    // Readings left out, by the line they are told with (ordered as the export walks).
    std::map<int, long> leftOut;  // line index -> readings
    // The walk of the export: each undeleted line's first position only starts the line.
    for (int l = firstLine0; l <= lastLine; ++l) {
        if (lines.IsDeleted(l)) continue;
        const int first = std::max(0, lines.GetFirstIndex(l));
        if (first > std::min(lines.GetLastIndex(l), positions.GetLastIndex())) continue;
        const Span span = SpanOf(positions.GetAt(first), lastReading);
        if (span.to >= span.from) leftOut[l] += span.to - span.from + 1;
    }
    // A reading no mark carries (one recorded before the survey's first mark, or after its
    // last) lies between no two marks either: it is told with the line of the mark beside it.
    if (lastReading >= 0 && positions.GetLastIndex() >= 0) {
        std::vector<bool> carried(static_cast<std::size_t>(lastReading) + 1, false);
        for (int p = 0; p <= positions.GetLastIndex(); ++p) {
            const Span span = SpanOf(positions.GetAt(p), lastReading);
            for (long r = span.from; r <= span.to; ++r) carried[static_cast<std::size_t>(r)] = true;
        }
        int beside = 0;  // the last position whose readings come before the reading
        for (long r = 0; r <= lastReading; ++r) {
            while (beside < positions.GetLastIndex() &&
                   SpanOf(positions.GetAt(beside + 1), lastReading).from <= r)
                ++beside;
            if (carried[static_cast<std::size_t>(r)]) continue;
            for (int l = firstLine0; l <= lastLine; ++l) {
                if (lines.IsDeleted(l) || beside < lines.GetFirstIndex(l) ||
                    beside > lines.GetLastIndex(l))
                    continue;
                ++leftOut[l];
                break;
            }
        }
    }
    long readings = 0;
    int lineCount = 0, firstLine = 0;
    long firstReadings = 0;
    for (const auto& [line, n] : leftOut) {
        if (n <= 0) continue;
        if (lineCount++ == 0) {
            firstLine = positions.GetAt(std::max(0, lines.GetFirstIndex(line))).GetLine();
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
