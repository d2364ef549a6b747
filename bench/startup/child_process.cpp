/*
 * Launches programs by fork and exec and ends them by polling. EnvironmentWith builds a variable
 * list that StartChild can hand to the new program in place of the inherited one. EndChild signals
 * the child and then relies on ChildRunning, whose non-blocking wait both answers and collects the
 * exit status.
 */
#include "child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

extern char** environ;

namespace tarvex::bench {

pid_t StartChild(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                 int keepFd) {
    // Everything the child needs is made before the fork: after it, only calls that are safe
    // in a forked child of a threaded process.
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::vector<char*> vars;
    for (const std::string& v : env) vars.push_back(const_cast<char*>(v.c_str()));
    vars.push_back(nullptr);
    const pid_t parent = ::getpid();

    const pid_t pid = ::fork();
    // The parent leaves here with the child's id, or with -1 when the fork failed; only the child,
    // which gets 0, goes on.
    if (pid != 0) return pid;
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // A parent that died before the prctl call triggers no death signal, so a changed parent id
    // ends the child here.
    if (::getppid() != parent) ::_exit(127);
    const int null = ::open("/dev/null", O_RDWR);
    for (int fd = 0; fd <= 2; ++fd)
        if (fd != keepFd) ::dup2(null, fd);
    if (keepFd >= 0) ::fcntl(keepFd, F_SETFD, 0);
    ::execvpe(args[0], args.data(), vars.data());
    ::_exit(127);
}

bool ChildRunning(pid_t pid) {
    int status = 0;
    // waitpid gives 0 while the child runs, its id once it has ended, and -1 on an error, which
    // also reads as not running.
    return ::waitpid(pid, &status, WNOHANG) == 0;
}

void EndChild(pid_t pid, double graceSeconds) {
    if (pid <= 0) return;
    ::kill(pid, SIGTERM);
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(graceSeconds);
    while (ChildRunning(pid)) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

std::vector<std::string> EnvironmentWith(const std::vector<std::string>& set,
                                         const std::vector<std::string>& drop) {
    const auto nameOf = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
    const auto listed = [&](const std::string& name) {
        for (const std::string& d : drop)
            if (d == name) return true;
        for (const std::string& s : set)
            if (nameOf(s) == name) return true;
        return false;
    };
    std::vector<std::string> env;
    // Skipping inherited entries that set also names keeps a variable from appearing twice once
    // set is appended.
    for (char** e = environ; *e; ++e)
        if (!listed(nameOf(*e))) env.emplace_back(*e);
    env.insert(env.end(), set.begin(), set.end());
    return env;
}

}  // namespace tarvex::bench
