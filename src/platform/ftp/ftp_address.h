// An "ftp://host[:port][/path]" address taken apart.
#pragma once

#include <cstdint>
#include <string>

namespace tarvex {

struct FtpAddress {
    std::string host;
    std::uint16_t port = 21;
    std::string path = "/";
};

// kOk, or kBadAddress when the text does not start with "ftp://", is shorter than 9
// characters, has no host, or names a port that is not a number of 1-65535. The host ends
// at the first ":" or "/", whichever comes first; the path is everything from the first
// "/" after the host on, "/" when there is none.
int ParseFtpAddress(const std::string& text, FtpAddress& address);

}  // namespace tarvex
