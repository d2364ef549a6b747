// Waiting for an outside program (a transfer tool, an old-data converter) without holding up
// the program's windows: the program runs on its own, and the caller's progress is told what
// it last said and asked for Cancel between short waits (the desktop's progress window handles
// pending events then). Cancel ends the program, SIGTERM first and SIGKILL when it does not
// go, so nothing it writes races with what the caller does next. There is no time limit:
// Cancel is the user's way out.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/progress.h"

namespace tarvex {

struct WaitedProgram {
    bool started = false;    // false: the program could not be started at all
    bool cancelled = false;  // the user ended it
    int exitCode = -1;       // its exit status; -1 when a signal ended it or it was cancelled
    std::string output;      // what it wrote on its standard output and error, in order
};

// Runs the program with the arguments (argv[0] is its path; standard input is /dev/null)
// until it ends or the user confirms Cancel in `progress`.
WaitedProgram RunProgramWaiting(const std::filesystem::path& program,
                                const std::vector<std::string>& arguments, IProgress& progress);

// The last line a program wrote (a tool's console shows its state there), without the
// blanks around it; "" when it wrote nothing.
std::string LastOutputLine(const std::string& output);

// The window the user waits in. The desktop program installs a maker of its progress
// window; without one (the console program, tests) the wait shows nothing and lasts until
// the program ends.
using ProgramWaitWindowMaker = std::function<std::unique_ptr<IProgress>()>;
// An empty maker goes back to the silent wait.
void SetProgramWaitWindowMaker(ProgramWaitWindowMaker maker);

// RunProgramWaiting in a new wait window titled `title`.
WaitedProgram RunProgramInWaitWindow(const std::string& title, const std::filesystem::path& program,
                                     const std::vector<std::string>& arguments);

}  // namespace tarvex
