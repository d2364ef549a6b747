#include "processing/filters/channel_buffer.h"

#include "model/containers/reading_array.h"

namespace tarvex {

ChannelBuffer GatherChannel(const TReadingArray& readings, int channel, bool withFlags) {
    ChannelBuffer buffer;
    const int last = readings.GetLastIndex();
    if (last < 0) return buffer;
    buffer.values.resize(static_cast<std::size_t>(last) + 1);
    if (withFlags) buffer.flagged.resize(buffer.values.size());
    for (int r = 0; r <= last; ++r) {
        // One record read serves both the value and its flag.
        const TReading reading = readings.GetAt(r);
        buffer.values[r] = reading.GetValue(channel);
        if (withFlags) buffer.flagged[r] = reading.GetValueFlag(channel) != 0;
    }
    return buffer;
}

bool WriteBackChanged(TReadingArray& readings, int channel, std::span<const double> before,
                      std::span<const double> after) {
    bool changed = false;
    for (std::size_t r = 0; r < after.size() && r < before.size(); ++r) {
        if (after[r] != before[r]) {
            readings.SetValue(static_cast<int>(r), channel, after[r]);
            changed = true;
        }
    }
    return changed;
}

}  // namespace tarvex
