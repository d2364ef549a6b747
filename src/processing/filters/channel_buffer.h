// The channels of a reading array gathered into contiguous memory, so a filter reads every
// value once through the arrays' accessors (one record read per value when the arrays live
// in their temporary files) and writes back only what it changed.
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

// Channels 0 .. channelCount-1 at once: each reading record and each pool element is read
// once, which is what counts when the arrays live in their temporary files.
std::vector<ChannelBuffer> GatherChannels(const TReadingArray& readings, int channelCount,
                                          bool withFlags);

// Stores the values that differ from `before`; true when any did.
bool WriteBackChanged(TReadingArray& readings, int channel, std::span<const double> before,
                      std::span<const double> after);

}  // namespace tarvex
