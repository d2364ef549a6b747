// The tool tips of the GPS download page's three time-zone controls.
#pragma once

namespace tarvex {

// Null for any index but 0-2.
const char* GetTimeZoneTooltip(int index);

}  // namespace tarvex
