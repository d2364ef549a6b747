// Moving a point by an offset along a heading and across it (to the left), for gridding
// points that were recorded beside the antenna.
#pragma once

namespace tarvex {

// X, Y in stored units (metres or degrees times scale); (hx, hy) the unit heading; along
// and across in metres. Planar: returns 0. Geographic: one metre is taken as
// 180 / (pi * R) degrees on both axes, with R from the latitude; returns R.
double OffsetPositionByHeading(double x, double y, double hx, double hy, double along,
                               double across, double& outX, double& outY, double scale, int planar);

}  // namespace tarvex
