/*
 * Places readings that have only times onto a track of timed fixes and hands them to the node
 * placer. Both arrays run from newest at index 0 to oldest, so the walk counts down to go forward
 * in time. The fixes are copied first, then each segment from fix p to a newer fix q takes the
 * readings timed within it, and one reading index moves on through the segments. The heading
 * finder carries its last vector, heading and earth radius from fix to fix, so it must be called
 * in walk order.
 */
#include "views/plots/grid/merged_gridding.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "export/offsets/legacy_constants.h"
#include "export/offsets/offset_position_by_heading.h"
#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/document/survey_doc.h"
#include "platform/message_box.h"
#include "views/plots/channel_values.h"
#include "views/plots/grid/grid_setup.h"
#include "views/plots/grid/node_placement.h"

namespace tarvex {
namespace {

constexpr double kMeanEarthRadius = 6367722.5;  // metres, until the offset gives a local one

// The fixes as the walk reads them, copied once (the walk looks at each several times).
struct Track {
    std::vector<double> t, x, y;
    std::vector<char> deleted;
    int Last() const { return static_cast<int>(t.size()) - 1; }
};

// Deleted fixes are copied too, so a track index equals the index in the position array, which the
// samples store.
Track ReadTrack(const TPositionArray& positions) {
    Track track;
    const int n = positions.GetLastIndex() + 1;
    track.t.reserve(n);
    track.x.reserve(n);
    track.y.reserve(n);
    track.deleted.reserve(n);
    const double offset = positions.m_dTimeOffset + positions.m_dPositionTimeOffset;
    positions.ForEachInRange(0, n - 1, [&](int, const TPosition& p) {
        track.t.push_back(p.GetTime() + offset);
        track.x.push_back(p.GetX());
        track.y.push_back(p.GetY());
        track.deleted.push_back(p.IsDeleted() ? 1 : 0);
    });
    return track;
}

// The direction of motion at each fix, from fixes some way before and after it.
class HeadingFinder {
public:
    HeadingFinder(const Track& track, const TPositionArray& settings, double scale, bool utm)
        : m_track(track),
          m_scale(scale),
          m_utm(utm),
          m_lookBack(settings.m_nLookBack),
          m_lookForward(settings.m_nLookForward),
          m_threshold(settings.m_dHeadingThreshold),
          m_minDistance(settings.m_dMinHeadingDistance) {}

    // The fix p moved by (along, across) metres against the heading there.
    void MovedFix(int p, double along, double across, double& outX, double& outY) {
        // The heading is measured with the radius of the preceding call; the one returned here
        // serves the next fix.
        UpdateHeading(p);
        const double r = OffsetPositionByHeading(m_track.x[p], m_track.y[p], m_hx, m_hy, -along,
                                                 -across, outX, outY, m_scale, m_utm ? 1 : 0);
        m_radius = r;
    }

private:
    double Metres(double length) const {
        // Outside UTM a length is in degrees, turned into arc length: one degree at the starting
        // radius is about 111 km.
        return m_utm ? length / m_scale : m_radius * kLegacyPi * length / (m_scale * 180.0);
    }

    void Vector(int from, int to) {
        m_vx = m_track.x[from] - m_track.x[to];
        m_vy = m_track.y[from] - m_track.y[to];
    }

    void UpdateHeading(int p) {
        const int last = m_track.Last();
        int j0 = std::max(p - m_lookForward, 0);
        const int j1 = p + m_lookBack;
        if (j1 <= last) {
            // Newer fix minus older one, so the vector points the way of travel.
            Vector(j0, j1);
        } else {
            // Near the oldest end: look back from the newer side instead, far enough for a
            // baseline of three minimum distances (the previous vector when there is none).
            j0 = std::min(p + m_lookForward, last);
            for (int j = p - m_lookBack; j >= 0; --j) {
                Vector(j, j0);
                if (Metres(std::hypot(m_vx, m_vy)) >= 3.0 * m_minDistance) break;
            }
        }
        const double length = std::hypot(m_vx, m_vy);
        if (length == 0.0) return;
        // Below the minimum distance, or with a threshold of zero or less, the earlier heading
        // stays in use.
        if (Metres(length) < m_minDistance || m_threshold <= 0.0) return;
        m_hx = m_vx / length;
        m_hy = m_vy / length;
    }

    const Track& m_track;
    double m_scale;
    bool m_utm;
    int m_lookBack, m_lookForward;
    double m_threshold, m_minDistance;
    double m_radius = kMeanEarthRadius;
    double m_vx = 0.0, m_vy = 0.0;  // the last baseline vector
    double m_hx = 0.0, m_hy = 0.0;  // the heading in use
};

}  // namespace

int MergedGridding(GridNodes& nodes, const SurveyDoc& gps, const SurveyDoc& data, int channel) {
    if (!gps.m_pPositionArray || !data.m_pReadingArray) return 0;
    const TPositionArray& positions = *gps.m_pPositionArray;
    const TReadingArray& readings = *data.m_pReadingArray;
    const Track track = ReadTrack(positions);
    const int lastFix = track.Last(), lastReading = readings.GetLastIndex();
    auto t = [&](int r) { return readings.GetTime(r) + readings.m_dClockBias; };
    // Index 0 is newest: the spans miss each other when the newest fix precedes the oldest reading
    // or the oldest fix follows the newest reading.
    if (lastFix < 0 || lastReading < 0 || track.t[0] < t(lastReading) || track.t[lastFix] > t(0)) {
        ShowMessage("No overlap between positions and readings");
        return 0;
    }

    // Done only after the overlap test, so a failure there leaves the nodes alone, and before
    // Start, which needs the cell sizes.
    PrepareGridFrame(nodes, gps);
    NodePlacer placer(nodes);
    if (!placer.Start()) return 0;

    const double scale = gps.m_dCoordScale;
    const bool moveFixes = positions.m_nOffsetMode == 0;
    HeadingFinder headings(track, positions, scale, gps.m_bUtmMode != 0);
    ChannelValueReader reader(readings);
    const double fieldBias = readings.m_dFieldBias;

    int r = lastReading;
    while (r > 0 && t(r) < track.t[lastFix]) --r;
    int p = lastFix;
    while (p > 0 && track.deleted[p]) --p;

    while (p > 0) {
        const double tp = track.t[p], xp = track.x[p], yp = track.y[p];
        int q = p - 1;
        while (q >= 0 && track.deleted[q]) --q;
        while (q > 0 && track.t[q] <= tp) --q;
        while (q > 0 && track.t[q - 1] <= track.t[q]) --q;  // of equal times the lowest index
        while (q > 0 && track.x[q] == xp && track.y[q] == yp) --q;
        // Only deleted fixes are newer than p, so no segment is left.
        if (q < 0) break;
        // Taken between the unmoved fixes: an offset shifts the whole segment in parallel by the
        // move of its start.
        const double dX = track.x[q] - xp, dY = track.y[q] - yp, dT = track.t[q] - tp;

        double startX = xp, startY = yp;
        if (moveFixes)
            headings.MovedFix(p, positions.m_dAlongOffset, positions.m_dAcrossOffset, startX,
                              startY);

        while (r > 0 && t(r) < tp) --r;
        for (; r >= 0; --r) {
            reader.Seek(r);
            const double tr = reader.Time() + readings.m_dClockBias;
            // Half open, so a reading timed exactly at q belongs to the segment that starts there.
            const bool inSegment = tp <= tr && tr < track.t[q];
            // With fixes at times 10 and 12, a reading at 13 gets a fraction of 1.5 and lies
            // beyond q.
            const bool beyondNewest = q == 0 && tr >= track.t[q];
            // Leaves r where it is for the next segment to go on from.
            if (!inSegment && !beyondNewest) break;
            double stored = 0.0;
            if (!reader.Value(channel, stored)) continue;
            // A segment without duration has no speed to extrapolate with: its readings
            // stay at the fix.
            const double f = dT != 0.0 ? (tr - tp) / dT : 0.0;
            GridSample s;
            s.x = (startX + f * dX) / scale;
            s.y = (startY + f * dY) / scale;
            s.position = p;
            s.reading = r;
            s.value = stored / 1000.0 + fieldBias;
            s.userFlag = reader.UserFlag();
            placer.Place(s);
        }
        p = q;
    }
    placer.Finish();
    return 1;
}

}  // namespace tarvex
