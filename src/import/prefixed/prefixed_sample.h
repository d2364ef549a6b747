// What the "Generic Serial Prefixed Data" dialog shows of a file before it is read: the first
// lines as a sample, and how many numbers a line of the instrument holds.
#pragma once

#include <optional>
#include <string>

namespace tarvex {

// Up to 20 lines, each ending "\r\n"; nothing when the file cannot be opened. A last line
// without a line end is not shown.
std::optional<std::string> ReadPrefixedSample(const std::string& path);

// The count of numbers (at most 100) before the date of the first line that is longer than
// the prefix and matches the policy; 0 when there is none.
int CountPrefixedChannels(const std::string& path, const std::string& prefix, int policy);

}  // namespace tarvex
