// The resistivity receivers' stored settings as the record readers ask for them.
#pragma once

namespace tarvex {

// Length of a resistivity receiver's body, metres.
double GetReceiverBodyLength();
// Time correction of a receiver, seconds; an index below 0 gives the first receiver's,
// one at or past the count the last receiver's, and 0.0 when there are no receivers.
double GetReceiverTimeCorrection(int index);

}  // namespace tarvex
