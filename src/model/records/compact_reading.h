// One reading held in 9 bytes: what varies from reading to reading of a survey whose readings
// all read the same number of values from one pool, laid out reading after reading (its
// flags and time). The rest of a TReading is the same for every reading of such a survey,
// or follows from its index (where its values start in the pool), and is held once by the
// container.
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "model/records/reading.h"

namespace tarvex {

#pragma pack(push, 1)
struct TCompactReading {
    uint8_t m_byFlags = 0;
    double m_dTime = 0.0;
};
#pragma pack(pop)

static_assert(sizeof(TCompactReading) == 9);
static_assert(std::is_trivially_copyable_v<TCompactReading>);

// What a container's compact readings share: the fields that are the same for all of them,
// and where reading i's values start in the pool (firstValue + valueStep * i). A reading is
// held compact only when it reads back bit for bit.
struct CompactReadingForm {
    TReading shared;  // pool, value count, user flag, raw offset; its flags and time are unused
    int64_t firstValue = 0;
    int64_t valueStep = 0;

    // The form of readings 0, 1, ... whose count values each sit in the pool one reading
    // after the other from pool index firstValue on (valueStep negative: the last reading's
    // first); none carries a user flag or a raw record.
    static CompactReadingForm Over(TSensorArray* pool, int count, int64_t first, int64_t step) {
        CompactReadingForm form;
        form.shared = TReading::OverValues(pool, 0, -1, count, 0.0, -1);
        form.firstValue = first;
        form.valueStep = step;
        return form;
    }

    // Where reading `index`'s values start in the pool.
    int32_t FirstValueOf(int index) const {
        return static_cast<int32_t>(firstValue + valueStep * index);
    }

    TReading Expand(const TCompactReading& c, int index) const {
        TReading r = shared;
        r.m_byFlags = c.m_byFlags;
        r.m_dTime = c.m_dTime;
        r.m_nFirstValue = FirstValueOf(index);
        return r;
    }

    // The compact form of r as reading `index`; false when it would not read back as r.
    bool Hold(const TReading& r, int index, TCompactReading& out) const {
        const TCompactReading c{r.m_byFlags, r.m_dTime};
        const TReading back = Expand(c, index);
        if (std::memcmp(&back, &r, sizeof(TReading)) != 0) return false;
        out = c;
        return true;
    }

    // The same readings in reverse order over indices 0 .. last.
    CompactReadingForm Reversed(int last) const {
        CompactReadingForm form = *this;
        form.firstValue = firstValue + valueStep * last;
        form.valueStep = -valueStep;
        return form;
    }
};

}  // namespace tarvex
