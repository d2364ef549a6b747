// The numbers of a free text (serial data, logger records): a number starts at any of
// "-0123456789." and runs over "-0123456789.EeDd+" (a Fortran "D" exponent reads as "E").
#pragma once

namespace tarvex {

// Finds up to maxCount numbers; with countOnly set (or values null) they are only counted.
// Returns how many were found.
int ScanNumbers(const char* text, double* values, int maxCount, bool countOnly);

}  // namespace tarvex
