// Five-byte channel values written in bulk are the very bytes written one at a time.
#include "model/records/compact_sensor.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

namespace tarvex {
namespace {

// Every count up to two blocks of four and a part, each value of its own kind (signs, zeros,
// a subnormal, the extremes, infinities and NaNs with their payloads), and nothing written
// past the count.
TEST(CompactSensor, ThousandthsInBulkAreTheBytesOfEachOnItsOwn) {
    const std::vector<float> kinds = {51234.5f,
                                      -0.0f,
                                      0.0f,
                                      -17.25f,
                                      std::numeric_limits<float>::denorm_min(),
                                      std::numeric_limits<float>::max(),
                                      -std::numeric_limits<float>::infinity(),
                                      std::bit_cast<float>(uint32_t{0x7FC12345}),
                                      std::bit_cast<float>(uint32_t{0xFF800001}),
                                      1.0e-3f,
                                      -99999.0f};
    for (int count = 0; count <= static_cast<int>(kinds.size()); ++count) {
        SCOPED_TRACE(count);
        std::vector<TCompactSensor> want(kinds.size() + 1, TCompactSensor::Whole(-7));
        std::vector<TCompactSensor> got = want;
        for (int k = 0; k < count; ++k) want[k] = TCompactSensor::Thousandths(kinds[k]);
        TCompactSensor::PutThousandths(kinds.data(), count, got.data());
        EXPECT_EQ(0, std::memcmp(want.data(), got.data(), want.size() * sizeof want[0]));
    }
}

}  // namespace
}  // namespace tarvex
