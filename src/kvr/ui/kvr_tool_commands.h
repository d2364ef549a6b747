// The main window's "Legacy tools": one run of an external KVR tool over the active
// document's database, from choosing the parameter file to the tool's verdict, the reload
// of what it wrote and its listing.
#pragma once

#include <functional>
#include <string>

#include "kvr/tools/kvr_tool_params.h"
#include "kvr/tools/kvr_tool_table.h"

class wxDocManager;
class wxFrame;

namespace tarvex {

// Binds the six tool commands on the main window, which keeps `run` for them.
void InstallKvrToolCommands(wxFrame& frame, wxDocManager& manager, kvr::KvrRunState& run);

// One run of the tool for the active document; `run` holds the choices of the last run.
void RunKvrToolCommand(wxFrame& frame, wxDocManager& manager, kvr::KvrRunState& run,
                       kvr::KvrTool tool);

// Before a tool touches a database: no selection is left on any map, and every modified
// KVR document is offered for saving. 0 when the user (or a failed save) stopped it.
int PrepareKvrToolRun(wxDocManager& manager);

// Reads what the tool wrote back into every document open on the database (all lines, or
// the line numbered `line`), or opens the database when none is, then opens a profile of
// the processed lines. 1 when done.
int ReloadKvrDatabase(wxDocManager& manager, const std::string& kvrPath, int allLines, int line);

// Shows the listing in the desktop's viewer for it. 1 when the viewer started.
int ViewListing(const std::string& listingPath);
// Tests record what would be shown instead.
using KvrListingViewer = std::function<bool(const std::string& listingPath)>;
KvrListingViewer& KvrListingViewerHook();

}  // namespace tarvex
