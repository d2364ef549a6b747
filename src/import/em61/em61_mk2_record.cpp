/*
 * Turns one raw instrument record into eight doubles. Both decoders first run the same validity
 * check, which also fills the mode, time base, signed byte and counter, and then scale the four
 * raw channels by their gain and a formula of their own. The time base divides in both, so it has
 * to be decoded before the channels. Nothing is kept between calls.
 */
#include "import/em61/em61_mk2_record.h"

#include <cmath>

namespace tarvex {
namespace {

constexpr int kRecordSize = 19;
constexpr double kGains[4] = {1.0, 10.0, 100.0, 100.0};
constexpr double kCoilFactors[4] = {1.71644, 2.5398, 3.735, 6.0756};
constexpr double kLargest = 1e37;

int BigEndian16(const std::uint8_t* p) { return static_cast<std::int16_t>((p[0] << 8) | p[1]); }

std::int32_t LittleEndian32(const std::uint8_t* p) {
    return static_cast<std::int32_t>(
        static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
        static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24);
}

double Gain(const std::uint8_t* record, int channel) {
    // Channel counts from 0 here: for a gain byte of 0x1B the shifts 6, 4, 2, 0 give codes 0, 1,
    // 2, 3, so gains 1, 10, 100, 100.
    return kGains[(record[1] >> (6 - 2 * channel)) & 3];
}

// Mode, t, s and the millisecond counter; false for a record that is not valid.
bool DecodeCommon(const std::uint8_t* record, int size, double values[kEm61Mk2Values]) {
    if (!record || size != kRecordSize) return false;
    if (record[13] != 0x7F && record[14] != 0x7F) return false;
    switch (record[0]) {
        case 'D':
        case 'd':
            values[0] = 0.0;
            break;
        case 'T':
        case 't':
            values[0] = 1.0;
            break;
        default:
            return false;
    }
    values[5] = BigEndian16(record + 10);
    // The cast keeps the sign: 0xFF is -1 and gives -0.15, not 38.25.
    values[6] = static_cast<std::int8_t>(record[12]) * 0.15;
    values[7] = LittleEndian32(record + 15);
    return true;
}

}  // namespace

int Em61Mk2RecordSize() { return kRecordSize; }

int DecodeEm61Mk2Record(const std::uint8_t* record, int size, double values[kEm61Mk2Values]) {
    if (!DecodeCommon(record, size, values)) return 0;
    const double t = values[5];
    for (int k = 0; k < 4; ++k) {
        const double v = BigEndian16(record + 2 + 2 * k) * 28999.8 / (Gain(record, k) * t);
        // t = 0 divides by zero: such a channel is unusable, as the logger's reader holds.
        values[1 + k] = std::isfinite(v) && std::fabs(v) <= kLargest ? v : 0.0;
    }
    return 1;
}

int DecodeEm61Mk2HighPowerRecord(const std::uint8_t* record, int size,
                                 double values[kEm61Mk2Values], int model) {
    // Tested before decoding, so an unknown model leaves values untouched; a refusal for t below
    // comes after the mode, t, s and counter were stored.
    if (model != kEm61HighPowerHalf && model != kEm61HighPowerFull) return 0;
    if (!DecodeCommon(record, size, values)) return 0;
    const double t = values[5];
    if (t <= 0.0) return 0;
    double current;
    if (model == kEm61HighPowerHalf)
        current = t > 1350 ? 1840.0 / t : 920.0 / t;
    else
        current = t > 1650 ? 2230.0 / t : 1123.0 / t;
    // No finite test is needed: t is at least 1 and no gain is zero.
    for (int k = 0; k < 4; ++k)
        values[1 + k] =
            BigEndian16(record + 2 + 2 * k) * 4.8333 / Gain(record, k) * kCoilFactors[k] * current;
    return 1;
}

int DecodeEm61Mk2ForModel(const std::uint8_t* record, int size, double values[kEm61Mk2Values],
                          int model) {
    return model == kEm61Standard ? DecodeEm61Mk2Record(record, size, values)
                                  : DecodeEm61Mk2HighPowerRecord(record, size, values, model);
}

}  // namespace tarvex
