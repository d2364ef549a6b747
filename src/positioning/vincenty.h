// Geodesics on an ellipsoid of revolution by Vincenty's method.
//
// Source: T. Vincenty, "Direct and inverse solutions of geodesics on the ellipsoid with
// application of nested equations", Survey Review 23(176):88-93 (1975), as coded in the
// U.S. National Geodetic Survey's routines DIRECT and INVERSE (modified Rainsford's method
// with Helmert's elliptical terms). Convergence tolerance 5e-14 rad; accurate to well
// under a millimetre on the Earth for any pair short of nearly antipodal points.
//
// Angles in radians (latitude north, longitude east, azimuths clockwise from north),
// distances in the unit of a; f is the flattening (not its inverse). The back azimuth is
// the azimuth at the end point looking back (forward azimuth there plus π).
//
// Both return 0 on success. Nearly antipodal points, where the iteration does not settle
// within kVincentyMaxIterations, return -1 with NaN results; so do non-finite inputs.
#pragma once

namespace tarvex {

inline constexpr int kVincentyMaxIterations = 200;

int VincentyDirect(double lat1, double lon1, double& lat2, double& lon2, double azimuth,
                   double& backAzimuth, double distance, double a, double f);

// Identical points give distance 0 (their azimuths are 0 and carry no meaning).
int VincentyInverse(double lat1, double lon1, double lat2, double lon2, double& azimuth,
                    double& backAzimuth, double& distance, double a, double f);

// East-west, north-south and total geodesic distances in metres between two points given
// in degrees, on the ellipsoid of the current coordinate system. 0 on success, -1 when a
// distance cannot be computed (results are then NaN).
int GeodesicDistanceXY(double lon1, double lat1, double lon2, double lat2, double& eastWest,
                       double& northSouth, double& total);

}  // namespace tarvex
