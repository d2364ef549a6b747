// NMEA positions in instrument data (serial texts of T-430 files and dumps, logger files):
// the degrees-and-minutes notation, the fields of GGA and $PTNL,GGK sentences, and integer
// positions in 1e-7 degree, the unit of geographic positions in a document. Importers use
// these when GPS parsing by patterns is off.
#pragma once

namespace tarvex {

// What a GGA or GGK sentence gives.
struct TGgaFields {
    double latitude = 0;   // NMEA ddmm.mmmm, negative for south
    double longitude = 0;  // NMEA dddmm.mmmm, negative for west
    double quality = 0;    // GPS quality indicator
    double dop = 0;        // GGA: HDOP; GGK: DOP
    double height = 0;     // GGA: altitude; GGK: the field after the DOP without its prefix
};

// 100 x (degrees + minutes / 60) of x = degrees x 100 + minutes; keeps the sign of x.
double NmeaToDegrees100(double x);

// 1 when the first `length` characters (the text is cut there) are a clean GGA or GGK
// sentence with a fix (quality 0 passes only when invalid GPS is accepted), else 0.
int ParseGgaFields(char* text, int length, TGgaFields* out);

// 1 with the position in 1e-7 degree (x the longitude, y the latitude), 0 when the text
// holds none. Texts with "GGK" go through ParseGgaFields; any other text is read as a GGA
// sentence whose quality 0 is always refused, and gives its altitude when height is given.
int ParseNmeaPosition(const char* text, int* x, int* y, double* height);

}  // namespace tarvex
