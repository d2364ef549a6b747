// Geographic positions (degrees on the GPS datum) to plane coordinates of the current
// coordinate system and back, by the transverse Mercator series or through PROJ.
//
// A caller sets up first (with the values of g_CsSettings) and then converts points:
//   series mode: the series gives x, y without scale and false origin; the caller applies
//     the UTM rule X = k0·x + 500 000 + FE, Y = k0·y + FN (+ 10 000 000 south) and
//     subtracts the same before TransverseMercatorToGeo(x, y, k0);
//   PROJ mode: x, y are the system's own coordinates, as they come; k0 is not used.
//
// Module state, user-interface thread only.
#pragma once

#include <string>

namespace tarvex {

// Sets λ0, a and 1/f and φ0 := 0; frees the PROJ objects and the library's caches; with
// a definition (normally "+init=" + catalogue code) makes the GPS datum and the target
// system. Returns false when PROJ refuses either: the conversions then fail (they never
// fall back to the series for a system the user chose from PROJ) and `error` holds
// "PROJ definition error: " and the reason.
bool SetupProjection(double centralMeridian, double a, double inverseFlattening,
                     const char* definition, std::string* error = nullptr);

// Frees the PROJ objects and caches and restores the library's own search path.
void ReleaseProjection();

// True while conversions run through PROJ.
bool IsProjMode();
// True when the target system of PROJ mode is geographic (results in degrees).
bool IsProjTargetLatLong();

// Latitude, longitude in degrees to x, y (and, by the series, the point scale k; PROJ
// mode leaves k untouched). False when PROJ cannot transform the point (x, y are then
// HUGE_VAL) or the last set-up failed.
bool GeoToTransverseMercator(double lat, double lon, double& x, double& y, double& k);

// The inverse; k0 is the central scale factor of the series.
bool TransverseMercatorToGeo(double x, double y, double k0, double& lat, double& lon);

// Kilometre conveniences: set φ0 and λ0, convert by the series with the UTM scale 0.9996
// and no false origin. Both return 0.
int GeoToUtmKm(float lat, float lon, float& x, float& y, float originLat, float centralMeridian);
int UtmKmToGeo(float& lat, float& lon, float x, float y, float originLat, float centralMeridian);

// Degrees and minutes of a value: degrees carry the sign, minutes are positive. With a
// text, also "%d:%.6lf'" (values in (−1, 0) as "-0:…"); returns the text's length.
int FormatDegMin(double value, int& degrees, double& minutes, std::string* text = nullptr);

}  // namespace tarvex
