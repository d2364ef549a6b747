#include "views/plots/grid/grid_from_positions.h"

#include <algorithm>

#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/document/survey_doc.h"
#include "views/plots/channel_values.h"
#include "views/plots/grid/grid_setup.h"
#include "views/plots/grid/node_placement.h"

namespace tarvex {

int GridFromPositions(GridNodes& nodes, const SurveyDoc& doc, int channel) {
    PrepareGridFrame(nodes, doc);
    NodePlacer placer(nodes);
    if (!placer.Start()) return 0;
    if (!doc.m_pPositionArray || !doc.m_pReadingArray) {
        placer.Finish();
        return 1;
    }
    const TPositionArray& positions = *doc.m_pPositionArray;
    // Consecutive pairs share a reading at their common position: each is read once.
    const SeekingChannelReader readings(*doc.m_pReadingArray);
    const double scale = doc.m_dCoordScale;
    const bool kvr = doc.m_bKvrDatabase != 0;
    const int lastReading = doc.m_pReadingArray->GetLastIndex();

    // A position's reading index is that of the last reading logged before it. The one a
    // line's first position carries over from the line before (no reading logged between
    // the two lines) was logged at the end of that line: it is placed there, never at the
    // start of the next line.
    bool havePrevious = false;
    TPosition previous;
    int readingBeforeLine =
        -2;  // the reading the previous position's line ended with, if it began a line
    positions.ForEachInRange(0, positions.GetLastIndex(), [&](int p, const TPosition& current) {
        const TPosition first = previous;
        previous = current;
        if (!havePrevious) {
            havePrevious = true;
            return;
        }
        const int r0 = first.GetReadingIndex(), r1 = current.GetReadingIndex();
        const bool lineChange = first.GetLine() != current.GetLine();
        const bool carriedOver = r0 == readingBeforeLine;
        readingBeforeLine = lineChange ? r0 : -2;
        if (r0 > r1) return;
        const double x0 = first.GetX() / scale, y0 = first.GetY() / scale;
        const double dx = current.GetX() / scale - x0, dy = current.GetY() / scale - y0;
        GridSample s;
        s.position = p - 1;
        // Indices outside the readings (a damaged file) give no samples.
        const int from = std::max(carriedOver ? r0 + 1 : r0, -1), to = std::min(r1, lastReading);
        for (int r = from; r <= to; ++r) {
            const int k = r - r0;
            double stored = 0.0;
            s.userFlag = -1;
            if (r >= 0) {
                const ChannelValueReader& reading = readings.At(r);
                s.userFlag = reading.UserFlag();
                if (!reading.Value(channel, stored)) continue;
            }
            const double t = r0 != r1 ? static_cast<double>(k) / (r1 - r0) : lineChange ? 0.0 : 1.0;
            s.x = x0 + t * dx;
            s.y = y0 + t * dy;
            s.reading = r;
            s.value = stored / 1000.0;
            s.accepted = !kvr || s.value + 5e16 < 1e23;
            placer.Place(s);
        }
    });
    placer.Finish();
    return 1;
}

}  // namespace tarvex
