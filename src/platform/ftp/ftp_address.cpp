/*
 * Splits an FTP address into host, port and path by searching for the separators, keeping the
 * defaults of FtpAddress for parts that are absent.
 */
#include "platform/ftp/ftp_address.h"

#include "platform/ftp/ftp_result.h"

namespace tarvex {

int ParseFtpAddress(const std::string& text, FtpAddress& address) {
    constexpr std::string_view kScheme = "ftp://";
    if (text.size() < 9 || text.compare(0, kScheme.size(), kScheme) != 0) return ftp::kBadAddress;
    const std::string rest = text.substr(kScheme.size());
    const size_t hostEnd = rest.find_first_of(":/");
    FtpAddress parsed;
    parsed.host = rest.substr(0, hostEnd);
    if (parsed.host.empty()) return ftp::kBadAddress;
    // For "host:2121/a" hostEnd is 4 and slash is 9, so the port text is the 4 characters between
    // them.
    const size_t slash = rest.find('/', hostEnd == std::string::npos ? rest.size() : hostEnd);
    if (hostEnd != std::string::npos && rest[hostEnd] == ':') {
        const std::string port = rest.substr(
            hostEnd + 1, slash == std::string::npos ? std::string::npos : slash - hostEnd - 1);
        if (port.empty() || port.size() > 5 ||
            port.find_first_not_of("0123456789") != std::string::npos)
            return ftp::kBadAddress;
        // At most five digits reach stol, so it cannot throw.
        const long value = std::stol(port);
        if (value < 1 || value > 65535) return ftp::kBadAddress;
        parsed.port = static_cast<std::uint16_t>(value);
    }
    if (slash != std::string::npos) parsed.path = rest.substr(slash);
    // Assigned only after every check, so a refused text leaves the caller's address untouched.
    address = parsed;
    return ftp::kOk;
}

}  // namespace tarvex
