/*
 * Groups the runs by exact point with a counting sort. One pass gives each distinct point a bucket
 * and counts its runs, and a second lays their first indices out bucket by bucket. Each bucket is
 * then cut where the line changes, which works because runs arrive with lines ascending;
 * ForEachMatch needs these cuts to stop after one match per line.
 */
#include "model/grid/coincident_places.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <utility>

namespace tarvex {
namespace {

// The bits of a coordinate as doubles compare it: -0 as 0.
std::uint64_t KeyBits(double v) { return std::bit_cast<std::uint64_t>(v == 0.0 ? 0.0 : v); }

// With a plain xor every point with equal X and Y would hash alike. A collision costs only time,
// since the map compares the whole pair.
struct PointHash {
    std::size_t operator()(const std::pair<std::uint64_t, std::uint64_t>& p) const {
        return std::hash<std::uint64_t>{}(p.first * 0x9E3779B97F4A7C15ull ^ p.second);
    }
};

}  // namespace

CoincidentPlaces::CoincidentPlaces(const std::vector<PlaceRun>& runs)
    : m_runs(runs), m_bucketOf(runs.size(), -1) {
    std::unordered_map<std::pair<std::uint64_t, std::uint64_t>, int, PointHash> buckets;
    buckets.reserve(runs.size());
    std::vector<int> counts;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        // Keys are compared by bits, so two identical NaNs would meet; skipped here, such a run
        // keeps bucket -1.
        if (std::isnan(runs[r].x) || std::isnan(runs[r].y)) continue;
        const auto [it, added] = buckets.try_emplace({KeyBits(runs[r].x), KeyBits(runs[r].y)},
                                                     static_cast<int>(counts.size()));
        if (added) counts.push_back(0);
        m_bucketOf[r] = it->second;
        ++counts[static_cast<std::size_t>(it->second)];
    }
    // Each point's runs side by side, still in walk order.
    std::vector<int> start(counts.size() + 1, 0);
    for (std::size_t b = 0; b < counts.size(); ++b) start[b + 1] = start[b] + counts[b];
    // The next free slot of each bucket: counts 2, 1, 3 give starts 0, 2, 3, 6, and placed begins
    // as 0, 2, 3.
    std::vector<int> placed(start.begin(), start.end() - 1);
    m_members.resize(static_cast<std::size_t>(start.back()));
    std::vector<int> lineOf(m_members.size());
    for (std::size_t r = 0; r < runs.size(); ++r) {
        if (m_bucketOf[r] < 0) continue;
        const int at = placed[static_cast<std::size_t>(m_bucketOf[r])]++;
        m_members[static_cast<std::size_t>(at)] = runs[r].first;
        lineOf[static_cast<std::size_t>(at)] = runs[r].line;
    }
    for (std::size_t b = 0; b < counts.size(); ++b) {
        m_bucketLines.push_back(static_cast<int>(m_lineMembers.size()));
        for (int m = start[b]; m < start[b + 1]; ++m)
            if (m == start[b] ||
                lineOf[static_cast<std::size_t>(m)] != lineOf[static_cast<std::size_t>(m - 1)])
                m_lineMembers.push_back(m);
    }
    m_bucketLines.push_back(static_cast<int>(m_lineMembers.size()));
    // Added after m_bucketLines is closed, so it ends the last stretch without being counted as
    // one.
    m_lineMembers.push_back(static_cast<int>(m_members.size()));
}

}  // namespace tarvex
