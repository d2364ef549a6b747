// One channel of a reading array gathered into contiguous memory, so a filter reads every
// value once through the arrays' accessors and writes back only what it changed. Filters
// take one channel at a time: a big survey in its temporary files then needs memory for
// one channel's values, not for every channel of every reading.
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

// Channel `channel` of every reading: a channel the reading lacks, or a pool element past
// the pool's end, reads as 0.0 and flagged.
ChannelBuffer GatherChannel(const TReadingArray& readings, int channel, bool withFlags);

// Stores the values that differ from what the channel holds now; true when any did.
bool WriteBackChanged(TReadingArray& readings, int channel, std::span<const double> after);

}  // namespace tarvex
