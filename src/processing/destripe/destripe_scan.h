// The destripe wizard's look at the input file before the run: the header line and its
// column names, then a scan of all points that counts the lines and proposes the grid, the
// cell size and the destriping direction. Messages go through the message seam.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "processing/destripe/destripe_setup.h"

namespace tarvex {

class IProgress;

// A first line is a header when it starts with '#', '<' or '>' or its first token is not a
// number. A number with a sign or a leading point is data.
bool IsDestripeHeaderLine(std::string_view firstLine);
// "1:   X", "2:   Y", ... from the first line (without a leading '#', '<' or '>').
std::vector<std::string> DestripeColumnEntries(std::string_view firstLine);
// The first entry whose name holds "line", "LINE" or "Line"; -1 when none does.
int FindLineColumnEntry(const std::vector<std::string>& entries);

// Reads the first line of the input file into setup.hasHeader and setup.columnEntries.
// False (with the message shown) when the file cannot be opened.
bool ReadDestripeHeader(DestripeSetup& setup);

// Scans the input file with setup's columns and line rule, showing "Scanning data file..."
// in `progress`. On success sets setup.linesFound and returns true. `proposal` is filled as
// soon as the scan has completed, even when the line count is then refused.
bool ScanDestripeFile(DestripeSetup& setup, IProgress& progress, DestripeProposal& proposal);

}  // namespace tarvex
