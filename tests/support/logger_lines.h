// Lines of serial logger files for tests: a prefixed-data sample and Excess-3 coding.
#pragma once

#include <string>

namespace tarvex::test {

// Two "$MAG" samples around a GPS sentence, the logger's date and time on each line.
inline constexpr char kPrefixedSample[] =
    "$MAG 51234.5 12.3 12/25/05 10:22:31.50\n"
    "$GPGGA,102232.00,4339.1,N,07922.8,W,1,08,1.0,100.0,M,,,,*47 12/25/05 10:22:32.00\n"
    "$MAG 51235.5 12.4 12/25/05 10:22:32.50\n";

// Decimal digits as Excess-3 bytes: the pair d1 d2 becomes ((d1 + 3) << 4) | (d2 + 3).
inline std::string Excess3Bytes(const std::string& digits) {
    std::string bytes;
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2)
        bytes += static_cast<char>(((digits[i] - '0' + 3) << 4) | (digits[i + 1] - '0' + 3));
    return bytes;
}

}  // namespace tarvex::test
