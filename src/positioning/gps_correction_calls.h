// The two operations of a GPS correction table (CGpsDiff) that importers apply to the GPS
// sentences they meet. The table itself is built by the positioning code, which fills these
// in when it provides one; while they are empty no sentence can be corrected.
#pragma once

#include <cstddef>

namespace tarvex {

class CGpsDiff;

struct GpsCorrectionCalls {
    // 1 when the table covers that time of day: longitude and latitude (in, then out) hold
    // the corrected position; 0 otherwise.
    int (*GetCorrection)(CGpsDiff& table, int hours, int minutes, double seconds, double* longitude,
                         double* latitude) = nullptr;
    // 1 when the GGA sentence's checksum passes and the table has a correction for its time:
    // the sentence is then replaced by the corrected position as two numbers; 0 otherwise.
    int (*CorrectGgaLine)(CGpsDiff& table, char* sentence, std::size_t capacity) = nullptr;
};

GpsCorrectionCalls& GpsCorrection();

}  // namespace tarvex
