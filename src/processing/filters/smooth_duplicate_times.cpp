#include "processing/filters/smooth_duplicate_times.h"

#include <utility>

#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "processing/filters/channel_buffer.h"

namespace tarvex {
namespace {

// Item m gets a + (m - from) * (b - a) / steps, for the times and every channel, where a
// and b are the values of items `from` and `to`.
void SpreadLinearly(std::span<double> t, std::span<std::vector<double>> channels, int from,
                    int to, int firstItem, int lastItem) {
    const double steps = to - from;
    const double t0 = t[from], t1 = t[to];
    for (int m = firstItem; m <= lastItem; ++m) t[m] = t0 + (m - from) * (t1 - t0) / steps;
    for (std::vector<double>& v : channels) {
        const double v0 = v[from], v1 = v[to];
        for (int m = firstItem; m <= lastItem; ++m) v[m] = v0 + (m - from) * (v1 - v0) / steps;
    }
}

}  // namespace

bool SmoothDuplicateTimesInPlace(std::span<double> t, std::span<std::vector<double>> channels) {
    const int L = static_cast<int>(t.size()) - 1;
    if (L < 1) return false;
    bool changed = false;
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
                SpreadLinearly(t, channels, i, k, i + 1, k - 1);
                changed = true;
                i = k;
                comparison = t[k];
                continue;
            }
            if (i > 0) {
                // Spread from the last good item towards the end; the last item keeps its
                // own time and values exactly.
                SpreadLinearly(t, channels, i - 1, L, i, L - 1);
                changed = true;
                break;
            }
            comparison = t[L];
            i = 1;
            continue;
        }
        comparison = t[i + 1];
        ++i;
    }
    return changed;
}

void SmoothDuplicateTimes(TPositionArray* positions, TReadingArray* readings, int channelCount) {
    if (positions && positions->GetLastIndex() >= 0) {
        const int last = positions->GetLastIndex();
        std::vector<double> times(static_cast<std::size_t>(last) + 1);
        for (int i = 0; i <= last; ++i) times[i] = positions->GetTime(i);
        const std::vector<double> before = times;
        if (SmoothDuplicateTimesInPlace(times, {}))
            for (int i = 0; i <= last; ++i)
                if (times[i] != before[i]) positions->SetTime(i, times[i]);
    }
    if (readings && readings->GetLastIndex() >= 0) {
        const int last = readings->GetLastIndex();
        std::vector<double> times(static_cast<std::size_t>(last) + 1);
        for (int r = 0; r <= last; ++r) times[r] = readings->GetTime(r);
        std::vector<std::vector<double>> channels;
        for (ChannelBuffer& channel : GatherChannels(*readings, channelCount, false))
            channels.push_back(std::move(channel.values));
        const std::vector<double> timesBefore = times;
        const std::vector<std::vector<double>> channelsBefore = channels;
        if (!SmoothDuplicateTimesInPlace(times, channels)) return;
        for (int r = 0; r <= last; ++r)
            if (times[r] != timesBefore[r]) readings->SetTime(r, times[r]);
        for (int c = 0; c < channelCount; ++c)
            WriteBackChanged(*readings, c, channelsBefore[c], channels[c]);
    }
}

}  // namespace tarvex
