// An NMEA sentence as a receiver sends it: "$", the body and "*" with its checksum.
#pragma once

#include <cstdio>
#include <string>

namespace tarvex::test {

inline std::string Nmea(const std::string& body) {
    unsigned sum = 0;
    for (char c : body) sum ^= static_cast<unsigned char>(c);
    char tail[8];
    std::snprintf(tail, sizeof tail, "*%02X", sum);
    return "$" + body + tail;
}

}  // namespace tarvex::test
