#include "processing/filters/smooth_duplicate_times.h"

#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "processing/filters/channel_buffer.h"

namespace tarvex {

void ApplyTimeSpreads(std::span<double> v, std::span<const TimeSpread> spreads) {
    // Item m gets a + (m - from) * (b - a) / steps, where a and b are the values of items
    // `from` and `to` as they are when this spread comes (an earlier one may have set them).
    for (const TimeSpread& s : spreads) {
        const double steps = s.to - s.from;
        const double v0 = v[s.from], v1 = v[s.to];
        for (int m = s.firstItem; m <= s.lastItem; ++m)
            v[m] = v0 + (m - s.from) * (v1 - v0) / steps;
    }
}

std::vector<TimeSpread> SmoothDuplicateTimesInPlace(std::span<double> t) {
    std::vector<TimeSpread> spreads;
    const int L = static_cast<int>(t.size()) - 1;
    if (L < 1) return spreads;
    auto spread = [&](int from, int to, int firstItem, int lastItem) {
        spreads.push_back({from, to, firstItem, lastItem});
        ApplyTimeSpreads(t, std::span<const TimeSpread>(&spreads.back(), 1));
    };
    double comparison = t[0];
    int i = 0;
    while (i < L) {
        if (t[i + 1] >= comparison) {
            int k = -1;
            for (int m = i + 2; m <= L; ++m) {
                if (t[m] < comparison && (m == L || t[m + 1] != t[m])) {
                    k = m;
                    break;
                }
            }
            if (k >= 0) {
                spread(i, k, i + 1, k - 1);
                i = k;
                comparison = t[k];
                continue;
            }
            if (i > 0) {
                // Spread from the last good item towards the end; the last item keeps its
                // own time and values exactly.
                spread(i - 1, L, i, L - 1);
                break;
            }
            comparison = t[L];
            i = 1;
            continue;
        }
        comparison = t[i + 1];
        ++i;
    }
    return spreads;
}

void SmoothDuplicateTimes(TPositionArray* positions, TReadingArray* readings, int channelCount) {
    if (positions && positions->GetLastIndex() >= 0) {
        const int last = positions->GetLastIndex();
        std::vector<double> times(static_cast<std::size_t>(last) + 1);
        for (int i = 0; i <= last; ++i) times[i] = positions->GetTime(i);
        if (!SmoothDuplicateTimesInPlace(times).empty())
            for (int i = 0; i <= last; ++i)
                if (times[i] != positions->GetTime(i)) positions->SetTime(i, times[i]);
    }
    if (readings && readings->GetLastIndex() >= 0) {
        const int last = readings->GetLastIndex();
        std::vector<double> times(static_cast<std::size_t>(last) + 1);
        for (int r = 0; r <= last; ++r) times[r] = readings->GetTime(r);
        const std::vector<TimeSpread> spreads = SmoothDuplicateTimesInPlace(times);
        if (spreads.empty()) return;
        for (int r = 0; r <= last; ++r)
            if (times[r] != readings->GetTime(r)) readings->SetTime(r, times[r]);
        times = {};
        // One channel at a time, each spread as the times were.
        for (int c = 0; c < channelCount; ++c) {
            ChannelBuffer channel = GatherChannel(*readings, c, false);
            ApplyTimeSpreads(channel.values, spreads);
            WriteBackChanged(*readings, c, channel.values);
        }
    }
}

}  // namespace tarvex
