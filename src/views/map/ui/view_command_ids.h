// Command ids of the plot views beyond the main window's Scale menu.
#pragma once

#include "app/ui/command_ids.h"

namespace tarvex::cmd {

inline constexpr int kGridLines = Id(32914);
inline constexpr int kRangeDespike = Id(32954);
inline constexpr int kSlopeTool = 119;

}  // namespace tarvex::cmd
