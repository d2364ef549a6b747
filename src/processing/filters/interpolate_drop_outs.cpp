/*
 * Fills zero readings channel by channel in a gathered copy, which is written back only if
 * something changed. For each zero the scan looks back for the start of the disturbed run and
 * ahead for its end, fills between them, and resumes behind the end.
 */
#include "processing/filters/interpolate_drop_outs.h"

#include <cmath>
#include <vector>

#include "model/containers/reading_array.h"
#include "processing/filters/channel_buffer.h"

namespace tarvex {

bool InterpolateDropOutsInChannel(std::span<double> v) {
    const int last = static_cast<int>(v.size()) - 1;
    const double J = kDropOutJumpLimit;
    bool changed = false;
    int i = 0;
    while (i < last) {  // a zero at the last reading has nothing after it to fill from
        if (v[i] != 0.0) {
            ++i;
            continue;
        }
        // Start l: back over readings that jump against their predecessor.
        int l = i;
        // If every earlier reading jumps, l stays at i and only readings from the zero onwards are
        // replaced. For i > 0, l is at least 1, so v[l - 1] exists.
        for (int e = i - 1; e >= 1; --e) {
            if (std::fabs(v[e] - v[e - 1]) < J) {
                l = e + 1;
                break;
            }
        }
        // End k: two agreeing good values, or a good last reading.
        int k = -1;
        // A single good value between zeros does not end the run and is overwritten with it.
        for (int m = i + 1; m <= last; ++m) {
            if (m < last && v[m] != 0.0 && v[m + 1] != 0.0 && std::fabs(v[m + 1] - v[m]) < J) {
                k = m;
                break;
            }
            if (m == last && v[last] != 0.0) k = m;
        }
        if (k >= 0) {
            if (i > 0) {
                const double from = v[l - 1], to = v[k];
                // For 10, 0, 0, 40 the run has l = 1 and k = 3, so the two zeros become 20 and 30.
                for (int m = l; m < k; ++m) v[m] = from + (m - l + 1) * (to - from) / (k - l + 1);
            } else {
                for (int m = 0; m < k; ++m) v[m] = v[k];
            }
            changed = true;
            i = k + 1;
            continue;
        }
        if (i > 0) {
            // Without an end, the value before the run is carried to the last reading, and nothing
            // is left to scan.
            for (int m = l; m <= last; ++m) v[m] = v[l - 1];
            changed = true;
        }
        break;
    }
    return changed;
}

int InterpolateDropOuts(int channelCount, TReadingArray* readings) {
    if (!readings) return -1;
    const int last = readings->GetLastIndex();
    if (last < 0) return -1;
    for (int c = 0; c < channelCount; ++c) {
        ChannelBuffer channel = GatherChannel(*readings, c, false);
        if (InterpolateDropOutsInChannel(channel.values))
            WriteBackChanged(*readings, c, channel.values);
    }
    return last;
}

}  // namespace tarvex
