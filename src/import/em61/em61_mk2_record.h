// The 19-byte records of the EM61 Mark II metal detector, as a Quenda logger stores them
// inside its 41-byte log records (the instrument's record, then the logger's date and time
// texts).
//
// Instrument record: byte 0 the mode letter ('D'/'d' or 'T'/'t'); byte 1 four 2-bit gain
// codes (bits 7-6 channel 1 ... 1-0 channel 4; codes 0-3 mean gains 1, 10, 100, 100); bytes
// 2-9 the four raw channels and 10-11 the time base t, big-endian signed 16-bit; byte 12 a
// signed byte s; bytes 13 and 14 validity markers (one of them 0x7F); bytes 15-18 a
// millisecond counter, little-endian signed 32-bit.
#pragma once

#include <cstdint>

namespace tarvex {

// Decoded values: 0 mode (0 'D', 1 'T'), 1-4 channels 1-4, 5 t, 6 s x 0.15, 7 milliseconds.
constexpr int kEm61Mk2Values = 8;
constexpr int kEm61Mk2LogRecordSize = 41;
constexpr int kEm61Mk2DateOffset = 19;  // date text, 9 bytes
constexpr int kEm61Mk2TimeOffset = 28;  // time text, 13 bytes

// EM61 models of the conversion: 0 standard, 1 high power 1 x 0.5 m, 2 high power 1 x 1 m.
enum : int { kEm61Standard = 0, kEm61HighPowerHalf = 1, kEm61HighPowerFull = 2 };

int Em61Mk2RecordSize();  // 19

// Standard coil: channel k = raw_k x 28999.8 / (gain_k x t). 0 unless size is 19 and the
// record is valid. A channel that comes out non-finite or beyond +-1e37 (t = 0) is 0.
int DecodeEm61Mk2Record(const std::uint8_t* record, int size, double values[kEm61Mk2Values]);

// High-power coils (model 1 or 2): channel k = raw_k x 4.8333 / gain_k x coil factor_k x the
// transmitter-current factor of the model; a record with t <= 0 is invalid.
int DecodeEm61Mk2HighPowerRecord(const std::uint8_t* record, int size,
                                 double values[kEm61Mk2Values], int model);

// The decoder of a model: standard for 0, high-power for 1 and 2 (other models: 0).
int DecodeEm61Mk2ForModel(const std::uint8_t* record, int size, double values[kEm61Mk2Values],
                          int model);

}  // namespace tarvex
