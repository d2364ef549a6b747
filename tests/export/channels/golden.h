// Byte-for-byte comparison with the expected files in golden/. With TARVEX_REGENERATE_GOLDEN
// set, the files are written anew instead (review the diff like code).
#pragma once

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "support/build_paths.h"

namespace tarvex::test {

inline std::string GoldenPath(const std::string& name) {
    return tarvex::test::TestSourceFolder().string() + "/export/channels/golden/" + name;
}

inline void ExpectGolden(const std::string& name, const std::string& actual) {
    const std::string path = GoldenPath(name);
    if (std::getenv("TARVEX_REGENERATE_GOLDEN")) {
        std::ofstream(path, std::ios::binary) << actual;
        return;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << "missing golden file " << path;
    std::stringstream expected;
    expected << in.rdbuf();
    EXPECT_EQ(expected.str(), actual) << "differs from " << path;
}

}  // namespace tarvex::test
