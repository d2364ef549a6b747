// The real third-party files some tests read (NMEA logs, observatory files, reference
// pairs). They are never copied into the project: the tests find them in one folder, the
// one $TARVEX_REAL_FIXTURES names, else the one found when the build was configured, and
// skip when they are absent.
#pragma once

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

namespace tarvex::test {

// The folder of the real files (it may not exist).
std::filesystem::path RealFixturesFolder();

// The skip text for a real file or folder that is not there, naming where it was looked for.
std::string RealFixtureMissing(const std::filesystem::path& path);

}  // namespace tarvex::test

// Declares `var` as the path of the real file or folder `relative` (under the real-fixtures
// folder) and skips the test, naming the folder, when it is not there.
#define TARVEX_REAL_FIXTURE_OR_SKIP(var, relative)                                       \
    const std::filesystem::path var = ::tarvex::test::RealFixturesFolder() / (relative); \
    if (!std::filesystem::exists(var)) GTEST_SKIP() << ::tarvex::test::RealFixtureMissing(var)
