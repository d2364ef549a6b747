// File > Open's lines as the tests name them: by the line's key, the way the registry knows
// them, so a test keeps choosing the same line when a new format adds a line before it.
#pragma once

#include <string_view>

#include "model/open/format_registry.h"

namespace tarvex::test {

// The key of File > Open's last line, every file.
inline constexpr std::string_view kAllFilesLine = "all-files";
// The line of T-430 dumps chosen with the GPS correction .csv of their day.
inline constexpr std::string_view kGpsCorrectionLine = "t430-binary-gps-correction";

// The 1-based place File > Open shows the line of `key` at, from `formats`. Throws
// std::invalid_argument naming the key when no registered format has that line (gtest reports
// it as the test's failure; this helper stays free of gtest, as the fixtures are).
int FileOpenLine(std::string_view key, const FormatRegistry& formats = Formats());

}  // namespace tarvex::test
