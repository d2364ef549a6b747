// The white-space-separated tokens of a column file's line.
#pragma once

#include <string_view>
#include <vector>

namespace tarvex::kvr {

std::vector<std::string_view> ColumnTokens(std::string_view line);

}  // namespace tarvex::kvr
