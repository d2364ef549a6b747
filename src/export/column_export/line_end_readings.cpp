#include "export/column_export/line_end_readings.h"

#include <algorithm>

#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"

namespace tarvex {
namespace {

// The last reading up to position k (index order), whichever position before it carried
// one; -1 when none does.
long LastReadingUpTo(const TPositionArray& positions, long lastReading, int k) {
    for (int j = std::min(k, positions.GetLastIndex()); j >= 0; --j) {
        const long r = positions.GetAt(j).GetReadingIndex();
        if (r >= 0) return std::min(r, lastReading);
    }
    return -1;
}

// The run at the start of `gap` whose readings have time t.
ReadingRun RunFromStart(const TReadingArray& readings, const ReadingRun& gap, double t) {
    ReadingRun run{gap.from, gap.from - 1};
    while (run.to < gap.to && readings.GetTime(static_cast<int>(run.to + 1)) == t) ++run.to;
    return run;
}

// The run at the end of `gap` whose readings have time t.
ReadingRun RunFromEnd(const TReadingArray& readings, const ReadingRun& gap, double t) {
    ReadingRun run{gap.to + 1, gap.to};
    while (run.from > gap.from && readings.GetTime(static_cast<int>(run.from - 1)) == t) --run.from;
    return run;
}

// The readings of the gap before position k that position k - 1 takes at its time.
ReadingRun TakenByTheMarkBefore(const TPositionArray& positions, const TReadingArray& readings,
                                const ReadingRun& gap, int k) {
    if (k < 1 || k - 1 > positions.GetLastIndex()) return {};
    const TPosition before = positions.GetAt(k - 1);
    if (before.IsDeleted()) return {};
    return RunFromStart(readings, gap, before.GetTime());
}

// The readings of the gap before position k (index order): those after position k - 1's last
// reading up to position k's last (k = the position count: those after the last position's).
ReadingRun ReadingsBefore(const TPositionArray& positions, long lastReading, int k) {
    const long from = LastReadingUpTo(positions, lastReading, k - 1) + 1;
    if (k > positions.GetLastIndex()) return {from, lastReading};
    return {from, LastReadingUpTo(positions, lastReading, k)};
}

}  // namespace

LineEndReadings ReadingsAtLineEnds(const TPositionArray& positions, const TReadingArray& readings,
                                   int first, int last) {
    LineEndReadings ends;
    const long lastReading = readings.GetLastIndex();
    if (first < 0 || last < first || last > positions.GetLastIndex()) return ends;
    const TPosition start = positions.GetAt(first);
    if (!start.IsDeleted()) {
        ReadingRun gap = ReadingsBefore(positions, lastReading, first);
        gap.from += TakenByTheMarkBefore(positions, readings, gap, first).Count();
        ends.atFirst = RunFromEnd(readings, gap, start.GetTime());
    }
    const ReadingRun after = ReadingsBefore(positions, lastReading, last + 1);
    ends.atLast = TakenByTheMarkBefore(positions, readings, after, last + 1);
    return ends;
}

}  // namespace tarvex
