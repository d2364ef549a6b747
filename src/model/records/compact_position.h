// One position held in 22 bytes: what varies from record to record of a survey whose
// coordinates came in as float32 (flags, X and Y as the file gave them, time and mark), with
// the position's line and the line's lag held once per container, in a small table that
// the position names by index. The rest of a TPosition is the same for every record of such
// a survey, or is its own index (the reading index), and is held once by the container.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "model/numeric/nearest_float.h"
#include "model/records/position.h"

namespace tarvex {

#pragma pack(push, 1)
struct TCompactPosition {
    // The position's flags in the low bits, the index of its (line, lag) pair above them.
    static constexpr int kFlagBits = 3;
    static constexpr uint16_t kFlagMask = (1u << kFlagBits) - 1;
    static constexpr int kMaxPairs = 1 << (16 - kFlagBits);

    uint16_t m_nFlagsAndPair = 0;
    float m_fX = 0.0f;  // the coordinate before the form's scale
    float m_fY = 0.0f;
    double m_dTime = 0.0;
    int32_t m_nMark = 0;

    // flags beyond kFlagMask are dropped: the caller checks that they read back.
    static uint16_t FlagsAndPair(uint8_t flags, int pair) {
        return static_cast<uint16_t>((flags & kFlagMask) | (pair << kFlagBits));
    }
    uint8_t Flags() const { return static_cast<uint8_t>(m_nFlagsAndPair & kFlagMask); }
    int Pair() const { return m_nFlagsAndPair >> kFlagBits; }
};
#pragma pack(pop)

static_assert(sizeof(TCompactPosition) == 22);
static_assert(std::is_trivially_copyable_v<TCompactPosition>);
static_assert(TPosition::kSelected <= TCompactPosition::kFlagMask);

// The (line, lag) pairs of a container's compact positions, each held once: along a survey
// line every position has the same two. A lag is told apart by its bits, as a position
// reads it back.
class LineLagTable {
public:
    // The pair's index, the pair added when new; -1 when the table is full.
    int IndexOf(int32_t line, float lag) {
        const uint64_t key = Key(line, lag);
        // A line's positions come one after another: the pair found last is asked again.
        if (m_nLast >= 0 && Key(m_pairs[static_cast<std::size_t>(m_nLast)]) == key) return m_nLast;
        if (const auto found = m_index.find(key); found != m_index.end())
            return m_nLast = found->second;
        if (static_cast<int>(m_pairs.size()) >= TCompactPosition::kMaxPairs) return -1;
        m_pairs.push_back({line, lag});
        m_nLast = static_cast<int>(m_pairs.size()) - 1;
        m_index.emplace(key, m_nLast);
        return m_nLast;
    }
    int32_t Line(int k) const { return m_pairs[static_cast<std::size_t>(k)].line; }
    float Lag(int k) const { return m_pairs[static_cast<std::size_t>(k)].lag; }
    int Size() const { return static_cast<int>(m_pairs.size()); }

private:
    struct Pair {
        int32_t line;
        float lag;
    };
    static uint64_t Key(int32_t line, float lag) {
        return (uint64_t{static_cast<uint32_t>(line)} << 32) | std::bit_cast<uint32_t>(lag);
    }
    static uint64_t Key(const Pair& p) { return Key(p.line, p.lag); }

    std::vector<Pair> m_pairs;
    std::unordered_map<uint64_t, int> m_index;
    int m_nLast = -1;
};

// What a container's compact positions share: the coordinate scale, the (line, lag) pairs
// and every field that is the same for all of them. A position is held compact only when
// it reads back bit for bit.
struct CompactPositionForm {
    double scale = 1.0;
    TPosition shared;  // the fields no compact position holds; its reading index is unused
    LineLagTable lineLags;

    CompactPositionForm(double formScale = 1.0, const TPosition& sharedFields = TPosition{})
        : scale(formScale), shared(sharedFields) {}

    TPosition Expand(const TCompactPosition& c, int index) const {
        TPosition p = shared;
        const int pair = c.Pair();
        p.m_byFlags = c.Flags();
        p.m_dX = static_cast<double>(c.m_fX) * scale;
        p.m_dY = static_cast<double>(c.m_fY) * scale;
        p.m_dTime = c.m_dTime;
        p.m_nLine = lineLags.Line(pair);
        p.m_nMark = c.m_nMark;
        p.m_fLag = lineLags.Lag(pair);
        p.m_nReadingIndex = index;
        return p;
    }

    // The compact form of p as position `index`, its (line, lag) pair taken into the table
    // when new; false when it would not read back as p or the table is full.
    bool Hold(const TPosition& p, int index, TCompactPosition& out) {
        const int pair = lineLags.IndexOf(p.m_nLine, p.m_fLag);
        if (pair < 0) return false;
        TCompactPosition c;
        c.m_nFlagsAndPair = TCompactPosition::FlagsAndPair(p.m_byFlags, pair);
        c.m_fX = NearestFloat(p.m_dX / scale);
        c.m_fY = NearestFloat(p.m_dY / scale);
        c.m_dTime = p.m_dTime;
        c.m_nMark = p.m_nMark;
        const TPosition back = Expand(c, index);
        if (std::memcmp(&back, &p, sizeof(TPosition)) != 0) return false;
        out = c;
        return true;
    }
};

}  // namespace tarvex
