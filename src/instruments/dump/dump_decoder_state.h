// Process-wide facts about the compressed T-430 dump being decoded, shared by the dump
// decoders and the commands that run them.
#pragma once

namespace tarvex {

// Set when the dump's minor version byte was 0xFF: such firmware wrote correct years, so
// no warning about the old year bug is due.
void SetDumpMinorFFFlag(int flag);
int GetDumpMinorFFFlag();

// The "430_TIME_CORRECTION" setting in tenths of a second, the unit of time codes.
double GetT430TimeCorrectionTenths();

}  // namespace tarvex
