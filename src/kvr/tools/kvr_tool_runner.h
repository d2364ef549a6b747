// Starting a KVR tool and waiting for its verdict. The tool runs on its own in the working
// folder, where it finds "<TOOL>.PAR"; when done it leaves "<TOOL>.ERR", whose first line
// says "Successful run" or carries its error messages. The program waits for that file
// within one time budget, polling with a short pause.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "kvr/tools/kvr_tool_table.h"

namespace tarvex::kvr {

// How long and by what clock the wait runs; tests shorten the budget and may drive the
// clock themselves.
struct KvrWaitClock {
    int budgetMs = 60000;
    std::function<int64_t()> nowMs;  // a steady clock in milliseconds (default when empty)
    std::function<void()> pause;     // between two looks (a short sleep when empty)
};
KvrWaitClock& KvrToolWaitClock();

enum class KvrRunOutcome {
    LaunchFailed,  // the program could not be started (told)
    TimedOut,      // no readable result within the budget (told)
    NoMessage,     // the result file is empty (told)
    Succeeded,     // the first line begins with "Successful run"
    Reported,      // anything else: the tool's own messages, for the error dialog
};

// Makes the working folder current, deletes the previous result file, starts the tool
// ("<TOOL>.EXE" from the program folder or PATH, or its lower-case name) with no
// arguments, and waits for the new result.
KvrRunOutcome LaunchKvrTool(KvrTool tool, const std::string& workingFolder, const KvrWaitClock& clock);

// The wait alone: the result file must appear and then open within the budget, counted
// from the call.
KvrRunOutcome WaitForKvrTool(const std::string& resultPath, const KvrWaitClock& clock);

// Every line of a result file, first to last, without line ends (none when unreadable).
std::vector<std::string> ReadResultLines(const std::string& resultPath);

}  // namespace tarvex::kvr
