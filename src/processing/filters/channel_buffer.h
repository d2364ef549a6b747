// One channel of a reading array gathered into contiguous memory, so a filter reads every
// value once through the array's accessors (one record read per value when the array lives
// in its temporary file) and writes back only what it changed.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace tarvex {

class TReadingArray;

struct ChannelBuffer {
    std::vector<double> values;
    std::vector<std::uint8_t> flagged;  // filled only when asked for
};

ChannelBuffer GatherChannel(const TReadingArray& readings, int channel, bool withFlags);

// Stores the values that differ from `before`; true when any did.
bool WriteBackChanged(TReadingArray& readings, int channel, std::span<const double> before,
                      std::span<const double> after);

}  // namespace tarvex
