// Ellipsoidal transverse Mercator by series.
//
// Source: J. P. Snyder, Map Projections - A Working Manual, USGS Professional Paper 1395
// (1987), pp. 60-64, formulas 8-9 to 8-25. The forward series is used with k0 = 1 and no
// false origin: x and y are metres from the central meridian and from the parallel φ0;
// the caller applies the scale and the false easting and northing.
//
// Accuracy against an exact transverse Mercator (PROJ's tmerc), WGS 84: within 1 mm for
// |λ − λ0| ≤ 3° up to 80° N; forward then inverse returns the point within 1e-8° for
// |λ − λ0| ≤ 3° up to 75° N (about 1e-8° near 80° N). The error grows quickly beyond one
// UTM zone; the longitude difference is not reduced to ±180°.
//
// Angles in degrees, lengths in metres (the unit of a).
#pragma once

namespace tarvex {

struct TmParameters {
    double a = 6378137.0;  // semi-major axis
    double inverseFlattening = 298.257223563;
    double lat0 = 0.0;  // φ0, origin latitude
    double lon0 = 0.0;  // λ0, central meridian
};

// Snyder 8-9 to 8-11: x, y and the point scale factor k (for k0 = 1).
void TmForward(const TmParameters& p, double lat, double lon, double& x, double& y, double& k);

// Snyder 8-12 to 8-25: the point whose series coordinates scaled by k0 are x, y.
void TmInverse(const TmParameters& p, double x, double y, double k0, double& lat, double& lon);

}  // namespace tarvex
