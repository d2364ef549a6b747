// A gamma spectrometer's record as a Quenda NT logger stores it: "UU", a 64-byte header
// with eight counters in its second half, one block of 128 channel counts closed by a zero
// 16-bit running sum, then the logger's time stamp.
#pragma once

#include <cstddef>
#include <string>

namespace tarvex::test {

// Counter 1 holds 1234 and channel 1 holds 7. With goodSum false the running sum is off.
inline std::string QuendaSpectrum(bool goodSum, const std::string& time = "12:34:56.25") {
    std::string r(64 + 256, '\0');
    r[0] = r[1] = 'U';
    auto put16 = [&r](std::size_t at, unsigned v) {
        r[at] = static_cast<char>(v & 0xFF);
        r[at + 1] = static_cast<char>(v >> 8);
    };
    put16(32, 1234);
    put16(64, 7);
    unsigned sum = 0;
    for (std::size_t at = 0; at + 2 < r.size(); at += 2)
        sum += static_cast<unsigned char>(r[at]) | (static_cast<unsigned char>(r[at + 1]) << 8);
    put16(r.size() - 2, (0x10000 - (sum & 0xFFFF)) & 0xFFFF);
    if (!goodSum) r[70] = 1;
    return r + " 03/15/05 " + time;
}

}  // namespace tarvex::test
