#include "processing/filters/channel_buffer.h"

#include "model/containers/reading_array.h"
#include "model/containers/sensor_array.h"

namespace tarvex {

namespace {

// As TReading::GetValue / GetValueFlag, with one pool read for both.
TSensor ChannelSensor(const TReading& reading, int channel) {
    const TSensorArray* pool = reading.GetPool();
    const int i = reading.GetFirstValueIndex() + channel;
    if (pool && channel < reading.GetValueCount() && i >= 0 && i <= pool->GetLastIndex())
        return pool->GetAt(i);
    return TSensor(1, 0.0);
}

}  // namespace

ChannelBuffer GatherChannel(const TReadingArray& readings, int channel, bool withFlags) {
    ChannelBuffer buffer;
    const int last = readings.GetLastIndex();
    if (last < 0) return buffer;
    buffer.values.resize(static_cast<std::size_t>(last) + 1);
    if (withFlags) buffer.flagged.resize(buffer.values.size());
    for (int r = 0; r <= last; ++r) {
        const TSensor sensor = ChannelSensor(readings.GetAt(r), channel);
        buffer.values[r] = sensor.GetValue();
        if (withFlags) buffer.flagged[r] = sensor.GetFlag() != 0;
    }
    return buffer;
}

bool WriteBackChanged(TReadingArray& readings, int channel, std::span<const double> after) {
    bool changed = false;
    const std::size_t count = static_cast<std::size_t>(readings.GetLastIndex() + 1);
    for (std::size_t r = 0; r < after.size() && r < count; ++r) {
        const int reading = static_cast<int>(r);
        if (after[r] != ChannelSensor(readings.GetAt(reading), channel).GetValue()) {
            readings.SetValue(reading, channel, after[r]);
            changed = true;
        }
    }
    return changed;
}

}  // namespace tarvex
