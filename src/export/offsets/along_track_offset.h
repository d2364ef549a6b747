// Where a towed or offset sensor was when the antenna was at a position: the position moved
// along the survey line by an along-track offset (following the track, extrapolated past the
// line's end) and sideways by an across-track offset.
//
// Positions are held newest first, so higher indices are earlier in time. A positive along
// offset walks towards higher indices (behind the antenna); a positive across offset lies to
// the right of the direction of travel.
#pragma once

namespace tarvex {

class TPositionArray;

struct TrackFrame {
    const TPositionArray& positions;
    double coordScale;  // stored units per metre (planar) or per degree (geographic)
};

// Planar coordinates. along and across in stored units; nBack and nForward (below 1: 1) are
// the undeleted positions used to fit the direction. Writes the result in stored units.
void OffsetPositionPlanar(const TrackFrame& frame, double along, double across, int index,
                          int nBack, int nForward, double* outX, double* outY);

// Longitude (X) and latitude (Y) times coordScale, on the ellipsoid of the current coordinate
// system; along and across are metres times coordScale. nBack and nForward below 1 become 2.
// When a geodesic on the way does not settle (nearly antipodal positions) the result is the
// position itself.
void OffsetPositionGeodetic(const TrackFrame& frame, double along, double across, int index,
                            int nBack, int nForward, double* outX, double* outY);

}  // namespace tarvex
