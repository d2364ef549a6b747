// The records of a 2-D or 3-D inversion file, the electrode spacing they are laid on and the
// merging of records that describe the same measurement.
#pragma once

#include <string>
#include <vector>

namespace tarvex {

// One datum of a RES2DINV/RES3DINV file: mid-point x, dipole length a, n factor, apparent
// resistivity and the perpendicular position y of its line.
struct TResvInvRecord {
    double x = 0.0;
    double a = 0.0;
    double n = 0.0;
    double value = 0.0;
    double y = 0.0;
};

// a == b or |a - b| < 0.00001.
bool NearlyEqual(double a, double b);

// The largest common divisor of the lengths, sought in whole millimetres and returned in
// metres: 0.001 when no divisor of at least 2 mm divides them all. The values come sorted
// descending; the last bounds the divisor.
double ResvCommonSpacing(const double* values, int count);

// The fractions of a unit spacing offered to the user: spacing / d for d = 1..10, kept when
// d is 1 or the quotient needs at most three decimals.
struct TSpacingOffer {
    std::string text;  // "%.4lf"
    int divisor = 1;
};
std::vector<TSpacingOffer> SpacingOffers(double spacing);

// Records equal in x, a and n (and y when asked) are merged into the first one by a running
// pairwise average (value := (value + other) / 2 for each later equal record in turn); then
// records whose value is 0.00001 or less are dropped. Order is kept. Returns 1.
int MergeEqualResvRecords(std::vector<TResvInvRecord>& records, bool compareY);

}  // namespace tarvex
