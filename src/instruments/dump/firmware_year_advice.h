// Old T-430 firmware wrote years of 1995 or earlier in place of the correct year. After a
// dump has been decoded, its last year tells whether the user should be told how to correct
// the times.
#pragma once

#include <string>

namespace tarvex {

// True for a two-digit year of 71 to 95 from a dump whose minor version byte was not 0xFF.
bool FirmwareYearSuspect(int twoDigitYear, int dumpMinorFF);

// The advice shown then, naming the program's settings file.
std::string FirmwareYearAdvice();

}  // namespace tarvex
