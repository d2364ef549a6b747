// A child program whose output the caller reads while it runs: standard output and standard
// error share one pipe, standard input is /dev/null. The caller waits in short steps, reading
// the pipe each time, so a child that writes more than the pipe holds never blocks on it.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace tarvex {

class ChildProcess {
public:
    ChildProcess() = default;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    // A child still running is terminated; the pipe is closed.
    ~ChildProcess();

    // Starts the program (argv[0] is its path) with the arguments, the environment of this
    // process plus `extraEnvironment` ("NAME=value" entries, replacing same-named ones).
    // False when it could not be started.
    bool Start(const std::filesystem::path& program, const std::vector<std::string>& arguments,
               const std::vector<std::string>& extraEnvironment = {});

    // Waits up to `milliseconds` for output or the end of the child, appending what the pipe
    // holds to the output. True once the child has ended (its last output read).
    bool WaitStep(int milliseconds);

    // SIGTERM, a short grace, then SIGKILL; the child is reaped and the pipe drained.
    void Terminate();

    bool running() const { return m_pid > 0; }
    // Everything the child wrote so far, in order.
    const std::string& output() const { return m_output; }
    // Its exit code; -1 when a signal ended it or it has not ended.
    int exitCode() const { return m_exitCode; }

private:
    void DrainPipe();
    bool Reap(bool block);
    void ClosePipe();

    pid_t m_pid = -1;
    int m_pipe = -1;
    int m_exitCode = -1;
    std::string m_output;
};

}  // namespace tarvex
