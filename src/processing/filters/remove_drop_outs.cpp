/*
 * Finds the zeros of each channel in a gathered copy and flags them in the array by reading and
 * channel.
 */
#include "processing/filters/remove_drop_outs.h"

#include "model/containers/reading_array.h"
#include "processing/filters/channel_buffer.h"

namespace tarvex {

std::vector<int> DropOutReadingsToFlag(std::span<const double> v) {
    const int last = static_cast<int>(v.size()) - 1;
    // Marks are collected first because neighbourhoods overlap: 5, 0, 0, 7, 9 marks readings 1 and
    // 2 twice, yet gives 0, 1, 2, 3 once each.
    std::vector<bool> flag(v.size(), false);
    for (int j = 0; j <= last; ++j) {
        if (v[j] != 0.0) continue;
        flag[j] = true;
        if (j > 0 && j < last) flag[j - 1] = flag[j + 1] = true;
    }
    std::vector<int> readings;
    for (int j = 0; j <= last; ++j)
        if (flag[j]) readings.push_back(j);
    return readings;
}

void RemoveDropOuts(int channelCount, TReadingArray* readings) {
    if (!readings || readings->GetLastIndex() < 0) return;
    for (int c = 0; c < channelCount; ++c) {
        const ChannelBuffer channel = GatherChannel(*readings, c, false);
        for (int r : DropOutReadingsToFlag(channel.values)) readings->FlagValue(r, c);
    }
}

}  // namespace tarvex
