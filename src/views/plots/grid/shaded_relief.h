// Shaded relief of a grid lit by a sun at an azimuth and elevation: per node the cosine
// between the surface normal and the direction of the light, from -1 to 1.
#pragma once

namespace tarvex {

// Sun azimuth brought into (0, 360] (0 stays 0).
double NormaliseAzimuth(double azimuth);
// 0 for (0, 90] and 0, 1 for (90, 180], 2 for (180, 270], 3 for (270, 360].
int AzimuthQuadrant(double normalisedAzimuth);

// z and out hold nx x ny nodes, node (i, j) at i * ny + j; dx, dy the cell sizes, azimuth
// and elevation in degrees, scale the vertical exaggeration. Each node's normal comes from
// two neighbours on the sunward side (others where those are blank or missing); nodes that
// are blank, or have no usable neighbour pair, come out blank.
void ComputeShadedRelief(const double* z, int nx, int ny, double dx, double dy, double azimuth,
                         double elevation, double scale, double blank, double* out);

}  // namespace tarvex
