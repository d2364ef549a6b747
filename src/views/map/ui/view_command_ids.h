// Command ids of the plot views beyond the main window's Scale menu.
#pragma once

#include "app/ui/command_ids.h"

namespace tarvex::cmd {

inline constexpr int kGridLines = Id(32914);
inline constexpr int kRangeDespike = Id(32954);
inline constexpr int kSlopeTool = 119;

// Grid > Plot Stack Profile On Top Of Map
inline constexpr int kProfilesSetup = Id(32888);
inline constexpr int kProfilesAll = Id(32887);
inline constexpr int kProfilesNone = Id(32931);
inline constexpr int kProfilesZoomIn = Id(32933);
inline constexpr int kProfilesZoomOut = Id(32934);

}  // namespace tarvex::cmd
