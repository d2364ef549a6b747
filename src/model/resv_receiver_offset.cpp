/*
 * Gathers one correction in tenths of a second, then subtracts it from the caller's time.
 */
#include "model/resv_receiver_offset.h"

#include "settings/receiver_settings.h"

namespace tarvex {

void ResvSubtractReceiverOffset(double* time, int useDipole, int far, double dipole, int receiver) {
    if (!time) return;
    double c = 10.0 * GetReceiverTimeCorrection(receiver - 1);
    // With dipole 4, far adds 6 and near 2.
    if (useDipole) c += (far ? 1.5 : 0.5) * dipole;
    *time -= c;
}

}  // namespace tarvex
