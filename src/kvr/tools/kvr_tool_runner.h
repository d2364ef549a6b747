// Starting a KVR tool and waiting for its verdict. The tool runs on its own in the working
// folder, where it finds "<TOOL>.PAR"; when done it leaves "<TOOL>.ERR", whose first line
// says "Successful run" or carries its error messages. The program waits for that file
// within one time budget, polling with a short pause.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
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
    Cancelled,     // the user stopped waiting (the tool is left to finish on its own)
};

// Deletes the previous result file and starts the tool ("<TOOL>.EXE" from the program
// folder or PATH, or its lower-case name) with no arguments in the working folder; the
// program's own current folder stays as it is. False when it could not be started (told).
bool StartKvrTool(KvrTool tool, const std::string& workingFolder);

// The wait for a started tool's verdict, one look at a time, so that a window can look
// from a timer and stay alive in between. The budget counts from construction: the
// result file must appear and then open within it.
class KvrToolWait {
public:
    KvrToolWait(std::string resultPath, const KvrWaitClock& clock);
    // An outcome once the result is there or the budget is spent; empty while waiting.
    // Nothing is shown: TellKvrOutcome says what the user must hear.
    std::optional<KvrRunOutcome> Look();
    const std::string& resultPath() const { return m_resultPath; }

private:
    std::string m_resultPath;
    std::function<int64_t()> m_now;
    int64_t m_start;
    int m_budgetMs;
};

// The message of an outcome that has one (a time-out, an empty result).
void TellKvrOutcome(KvrRunOutcome outcome, const std::string& resultPath);

// Start and wait in one, blocking the caller (no window involved).
KvrRunOutcome LaunchKvrTool(KvrTool tool, const std::string& workingFolder, const KvrWaitClock& clock);

// The wait alone, blocking: looks with the clock's pause in between and tells the outcome.
KvrRunOutcome WaitForKvrTool(const std::string& resultPath, const KvrWaitClock& clock);

// Every line of a result file, first to last, without line ends (none when unreadable).
std::vector<std::string> ReadResultLines(const std::string& resultPath);

}  // namespace tarvex::kvr
