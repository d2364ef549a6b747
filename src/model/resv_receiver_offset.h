// Time of a resistivity reading corrected for where its receiver sits in the towed array.
#pragma once

namespace tarvex {

// *time (tenths of a second) -= 10 x the receiver's time correction (receiver numbered from
// 1; out-of-range numbers take the nearest receiver), and with useDipole also 1.5 x dipole
// (far) or 0.5 x dipole (near).
void ResvSubtractReceiverOffset(double* time, int useDipole, int far, double dipole, int receiver);

}  // namespace tarvex
