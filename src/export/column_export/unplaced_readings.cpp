#include "export/column_export/unplaced_readings.h"

#include <algorithm>
#include <map>
#include <vector>

#include "export/column_export/line_end_readings.h"
#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/document/survey_doc.h"
#include "model/grid/grid.h"
#include "model/grid/line_array.h"

namespace tarvex {
namespace {

// The readings position p carries, within the array.
ReadingRun SpanOf(const TPosition& position, long lastReading) {
    const long r = position.GetReadingIndex();
    const long n = position.GetReadingCount();
    if (r < 0 || n <= 0) return {};
    return {std::max(0L, r - n + 1), std::min(r, lastReading)};
}

std::string Count(long n, const char* what) {
    return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
}

}  // namespace

std::string UnplacedReadingsNotice(SurveyDoc& doc, const std::string& fileName) {
    if (!doc.m_pGrid || !doc.m_pLineArray || !doc.m_pPositionArray || !doc.m_pReadingArray)
        return {};
    if (!doc.m_pGrid->HasSpreadReadings()) return {};
    TLineArray& lines = *doc.m_pLineArray;
    const TPositionArray& positions = *doc.m_pPositionArray;
    const TReadingArray& readings = *doc.m_pReadingArray;
    const long lastReading = readings.GetLastIndex();
    const int lastPosition = positions.GetLastIndex();
    if (lastReading < 0 || lastPosition < 0) return {};
    const int firstLine = std::max(0, doc.m_pGrid->GetFirstLine());
    const int lastLine = std::min(doc.m_pGrid->GetLastLine(), lines.GetLastIndex());

    // Each position's line, and whether the export walks that line.
    std::vector<int> lineOf(static_cast<std::size_t>(lastPosition) + 1, -1);
    std::vector<bool> exported(static_cast<std::size_t>(std::max(0, lines.GetLastIndex() + 1)));
    for (int l = 0; l <= lines.GetLastIndex(); ++l) {
        exported[static_cast<std::size_t>(l)] =
            l >= firstLine && l <= lastLine && !lines.IsDeleted(l);
        for (int p = std::max(0, lines.GetFirstIndex(l));
             p <= std::min(lines.GetLastIndex(l), lastPosition); ++p)
            lineOf[static_cast<std::size_t>(p)] = l;
    }
    const auto exportedLineOf = [&](int p) {
        if (p < 0 || p > lastPosition) return -1;
        const int l = lineOf[static_cast<std::size_t>(p)];
        return l >= 0 && exported[static_cast<std::size_t>(l)] ? l : -1;
    };

    // The readings the export writes: those between two marks of a line, and those at a
    // line's end mark that share its time.
    std::vector<bool> written(static_cast<std::size_t>(lastReading) + 1, false);
    const auto write = [&](const ReadingRun& run) {
        for (long r = run.from; r <= run.to; ++r) written[static_cast<std::size_t>(r)] = true;
    };
    for (int l = firstLine; l <= lastLine; ++l) {
        if (!exported[static_cast<std::size_t>(l)]) continue;
        const int first = std::max(0, lines.GetFirstIndex(l));
        const int last = std::min(lines.GetLastIndex(l), lastPosition);
        if (first > last) continue;
        for (int p = first + 1; p <= last; ++p)
            if (!positions.GetAt(p).IsDeleted()) write(SpanOf(positions.GetAt(p), lastReading));
        const LineEndReadings ends = ReadingsAtLineEnds(positions, readings, first, last);
        write(ends.atFirst);
        write(ends.atLast);
    }

    // The others, by the line they are told with: within a line, that line (a deleted mark
    // takes its readings with it); between two lines or beyond the outermost marks, the
    // line of the later mark beside them that the export walks.
    std::map<int, long> leftOut;  // line index -> readings
    long boundary = -1;           // the last reading up to the position before k
    for (int k = 0; k <= lastPosition + 1; ++k) {
        // The gap before position k: the readings after position k - 1's up to position k's.
        ReadingRun gap{boundary + 1, lastReading};
        if (k <= lastPosition) {
            const long r = positions.GetAt(k).GetReadingIndex();
            if (r >= 0) boundary = std::min(r, lastReading);
            gap.to = boundary;
        }
        int line = -1;
        const int before = exportedLineOf(k - 1), after = exportedLineOf(k);
        if (k > 0 && k <= lastPosition &&
            lineOf[static_cast<std::size_t>(k - 1)] == lineOf[static_cast<std::size_t>(k)]) {
            if (!positions.GetAt(k).IsDeleted()) line = after;
        } else if (before >= 0 && after >= 0) {
            line = positions.GetAt(k - 1).GetTime() > positions.GetAt(k).GetTime() ? before : after;
        } else {
            line = before >= 0 ? before : after;
        }
        if (line < 0) continue;
        for (long r = gap.from; r <= gap.to; ++r)
            if (!written[static_cast<std::size_t>(r)]) ++leftOut[line];
    }

    long total = 0;
    int lineCount = 0, firstNumber = 0;
    long firstReadings = 0;
    for (const auto& [line, n] : leftOut) {
        if (n <= 0) continue;
        if (lineCount++ == 0) {
            firstNumber = positions.GetAt(std::max(0, lines.GetFirstIndex(line))).GetLine();
            firstReadings = n;
        }
        total += n;
    }
    if (total == 0) return {};
    std::string text =
        Count(total, "reading") + " of " +
        (lineCount == 1 ? "line " + std::to_string(firstNumber) : Count(lineCount, "line")) +
        (total == 1 ? " was" : " were") + " left out of " + fileName +
        " for want of a second mark: readings are spread between two marks of a line, and "
        "these lie outside their line's marks, at no mark's time";
    if (lineCount > 1)
        text += "; the first is line " + std::to_string(firstNumber) + " with " +
                Count(firstReadings, "reading");
    return text + ".";
}

}  // namespace tarvex
