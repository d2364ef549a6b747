// One channel value held in five bytes: four bytes of value and a byte of bits. A survey whose
// values came in as float32 (or as float32 thousandths) and whole numbers keeps them so, and
// reads each back bit for bit as the double the full form (TSensor) holds.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <type_traits>

#include "model/numeric/nearest_float.h"

namespace tarvex {

#pragma pack(push, 1)
struct TCompactSensor {
    uint32_t m_nValue = 0;  // a float32's bits, or an int32's (kWholeBit)
    uint8_t m_byBits = 0;   // kFlagBit, and which of the forms m_nValue holds

    static constexpr uint8_t kFlagBit = 1;         // as TSensor's flag
    static constexpr uint8_t kThousandthsBit = 2;  // the value is the float32 times 1000
    static constexpr uint8_t kWholeBit = 4;        // the value is the int32

    // A float32 in the channel's unit, held as thousandths of it.
    static TCompactSensor Thousandths(float value) {
        return {std::bit_cast<uint32_t>(value), kThousandthsBit};
    }
    // Thousandths(values[k]) into out[k] for each of the count values, four at a time in a
    // few wide writes where the machine lays the bytes out little end first: a survey load
    // writes millions of them into memory it has never touched.
    static void PutThousandths(const float* values, int count, TCompactSensor* out) {
        int k = 0;
        if constexpr (std::endian::native == std::endian::little) {
            constexpr uint64_t bits = kThousandthsBit;
            for (; k + 4 <= count; k += 4) {
                uint32_t v[4];
                std::memcpy(v, values + k, sizeof v);
                // Bytes 0-19: value, bits, value, bits, ... as four TCompactSensor.
                const uint64_t low = v[0] | bits << 32 | uint64_t{v[1]} << 40;
                const uint64_t middle = v[1] >> 24 | bits << 8 | uint64_t{v[2]} << 16 | bits << 48 |
                                        uint64_t{v[3]} << 56;
                const uint32_t high = v[3] >> 8 | static_cast<uint32_t>(bits) << 24;
                auto* to = reinterpret_cast<unsigned char*>(out + k);
                std::memcpy(to, &low, sizeof low);
                std::memcpy(to + 8, &middle, sizeof middle);
                std::memcpy(to + 16, &high, sizeof high);
            }
        }
        for (; k < count; ++k) out[k] = Thousandths(values[k]);
    }
    static TCompactSensor Whole(int32_t value) {
        return {std::bit_cast<uint32_t>(value), kWholeBit};
    }

    double GetValue() const {
        // Copied out first: the packed member may lie on any byte, and bit_cast takes a
        // reference, which must not bind to it there.
        const uint32_t bits = m_nValue;
        if (m_byBits & kWholeBit) return static_cast<double>(std::bit_cast<int32_t>(bits));
        const double v = static_cast<double>(std::bit_cast<float>(bits));
        return (m_byBits & kThousandthsBit) ? v * 1000.0 : v;
    }
    int GetFlag() const { return m_byBits & kFlagBit; }
    void SetFlag() { m_byBits |= kFlagBit; }
    void ClearFlag() { m_byBits &= static_cast<uint8_t>(~kFlagBit); }

    // Holds value with the flag given; false (and nothing changed) when none of the forms
    // gives back exactly value's bits.
    bool Hold(double value, int flag) {
        const uint8_t flagBit = flag ? kFlagBit : 0;
        for (TCompactSensor candidate :
             {Thousandths(NearestFloat(value / 1000.0)),
              TCompactSensor{std::bit_cast<uint32_t>(NearestFloat(value)), 0},
              Whole(WholeOf(value))}) {
            if (Same(candidate.GetValue(), value)) {
                *this = candidate;
                m_byBits |= flagBit;
                return true;
            }
        }
        return false;
    }

private:
    static bool Same(double a, double b) {
        return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
    }
    // value cut to an int32 where it lies in range (0 elsewhere, never held for it).
    static int32_t WholeOf(double value) {
        return value >= -2147483648.0 && value < 2147483648.0 ? static_cast<int32_t>(value) : 0;
    }
};
#pragma pack(pop)

static_assert(sizeof(TCompactSensor) == 5);
static_assert(std::is_trivially_copyable_v<TCompactSensor>);

}  // namespace tarvex
