// The connection test before an update check.
#include "platform/internet_connection.h"

#include <gtest/gtest.h>

namespace tarvex {
namespace {

TEST(InternetConnection, SiteOnThisMachineIsAlwaysReachable) {
    EXPECT_TRUE(IsInternetConnected("ftp://127.0.0.1:2121/"));
    EXPECT_TRUE(IsInternetConnected("ftp://127.1.2.3/x"));
    EXPECT_TRUE(IsInternetConnected("ftp://localhost/"));
    // Elsewhere it depends on the machine's interfaces, and nothing is contacted to know.
    EXPECT_EQ(IsInternetConnected("ftp://updates.invalid/"), HasNetworkInterface());
    EXPECT_EQ(IsInternetConnected(""), HasNetworkInterface());
}

}  // namespace
}  // namespace tarvex
