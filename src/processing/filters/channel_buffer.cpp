/*
 * Copies one channel of every reading into a flat buffer and later stores a filter's result,
 * touching only the values that differ. Entry r belongs to reading r, so readings must not be
 * added, removed or reordered between the two calls. Both directions read through ChannelSensor,
 * so a missing channel's 0.0 compares equal if the filter left it alone, and nothing is stored for
 * it.
 */
#include "processing/filters/channel_buffer.h"

#include "model/containers/reading_array.h"
#include "model/containers/sensor_array.h"

namespace tarvex {

namespace {

struct ChannelValue {
    double value = 0.0;
    int flag = 1;
};

// As TReading::GetValue / GetValueFlag, with one pool read for both.
ChannelValue ChannelSensor(const TReading& reading, int channel) {
    ChannelValue v;
    const TSensorArray* pool = reading.GetPool();
    if (pool && channel < reading.GetValueCount())
        pool->Read(reading.GetFirstValueIndex() + channel, v.value, v.flag);
    return v;
}

}  // namespace

ChannelBuffer GatherChannel(const TReadingArray& readings, int channel, bool withFlags) {
    ChannelBuffer buffer;
    const int last = readings.GetLastIndex();
    if (last < 0) return buffer;
    buffer.values.resize(static_cast<std::size_t>(last) + 1);
    if (withFlags) buffer.flagged.resize(buffer.values.size());
    for (int r = 0; r <= last; ++r) {
        const ChannelValue sensor = ChannelSensor(readings.GetAt(r), channel);
        buffer.values[r] = sensor.value;
        if (withFlags) buffer.flagged[r] = sensor.flag != 0;
    }
    return buffer;
}

bool WriteBackChanged(TReadingArray& readings, int channel, std::span<const double> after) {
    bool changed = false;
    const std::size_t count = static_cast<std::size_t>(readings.GetLastIndex() + 1);
    // Stops at the shorter of the two, so a result of another length is not written past the
    // readings.
    for (std::size_t r = 0; r < after.size() && r < count; ++r) {
        const int reading = static_cast<int>(r);
        // The comparison is exact, and NaN differs even from itself, so a NaN result is stored and
        // reported as a change each time.
        if (after[r] != ChannelSensor(readings.GetAt(reading), channel).value) {
            readings.SetValue(reading, channel, after[r]);
            changed = true;
        }
    }
    return changed;
}

}  // namespace tarvex
