/*
 * Follows the exported sensors along the GPS track, one segment at a time. The constructor picks
 * the sensors, MoveTo places them at the segment's newer end and takes over the older end from the
 * segment before, and At interpolates between the two. With offsets on, At relies on the placing
 * done by MoveTo, so MoveTo must come first for the same segment, and the segments of a line must
 * follow each other without gaps. In layback mode the towed point is state as well: each step
 * starts from where the last one left it.
 */
#include "export/channels/sensor_track.h"

#include <cmath>

#include "export/offsets/along_track_offset.h"
#include "export/offsets/legacy_constants.h"
#include "model/containers/position_array.h"
#include "model/document/survey_doc.h"
#include "model/numeric/get_direction.h"
#include "positioning/vincenty.h"
#include "processing/get_normal.h"
#include "settings/cs_info.h"

namespace tarvex {
bool IsPlanarTrack(const SurveyDoc& doc) {
    return doc.m_bKvrDatabase ? !doc.m_bGeographic : doc.m_bProjected != 0;
}

SensorTrack::SensorTrack(SurveyDoc& doc, bool offsets)
    : m_doc(doc),
      m_positions(*doc.m_pPositionArray),
      m_offsets(offsets),
      m_planar(IsPlanarTrack(doc)),
      m_scale(doc.m_dCoordScale) {
    for (const TAdditionalShift& s : doc.m_aAdditionalShifts)
        if (s.m_bSelected) m_sensors.push_back({s.m_dBack, s.m_dRight, s.m_dHeight});
    // The list is never empty, so At gives at least one position; this fallback sensor has height
    // 0.
    if (m_sensors.empty())
        m_sensors.push_back({m_positions.m_dAlongOffset, m_positions.m_dAcrossOffset, 0.0});
}

double SensorTrack::Height(int sensor) const {
    return sensor >= 0 && sensor < SensorCount()
               ? m_sensors[static_cast<std::size_t>(sensor)].height
               : 0.0;
}

void SensorTrack::PlaceByOffsets(int index, bool older) {
    const TrackFrame frame{m_positions, m_scale};
    const int nBack = m_positions.m_nLookBack, nForward = m_positions.m_nLookForward;
    for (Sensor& s : m_sensors) {
        double& x = older ? s.x0 : s.x1;
        double& y = older ? s.y0 : s.y1;
        // The offsets are in metres and are multiplied by the coordinate scale before either
        // function gets them.
        if (m_planar)
            OffsetPositionPlanar(frame, s.along * m_scale, s.across * m_scale, index, nBack,
                                 nForward, &x, &y);
        else
            OffsetPositionGeodetic(frame, s.along * m_scale, s.across * m_scale, index, nBack,
                                   nForward, &x, &y);
    }
}

void SensorTrack::PlaceBehindLayback(int index, bool lineStart, double layback, bool older) {
    const int line = m_positions.GetLine(index);
    // At least 1, so that the list below can hold the starting position even when no look-back is
    // set.
    const int nBack = m_positions.m_nLookBack > 0 ? m_positions.m_nLookBack : 1;
    // Up to nBack positions of the line from this one on, in travel order.
    std::vector<int> fit;
    // Travel runs towards lower indices. Deleted positions are passed over without using up the
    // count: from index 20 with nBack 3 and 19 deleted, the list is 20, 18, 17. It ends early
    // where the line number changes.
    if (lineStart)
        for (int i = index;
             i >= 0 && m_positions.GetLine(i) == line && static_cast<int>(fit.size()) < nBack; --i)
            if (!m_positions.IsDeleted(i)) fit.push_back(i);

    if (m_planar) {
        const double px = m_positions.GetX(index) / m_scale, py = m_positions.GetY(index) / m_scale;
        // A new line has no towed point yet, so the point is set at the layback distance using a
        // direction fitted to the first positions.
        if (lineStart) {
            std::vector<double> x, y, t;
            for (int i : fit) {
                x.push_back(m_positions.GetX(i) / m_scale);
                y.push_back(m_positions.GetY(i) / m_scale);
                t.push_back(m_positions.GetTime(i));
            }
            m_dirX = m_dirY = 0.0;
            get_direction(x.data(), y.data(), t.data(), static_cast<int>(fit.size()), m_dirX,
                          m_dirY);
            m_lx = px + layback * m_dirX;
            m_ly = py + layback * m_dirY;
        } else {
            // The vector runs from the antenna to the old layback point. The point is pulled
            // straight towards the antenna only when it is farther off than the layback: with
            // layback 10 and the point 12 m due south, it moves to 10 m south; at 8 m it stays
            // where it is.
            const double vx = m_lx - px, vy = m_ly - py, d = std::hypot(vx, vy);
            // With the antenna exactly on the point there is no direction to compute, so the
            // previous one is kept and a division by zero avoided.
            if (d > 0.0) {
                m_dirX = vx / d;
                m_dirY = vy / d;
            }
            if (d > layback) {
                m_lx = px + layback * m_dirX;
                m_ly = py + layback * m_dirY;
            }
        }
        double nx = 0.0, ny = 0.0;
        get_normal(m_dirX, m_dirY, nx, ny);
        for (Sensor& s : m_sensors) {
            (older ? s.x0 : s.x1) = (m_lx + s.along * m_dirX + s.across * nx) * m_scale;
            (older ? s.y0 : s.y1) = (m_ly + s.along * m_dirY + s.across * ny) * m_scale;
        }
        return;
    }

    const TEllipsoid& ell = EllipsoidOf(g_CsSettings);
    const double a = ell.a, f = 1.0 / ell.inverseFlattening;
    const double lat = m_positions.GetY(index) / m_scale * kLegacyDegToRad;
    const double lon = m_positions.GetX(index) / m_scale * kLegacyDegToRad;
    double alpha = 0.0, back = 0.0, dist = 0.0;
    double lLat = lat, lLon = lon;
    int failed = 0;  // non-zero once a geodesic does not settle (nearly antipodal points)
    if (lineStart) {
        const int far = fit.empty() ? index : fit.back();
        const double fLat = m_positions.GetY(far) / m_scale * kLegacyDegToRad;
        const double fLon = m_positions.GetX(far) / m_scale * kLegacyDegToRad;
        // The azimuth leads from the antenna to the farthest position of the list, so half a turn
        // is added to lay the point out against the direction of travel.
        failed |= VincentyInverse(lat, lon, fLat, fLon, alpha, back, dist, a, f);
        failed |= VincentyDirect(lat, lon, lLat, lLon, alpha + kLegacyPi, back, layback, a, f);
    } else {
        // The old point gives only the azimuth; the new one is laid out at exactly the layback
        // distance from the antenna.
        failed |= VincentyInverse(lat, lon, m_ly, m_lx, alpha, back, dist, a, f);
        failed |= VincentyDirect(lat, lon, lLat, lLon, alpha, back, layback, a, f);
    }
    if (failed) {
        // No usable direction here: the layback point and every sensor stay at the antenna.
        lLat = lat;
        lLon = lon;
    }
    m_ly = lLat;
    m_lx = lLon;
    const double beta = back;
    for (Sensor& s : m_sensors) {
        double p1Lat = lLat, p1Lon = lLon, delta = 0, sLat = lLat, sLon = lLon, unused = 0;
        // Lengths go in without sign, so the sign of the offset is carried by the azimuth: an
        // along offset of 3 is 3 m at beta plus half a turn, and -3 is 3 m at beta.
        if (!failed) {
            int sensorFailed =
                VincentyDirect(lLat, lLon, p1Lat, p1Lon, s.along > 0 ? beta + kLegacyPi : beta,
                               delta, std::fabs(s.along), a, f);
            // The along step runs in opposite directions for the two signs, so the quarter turn is
            // switched too. This keeps a positive across offset on the same side in both cases; a
            // negative one is then turned to the other side.
            double azimuth = s.along > 0 ? delta + kLegacyHalfPi : delta - kLegacyHalfPi;
            if (s.across < 0) azimuth += kLegacyPi;
            sensorFailed |= VincentyDirect(p1Lat, p1Lon, sLat, sLon, azimuth, unused,
                                           std::fabs(s.across), a, f);
            // A failure here concerns one sensor, which is put at the layback point while the
            // others keep their own places.
            if (sensorFailed) {
                sLat = lLat;
                sLon = lLon;
            }
        }
        (older ? s.x0 : s.x1) = sLon / kLegacyDegToRad * m_scale;
        (older ? s.y0 : s.y1) = sLat / kLegacyDegToRad * m_scale;
    }
}

void SensorTrack::StandAt(int index) {
    m_haveState = false;
    for (Sensor& s : m_sensors) {
        // With both ends equal, At gives this place for any time when offsets are on.
        s.x0 = s.x1 = m_positions.GetX(index);
        s.y0 = s.y1 = m_positions.GetY(index);
    }
}

void SensorTrack::MoveTo(const SegmentEnds& ends, bool laybackMode, double layback) {
    const int line = m_positions.GetLine(ends.older);
    const bool lineStart = !m_haveState || line != m_line;
    m_haveState = true;
    m_line = line;
    // The line is still tracked, but nothing is placed: without offsets At reads the antenna
    // positions itself.
    if (!m_offsets) return;
    // At a line start the older end has to be placed first, because in layback mode that call sets
    // the point which the call for the newer end then pulls along.
    if (lineStart) {
        if (laybackMode)
            PlaceBehindLayback(ends.older, true, layback, true);
        else
            PlaceByOffsets(ends.older, true);
    } else {
        for (Sensor& s : m_sensors) {
            // Copying the old newer end keeps the path continuous and moves the towed point only
            // once per position.
            s.x0 = s.x1;
            s.y0 = s.y1;
        }
    }
    if (laybackMode)
        PlaceBehindLayback(ends.newer, false, layback, false);
    else
        PlaceByOffsets(ends.newer, false);
}

SampleAt SensorTrack::At(double t, const SegmentEnds& ends) const {
    SampleAt at;
    const double span = ends.t1 - ends.t0;
    // Times 10 and 12 with t = 10.5 give 0.25. A segment without duration gives 0, the older end.
    // The fraction is not limited, so a time outside the segment extrapolates.
    const double fr = span > 0.0 ? (t - ends.t0) / span : 0.0;
    for (const Sensor& s : m_sensors) {
        if (m_offsets) {
            at.x.push_back(s.x0 + fr * (s.x1 - s.x0));
            at.y.push_back(s.y0 + fr * (s.y1 - s.y0));
        } else {
            const double x0 = m_positions.GetX(ends.older), x1 = m_positions.GetX(ends.newer);
            const double y0 = m_positions.GetY(ends.older), y1 = m_positions.GetY(ends.newer);
            at.x.push_back(x0 + fr * (x1 - x0));
            at.y.push_back(y0 + fr * (y1 - y0));
        }
    }
    // These values belong to the antenna; the sensor heights are not applied to the altitude here.
    const double h0 = m_positions.GetHdop(ends.older), h1 = m_positions.GetHdop(ends.newer);
    const double a0 = m_positions.GetAltitude(ends.older), a1 = m_positions.GetAltitude(ends.newer);
    at.hdop = h0 + fr * (h1 - h0);
    at.altitude = a0 + fr * (a1 - a0);
    // The quality is not interpolated but taken from the end nearer in time, and from the older
    // one at equal distance.
    const bool nearerNewer = std::fabs(t - ends.t1) < std::fabs(t - ends.t0);
    at.quality = m_positions.GetGpsQuality(nearerNewer ? ends.newer : ends.older);
    return at;
}

}  // namespace tarvex
