// Notation: v(r) is the value of reading r; the window of position p has base b = p - 2
// and holds the steps d[i] = v(b+i+1) - v(b+i), i = 0 .. n, with n = W + 2 shrinking near
// the end so that the window never passes the last reading. Sums of consecutive steps are
// taken as the difference of their end values.
#include "processing/filters/despike_readings.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "model/containers/reading_array.h"
#include "processing/filters/channel_buffer.h"

namespace tarvex {
namespace {

bool NonNegative(double x) { return x >= 0.0; }

}  // namespace

bool DespikeChannel(std::span<double> v, std::span<const std::uint8_t> flagged,
                    int maxSpikeReadings, double threshold) {
    const int last = static_cast<int>(v.size()) - 1;
    if (last < 4) return false;
    const int W = std::min(maxSpikeReadings, kMaxSpikeReadingsLimit);
    if (W < 1) return false;

    // flagsBefore[r] = number of flagged readings among 0 .. r-1
    std::vector<int> flagsBefore(v.size() + 1, 0);
    for (int r = 0; r <= last; ++r)
        flagsBefore[r + 1] =
            flagsBefore[r] + (r < static_cast<int>(flagged.size()) && flagged[r] ? 1 : 0);

    const double T = threshold;
    bool changed = false;
    for (int p = 2; p <= last - 2; ++p) {
        const int b = p - 2;
        const int n = std::min(W + 2, last + 1 - p);  // readings b .. b+n+1 are in the window
        // Any deleted value in the window, the base reading included, vetoes the position.
        if (flagsBefore[b + n + 2] - flagsBefore[b] != 0) continue;

        const int A = p - 1;
        for (int j = n - 3; j >= 0; --j) {
            const int B = p + j + 1;
            const int h = j / 2;
            // For odd j the step between the two halves joins neither: added to the rise it
            // would let a good reading next to a one-reading spike pass as half of a
            // two-reading spike, and the line drawn over both would damage it.
            const double rise = v[p + h] - v[A];
            const double fall = v[B] - v[p + j - h];
            if (NonNegative(rise) == NonNegative(fall)) continue;
            if (!(std::fabs(rise) > T && std::fabs(fall) > T)) continue;
            // Both ends of the run must themselves stand off their anchors: on sloping data
            // the half-sums of a longer run can pass the tests on the strength of a
            // one-reading spike inside it, and the line drawn over the run would move the
            // good readings beside that spike.
            if (!(std::fabs(v[p] - v[A]) > T && std::fabs(v[B] - v[p + j]) > T)) continue;
            const double span = j + 2;
            const double leading = v[A] - v[A - 1];
            if (!(std::fabs(rise) / span > std::fabs(leading) ||
                  NonNegative(leading) != NonNegative(rise)))
                continue;
            const double trailing = v[B + 1] - v[B];
            if (!(std::fabs(fall) / span > std::fabs(trailing) ||
                  NonNegative(trailing) != NonNegative(fall)))
                continue;

            const double from = v[A], to = v[B];
            for (int k = 0; k <= j; ++k) v[p + k] = from + (k + 1) * (to - from) / span;
            changed = true;
            break;
        }
    }
    return changed;
}

void DespikeReadings(int channelCount, TReadingArray* readings, int maxSpikeReadings,
                     double threshold) {
    if (!readings || readings->GetLastIndex() < 4) return;
    for (int c = 0; c < channelCount; ++c) {
        ChannelBuffer channel = GatherChannel(*readings, c, true);
        if (DespikeChannel(channel.values, channel.flagged, maxSpikeReadings, threshold))
            WriteBackChanged(*readings, c, channel.values);
    }
}

}  // namespace tarvex
