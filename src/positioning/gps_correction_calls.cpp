/*
 * Keeps one shared set of correction calls, both null at first.
 */
#include "positioning/gps_correction_calls.h"

namespace tarvex {

GpsCorrectionCalls& GpsCorrection() {
    static GpsCorrectionCalls calls;
    return calls;
}

}  // namespace tarvex
