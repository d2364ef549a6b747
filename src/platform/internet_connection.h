// Whether the machine can reach a network at all, asked before any update check.
#pragma once

#include <functional>
#include <string>

namespace tarvex {

// True when an interface is up, is not the loopback one and has an address.
bool HasNetworkInterface();

// The connection test of the update check: an FTP site on this machine (127.x.x.x,
// "localhost") is always reachable; otherwise HasNetworkInterface().
bool IsInternetConnected(const std::string& ftpSite);

}  // namespace tarvex
