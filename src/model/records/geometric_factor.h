// Geometric factor of a resistivity array of the receiver lengths a (P), b (S) and c (C),
// all in metres: K = pi c / ln(A B D) with e = (a/2 + b + c/2) 2/c,
//   A = ((e^2 - 2e)/(e - 1)^2)^(e - 2), B = (e^2/(e^2 - 1))^(2e), D = ((e^2 + 2e)/(e + 1)^2)^(e +
//   2).
// Defined only for e > 2; other inputs (including c = 0) give NaN, which callers show as
// no value. Evaluated in that order in double precision, so exports repeat to the digit.
#pragma once

namespace tarvex {

double GeometricFactor(double a, double b, double c);

// The resistivity exports' name for the same factor.
inline double ResvGeometricFactor(double p, double s, double c) { return GeometricFactor(p, s, c); }

}  // namespace tarvex
