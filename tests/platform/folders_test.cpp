#include "platform/folders.h"

#include <gtest/gtest.h>
#include <stdlib.h>

namespace tarvex {
namespace {

TEST(Folders, IniPathFollowsEnvironment) {
    ::setenv("TARVEX_INI", "/x/y.ini", 1);
    EXPECT_EQ(IniPath(), "/x/y.ini");
    ::unsetenv("TARVEX_INI");
    ::setenv("XDG_CONFIG_HOME", "/cfg", 1);
    EXPECT_EQ(IniPath(), "/cfg/tarvex/tarvex.ini");
    ::unsetenv("XDG_CONFIG_HOME");
    ::setenv("HOME", "/home/u", 1);
    EXPECT_EQ(ConfigFolder(), "/home/u/.config/tarvex");
}

}  // namespace
}  // namespace tarvex
