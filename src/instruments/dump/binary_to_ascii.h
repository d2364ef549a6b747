// File > Utilities > Binary 430/431 -> ASCII: the conversion of a compressed dump into a
// station file, run in-process with the choices of the conversion dialog.
#pragma once

#include "instruments/dump/unspool_choices.h"

namespace tarvex {

class IProgress;

// Converts with `progress` (may be null) showing the run and offering Cancel, then says how
// it went: "Conversion error:" and the decoder's text, or, for a dump whose dates may carry
// the old firmware's year fault, how to correct them. True when the station file was written.
bool ConvertBinaryToAscii(const UnspoolChoices& choices, IProgress* progress);

}  // namespace tarvex
