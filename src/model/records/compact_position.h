// One position held in 29 bytes: what varies from record to record of a survey whose
// coordinates came in as float32 (flags, X and Y as the file gave them, time, line, mark and
// the line's lag). The rest of a TPosition is the same for every record of such a survey, or
// is its own index (the reading index), and is held once by the container.
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "model/numeric/nearest_float.h"
#include "model/records/position.h"

namespace tarvex {

#pragma pack(push, 1)
struct TCompactPosition {
    uint8_t m_byFlags = 0;
    float m_fX = 0.0f;  // the coordinate before the form's scale
    float m_fY = 0.0f;
    double m_dTime = 0.0;
    int32_t m_nLine = 0;
    int32_t m_nMark = 0;
    float m_fLag = 0.0f;
};
#pragma pack(pop)

static_assert(sizeof(TCompactPosition) == 29);
static_assert(std::is_trivially_copyable_v<TCompactPosition>);

// What a container's compact positions share: the coordinate scale and every field that is
// the same for all of them. A position is held compact only when it reads back bit for bit.
struct CompactPositionForm {
    double scale = 1.0;
    TPosition shared;  // the fields no compact position holds; its reading index is unused

    TPosition Expand(const TCompactPosition& c, int index) const {
        TPosition p = shared;
        p.m_byFlags = c.m_byFlags;
        p.m_dX = static_cast<double>(c.m_fX) * scale;
        p.m_dY = static_cast<double>(c.m_fY) * scale;
        p.m_dTime = c.m_dTime;
        p.m_nLine = c.m_nLine;
        p.m_nMark = c.m_nMark;
        p.m_fLag = c.m_fLag;
        p.m_nReadingIndex = index;
        return p;
    }

    // The compact form of p as position `index`; false when it would not read back as p.
    bool Hold(const TPosition& p, int index, TCompactPosition& out) const {
        TCompactPosition c;
        c.m_byFlags = p.m_byFlags;
        c.m_fX = NearestFloat(p.m_dX / scale);
        c.m_fY = NearestFloat(p.m_dY / scale);
        c.m_dTime = p.m_dTime;
        c.m_nLine = p.m_nLine;
        c.m_nMark = p.m_nMark;
        c.m_fLag = p.m_fLag;
        const TPosition back = Expand(c, index);
        if (std::memcmp(&back, &p, sizeof(TPosition)) != 0) return false;
        out = c;
        return true;
    }
};

}  // namespace tarvex
