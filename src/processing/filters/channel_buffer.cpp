#include "processing/filters/channel_buffer.h"

#include "model/containers/reading_array.h"
#include "model/containers/sensor_array.h"

namespace tarvex {

std::vector<ChannelBuffer> GatherChannels(const TReadingArray& readings, int channelCount,
                                          bool withFlags) {
    std::vector<ChannelBuffer> channels(channelCount > 0 ? static_cast<std::size_t>(channelCount) : 0);
    const int last = readings.GetLastIndex();
    if (last < 0) return channels;
    for (ChannelBuffer& channel : channels) {
        channel.values.resize(static_cast<std::size_t>(last) + 1);
        if (withFlags) channel.flagged.resize(channel.values.size());
    }
    for (int r = 0; r <= last; ++r) {
        const TReading reading = readings.GetAt(r);
        const TSensorArray* pool = reading.GetPool();
        for (int c = 0; c < channelCount; ++c) {
            // As TReading::GetValue / GetValueFlag: a channel the reading lacks, or a pool
            // element past the end, reads as 0.0 and flagged.
            TSensor sensor(1, 0.0);
            const int i = reading.GetFirstValueIndex() + c;
            if (pool && c < reading.GetValueCount() && i >= 0 && i <= pool->GetLastIndex())
                sensor = pool->GetAt(i);
            channels[c].values[r] = sensor.GetValue();
            if (withFlags) channels[c].flagged[r] = sensor.GetFlag() != 0;
        }
    }
    return channels;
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
