// Starting and ending the programs the start-up benchmark times.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace tarvex::bench {

// A program started with these arguments and this whole environment ("NAME=value"), its
// standard input, output and error on /dev/null unless keepFd names a descriptor to keep (as
// the same number). The child dies with this process, so a benchmark stopped halfway leaves no
// display server or program behind. Returns the child's id, or -1 when it could not start.
pid_t StartChild(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                 int keepFd = -1);

// Ends a child: SIGTERM, then SIGKILL if it is still there after graceSeconds; reaps it.
void EndChild(pid_t pid, double graceSeconds = 10);

// True while the child runs; false once it has ended (and then it is reaped).
bool ChildRunning(pid_t pid);

// This process's environment with the named variables replaced (or added), those listed in
// drop left out.
std::vector<std::string> EnvironmentWith(const std::vector<std::string>& set,
                                         const std::vector<std::string>& drop);

}  // namespace tarvex::bench
