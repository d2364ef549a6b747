// Mouse cursors of the plot tools, drawn in code: a magnifier with plus or minus (and an
// arrow for the one-axis zooms), a band for the window zoom, brackets for the range tool
// and a slanted ruler for the slope tool.
#pragma once

#include <wx/cursor.h>

#include "views/map/view_tool.h"

namespace tarvex {

// The cursor of a tool; the standard arrow for ViewTool::None.
wxCursor ToolCursor(ViewTool tool);

}  // namespace tarvex
