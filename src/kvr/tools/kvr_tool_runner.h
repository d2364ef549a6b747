// Starting a KVR tool and waiting for its verdict. The tool runs on its own in the working
// folder, where it finds "<TOOL>.PAR"; when done it leaves "<TOOL>.ERR", whose first line
// says "Successful run" or carries its error messages. The program waits for that file
// within one time budget, polling with a short pause. The tools write the file in place,
// so it can be seen before its first line is written: the verdict waits until that line
// has its line end or the tool has ended.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "kvr/tools/kvr_tool_table.h"
#include "platform/process.h"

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
    TimedOut,      // no readable, whole result within the budget (told)
    NoMessage,     // the tool ended leaving the result file empty (told)
    Succeeded,     // the first line begins with "Successful run"
    Reported,      // anything else: the tool's own messages, for the error dialog
    Cancelled,     // the user stopped waiting (the tool is ended)
};

// Deletes the previous result file and starts the tool ("<TOOL>.EXE" from the program
// folder or PATH, or its lower-case name) with no arguments in the working folder; the
// program's own current folder stays as it is. Not started() when it could not be
// started (told).
DetachedProgram StartKvrTool(KvrTool tool, const std::string& workingFolder);

// Whether the awaited tool has ended; an empty one stands for a tool whose end cannot be
// known, so only a first line with its line end is taken from it.
using KvrToolEnded = std::function<bool()>;
KvrToolEnded EndOf(const DetachedProgram& tool);

// The wait for a started tool's verdict, one look at a time, so that a window can look
// from a timer and stay alive in between. The budget counts from construction: the
// result file must appear, open and hold its whole first line within it.
class KvrToolWait {
public:
    KvrToolWait(std::string resultPath, const KvrWaitClock& clock, KvrToolEnded toolEnded = {});
    // An outcome once the result is there or the budget is spent; empty while waiting.
    // Nothing is shown: TellKvrOutcome says what the user must hear.
    std::optional<KvrRunOutcome> Look();
    const std::string& resultPath() const { return m_resultPath; }

private:
    std::string m_resultPath;
    std::function<int64_t()> m_now;
    int64_t m_start;
    int m_budgetMs;
    KvrToolEnded m_toolEnded;
};

// The message of an outcome that has one (a time-out, an empty result).
void TellKvrOutcome(KvrRunOutcome outcome, const std::string& resultPath);

// Start and wait in one, blocking the caller (no window involved); a tool that runs out of
// time is ended.
KvrRunOutcome LaunchKvrTool(KvrTool tool, const std::string& workingFolder,
                            const KvrWaitClock& clock);

// The wait alone, blocking: looks with the clock's pause in between and tells the outcome.
KvrRunOutcome WaitForKvrTool(const std::string& resultPath, const KvrWaitClock& clock,
                             KvrToolEnded toolEnded = {});

// Every line of a result file, first to last, without line ends (none when unreadable).
std::vector<std::string> ReadResultLines(const std::string& resultPath);

}  // namespace tarvex::kvr
