// Whether a failed view-window creation still has to be reported to the user. The document
// sets it before it creates a window; a view that has already said why it failed clears it,
// so the user hears about one failure once.
#pragma once

namespace tarvex {

void SetReportNewWindowFailure(int report);
int GetReportNewWindowFailure();

}  // namespace tarvex
