// Moves a run of track points back along the track by a distance: used when positions
// recorded at the instrument must be placed where the sensor behind it was.
#pragma once

namespace tarvex {

// The direction of the first min(n, 5) points (least squares against their index, pointing
// from the later points back to the first) moves the first point by d; every later point
// then moves d toward its already moved predecessor, or onto it when closer than d.
// Returns 1 when shifted; 0, with the points untouched, when n <= 1 or the fit fails.
int ShiftTrackBack(double* x, double* y, int n, double d);

}  // namespace tarvex
