/*
 * Runs a program with its output captured through a pipe. Start spawns it and keeps the
 * non-blocking read end, WaitStep alternates between draining that pipe and checking for the
 * child's end, and Terminate does the same under a deadline before it kills. A positive m_pid
 * means a child not yet reaped; Reap clears it and records the exit code.
 */
#include "platform/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "platform/spawn_arguments.h"

extern char** environ;

namespace tarvex {
namespace {

// An entry without "=" counts as a name in full, because substr accepts npos as the length.
std::string NameOf(const std::string& entry) { return entry.substr(0, entry.find('=')); }

// This process's environment with the extra entries put in place of same-named ones.
std::vector<std::string> MergedEnvironment(const std::vector<std::string>& extra) {
    std::vector<std::string> merged;
    for (char** e = environ; e && *e; ++e) {
        const std::string entry(*e);
        bool replaced = false;
        for (const std::string& x : extra) replaced = replaced || NameOf(x) == NameOf(entry);
        if (!replaced) merged.push_back(entry);
    }
    merged.insert(merged.end(), extra.begin(), extra.end());
    return merged;
}

}  // namespace

ChildProcess::~ChildProcess() {
    if (running()) Terminate();
    ClosePipe();
}

bool ChildProcess::Start(const std::filesystem::path& program,
                         const std::vector<std::string>& arguments,
                         const std::vector<std::string>& extraEnvironment) {
    if (running() || program.empty()) return false;
    m_output.clear();
    m_exitCode = -1;
    int fds[2];
    // Close-on-exec keeps both ends out of other programs; the copies dup2 makes for the child's
    // output lose the flag and stay open there.
    if (::pipe2(fds, O_CLOEXEC) != 0) return false;

    const SpawnArguments argv(program, arguments);
    std::vector<std::string> env = MergedEnvironment(extraEnvironment);
    std::vector<char*> envp = CStringPointers(env);

    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    ::posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    ::posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    pid_t pid = -1;
    // The result is an error number, zero for success. The parent's write end is closed either
    // way: while it stayed open, reading could never reach end of file.
    const int spawned =
        ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    ::posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (spawned != 0) {
        ::close(fds[0]);
        return false;
    }
    m_pid = pid;
    m_pipe = fds[0];
    ::fcntl(m_pipe, F_SETFL, ::fcntl(m_pipe, F_GETFL) | O_NONBLOCK);
    return true;
}

void ChildProcess::DrainPipe() {
    char buffer[4096];
    // ClosePipe sets m_pipe to -1, which ends the loop at end of file; an interrupted read is
    // simply tried again.
    while (m_pipe >= 0) {
        const ssize_t n = ::read(m_pipe, buffer, sizeof buffer);
        if (n > 0) {
            m_output.append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0) {
            ClosePipe();  // every writer has gone
        } else if (errno != EINTR) {
            break;  // EAGAIN: nothing more for now
        }
    }
}

bool ChildProcess::Reap(bool block) {
    if (m_pid <= 0) return true;
    int status = 0;
    pid_t got;
    do {
        got = ::waitpid(m_pid, &status, block ? 0 : WNOHANG);
    } while (got < 0 && errno == EINTR);
    // Zero comes only from the non-blocking form and means the child is still running. An error
    // counts as ended, with exit code -1.
    if (got == 0) return false;
    m_exitCode = got == m_pid && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // Once reaped, the number may go to another process, so it must not be signalled again.
    m_pid = -1;
    return true;
}

void ChildProcess::ClosePipe() {
    if (m_pipe >= 0) ::close(m_pipe);
    m_pipe = -1;
}

bool ChildProcess::WaitStep(int milliseconds) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        // Never negative, because poll would take that as waiting without limit.
        const int wait = static_cast<int>(std::max<long long>(0, left.count()));
        if (m_pipe >= 0) {
            pollfd p{m_pipe, POLLIN, 0};
            ::poll(&p, 1, wait);
            DrainPipe();
        } else if (m_pid > 0) {
            // The child closed its output but still runs; with nothing to poll, its end is checked
            // at least every 10 ms or so.
            std::this_thread::sleep_for(std::chrono::milliseconds(std::min(wait, 10)));
        }
        if (Reap(false)) {
            // A grandchild may still hold the pipe; what is there now is the child's last word.
            DrainPipe();
            ClosePipe();
            return true;
        }
        // Tested after the work, so a step of 0 milliseconds still reads and checks once.
        if (Clock::now() >= deadline) return false;
    }
}

void ChildProcess::Terminate() {
    if (m_pid <= 0) return;
    ::kill(m_pid, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + kTermGrace;
    while (std::chrono::steady_clock::now() < deadline) {
        // Draining goes on during the grace, or a child writing its last output could block on a
        // full pipe and never exit.
        DrainPipe();
        if (Reap(false)) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Still positive only when the grace ran out without the child being reaped.
    if (m_pid > 0) {
        ::kill(m_pid, SIGKILL);
        Reap(true);
    }
    DrainPipe();
    ClosePipe();
}

}  // namespace tarvex
