// The message every geometry edit shows when it would carry a coordinate beyond the range
// the map can hold; the edit is then not made.
#pragma once

namespace tarvex {

inline constexpr const char* kEditRangeMessage =
    "Maximum X and Y coordinates are 10,737,418\nMinimum X and Y coordinates are -10,737,418\n"
    "Performing this operation will exceed that range.\nOperation aborted.";

void ShowEditRangeExceeded();

}  // namespace tarvex
