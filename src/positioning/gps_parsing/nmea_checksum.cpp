#include "positioning/gps_parsing/nmea_checksum.h"

#include <cstdint>
#include <cstdio>

namespace tarvex {

int NmeaChecksum(std::string_view text, std::string& hex) {
    std::uint8_t sum = 0;
    for (std::size_t i = 1; i < text.size(); ++i) sum ^= static_cast<std::uint8_t>(text[i]);
    hex.clear();
    if (sum <= 127) {
        char digits[3];
        std::snprintf(digits, sizeof digits, "%2.2X", unsigned(sum));
        hex = digits;
    }
    return static_cast<std::int8_t>(sum);
}

}  // namespace tarvex
