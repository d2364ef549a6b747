// Command ids of the plot windows' menus and context menu (menu 223) beyond the base view's, in
// the numbering the rest of the program uses.
#pragma once

#include "views/map/ui/view_command_ids.h"

namespace tarvex::cmd {

inline constexpr int kSetMinMaxField = Id(32860);
inline constexpr int kPlotAllSensors = Id(32887);
inline constexpr int kPlotSensorsSetup = Id(32888);
inline constexpr int kSetFrequencyRange = Id(32927);
inline constexpr int kSetGrids = Id(32904);
inline constexpr int kSmoothSpline = Id(32955);
inline constexpr int kScaleChannel = Id(32956);
inline constexpr int kEditOffset = Id(32947);
inline constexpr int kEditUndo = wxID_UNDO;
inline constexpr int kSetFlag = Id(32944);
inline constexpr int kRemoveAllFlags = Id(32945);
inline constexpr int kPrintPreview = wxID_PREVIEW;
inline constexpr int kNewWindow = Id(57648);
inline constexpr int kViewMapWindow = Id(32856);

}  // namespace tarvex::cmd
