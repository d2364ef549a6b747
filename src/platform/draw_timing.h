// Times commands to the picture they end in, for bench/in_program_open.sh. With
// TARVEX_TIME_TO_MAP set the program times each file given with --open from the start of
// its open to the end of the map's first paint, then as many Fit In Window commands as the
// variable's number says; with TARVEX_TIME_REOPEN set as well, it then closes the file's
// window (File > Close) and times opening it again from the recent-file list (File > 1), as
// a user does in the running program. It prints each time and quits. Unset, nothing here
// does anything.
#pragma once

#include <functional>
#include <string>

namespace tarvex {

// The number in TARVEX_TIME_TO_MAP (0 for text that is not one); -1 when it is not set.
int TimedFitsAsked();
// Whether TARVEX_TIME_REOPEN is set (to anything).
bool TimedReopenAsked();

// A timed command starts now; `what` names it in the report.
void StartDrawTiming(const std::string& what);

// The map has just finished painting a picture. When a timed command is running, it ends:
// `reached` is called with its name and the milliseconds since it started.
void MapPictureDrawn();

// Who hears of a timed command reaching its picture (the program installs one while
// timing; empty otherwise).
std::function<void(const std::string& what, double ms)>& DrawTimingListener();

}  // namespace tarvex
