/*
 * Lays each record out as 41 fixed bytes and joins them without separators. The readings are
 * big-endian, the milliseconds little-endian.
 */
#include "support/em61_log_builder.h"

#include <algorithm>

namespace tarvex::test {

std::vector<std::uint8_t> Em61Record::Bytes() const {
    std::vector<std::uint8_t> b(41, 0);
    b[0] = static_cast<std::uint8_t>(mode);
    // Two bits per channel, the first on top: codes 1, 2, 3, 0 give 0x6C. A code above 3 would
    // spill into its neighbour.
    b[1] = static_cast<std::uint8_t>(gainCodes[0] << 6 | gainCodes[1] << 4 | gainCodes[2] << 2 |
                                     gainCodes[3]);
    auto be16 = [&b](int at, int v) {
        b[at] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
        b[at + 1] = static_cast<std::uint8_t>(v & 0xFF);
    };
    for (int k = 0; k < 4; ++k) be16(2 + 2 * k, raws[k]);
    be16(10, t);
    b[12] = static_cast<std::uint8_t>(s);
    b[13] = marker13;
    b[14] = marker14;
    const auto ms = static_cast<std::uint32_t>(milliseconds);
    for (int i = 0; i < 4; ++i) b[15 + i] = static_cast<std::uint8_t>(ms >> (8 * i));
    // Longer texts are cut at the field's width, so a date cannot run into the time at 28.
    std::copy_n(date.begin(), std::min<std::size_t>(date.size(), 9), b.begin() + 19);
    std::copy_n(time.begin(), std::min<std::size_t>(time.size(), 13), b.begin() + 28);
    return b;
}

std::string Em61Log(const std::vector<Em61Record>& records) {
    std::string bytes;
    for (const Em61Record& r : records) {
        const std::vector<std::uint8_t> b = r.Bytes();
        bytes.append(b.begin(), b.end());
    }
    return bytes;
}

}  // namespace tarvex::test
