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

    bool havePrevious = false;
    TPosition previous;
    positions.ForEachInRange(0, positions.GetLastIndex(), [&](int p, const TPosition& current) {
        const TPosition first = previous;
        previous = current;
        if (!havePrevious) {
            havePrevious = true;
            return;
        }
        const int r0 = first.GetReadingIndex(), r1 = current.GetReadingIndex();
        if (r0 > r1) return;
        const double x0 = first.GetX() / scale, y0 = first.GetY() / scale;
        const double dx = current.GetX() / scale - x0, dy = current.GetY() / scale - y0;
        GridSample s;
        s.position = p - 1;
        // Indices outside the readings (a damaged file) give no samples.
        const int from = std::max(r0, -1), to = std::min(r1, lastReading);
        for (int r = from; r <= to; ++r) {
            const int k = r - r0;
            double stored = 0.0;
            s.userFlag = -1;
            if (r >= 0) {
                const ChannelValueReader& reading = readings.At(r);
                s.userFlag = reading.UserFlag();
                if (!reading.Value(channel, stored)) continue;
            }
            const double t = r0 == r1 ? 1.0 : static_cast<double>(k) / (r1 - r0);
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
