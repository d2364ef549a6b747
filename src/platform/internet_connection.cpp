/*
 * Decides from local facts, the site's host as text or else the interface list, so true does not
 * mean that the server answers.
 */
#include "platform/internet_connection.h"

#include <arpa/inet.h>
#include <ifaddrs.h>

#include <net/if.h>

#include "platform/ftp/ftp_address.h"

namespace tarvex {

bool HasNetworkInterface() {
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return false;
    bool found = false;
    for (ifaddrs* i = list; i && !found; i = i->ifa_next)
        found = i->ifa_addr && (i->ifa_flags & IFF_UP) && !(i->ifa_flags & IFF_LOOPBACK) &&
                (i->ifa_addr->sa_family == AF_INET || i->ifa_addr->sa_family == AF_INET6);
    ::freeifaddrs(list);
    return found;
}

bool IsInternetConnected(const std::string& ftpSite) {
    FtpAddress address;
    if (ParseFtpAddress(ftpSite, address) == 0) {
        in_addr ip{};
        if (address.host == "localhost") return true;
        if (::inet_pton(AF_INET, address.host.c_str(), &ip) == 1 && (ntohl(ip.s_addr) >> 24) == 127)
            return true;
    }
    return HasNetworkInterface();
}

}  // namespace tarvex
