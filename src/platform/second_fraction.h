// The digits after the decimal point of a time text ("hh:mm:ss.f"), read by every reader of
// such texts in one way: a decimal fraction whatever their count, so "13.5" is 13.5 s, "13.05"
// 13.05 s and "13.005" 13.005 s.
#pragma once

#include <cstddef>

namespace tarvex {

// How many digits stand at `text`, looking at no more than `length` characters.
std::size_t FractionDigitCount(const char* text, std::size_t length);

// The first `count` digits at `text` as a fraction of a second.
double FractionSeconds(const char* text, std::size_t count);

// The same fraction in units of 10^-places of a second (hundredths for 2), cut rather than
// rounded, so it never reaches a whole second: "999" is 99 hundredths.
int FractionUnits(const char* text, std::size_t count, int places);

}  // namespace tarvex
