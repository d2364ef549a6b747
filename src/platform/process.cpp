#include "platform/process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <mutex>
#include <thread>

#include "platform/ascii_case.h"
#include "platform/folders.h"
#include "platform/spawn_arguments.h"

extern char** environ;

namespace tarvex {

// A started program leads a process group of its own (its id is the program's), so that ending
// it ends whatever it started too: a tool's own helpers must not write on after a cancel.
struct DetachedProgram::Child {
    pid_t pid = -1;
    std::mutex lock;  // held while the reaper reaps and while the program is signalled
    std::atomic<bool> ended{false};
    bool ending = false;  // Terminate was called (under the lock)
};

namespace {

std::filesystem::path FindOwnOrOnPath(std::string_view name) {
    const std::filesystem::path own = ProgramFolder() / name;
    std::error_code ec;
    if (std::filesystem::is_regular_file(own, ec) && ::access(own.c_str(), X_OK) == 0) return own;
    return FindOnPath(name);
}

bool EndsWithExe(std::string_view name) {
    return name.size() >= 4 && AsciiLower(name.substr(name.size() - 4)) == ".exe";
}

// The program's end is first noticed without reaping it (WNOWAIT), so its process id, which is
// also its group's, cannot be given to another process while Terminate may still signal it
// under the lock. A program that was being ended leaves no straggler of its group behind: what
// is left of the group is killed before the program is reaped.
void ReapWhenDone(std::shared_ptr<DetachedProgram::Child> child) {
    std::thread([child] {
        siginfo_t info{};
        while (::waitid(P_PID, static_cast<id_t>(child->pid), &info, WEXITED | WNOWAIT) < 0 &&
               errno == EINTR) {
        }
        const std::lock_guard<std::mutex> lock(child->lock);
        if (child->ending) ::kill(-child->pid, SIGKILL);
        int status = 0;
        while (::waitpid(child->pid, &status, 0) < 0 && errno == EINTR) {
        }
        child->ended.store(true);
    }).detach();
}

bool WaitForEnd(const DetachedProgram& program, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!program.HasEnded()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// posix_spawn cannot ask for the parent's death signal, so this start forks. Between fork
// and exec the child calls only what is safe in a copy of a threaded process (plain system
// calls); a failed exec is told back through a pipe that the exec closes.
pid_t SpawnEndingWithThisProgram(const std::filesystem::path& program, char* const* argv,
                                 const std::filesystem::path& workingFolder) {
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) return -1;
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(report[0]);
        int err = 0;
        if (::setpgid(0, 0) != 0) err = errno;
        if (err == 0 && ::prctl(PR_SET_PDEATHSIG, SIGTERM) != 0) err = errno;
        // The program may have ended between fork and prctl: no signal would come then.
        if (err == 0 && ::getppid() != parent) ::_exit(127);
        if (err == 0 && !workingFolder.empty() && ::chdir(workingFolder.c_str()) != 0) err = errno;
        if (err == 0) ::execve(program.c_str(), argv, environ);
        if (err == 0) err = errno;
        while (::write(report[1], &err, sizeof err) < 0 && errno == EINTR) {
        }
        ::_exit(127);
    }
    ::close(report[1]);
    if (pid < 0) {
        ::close(report[0]);
        return -1;
    }
    ::setpgid(pid, pid);  // as the child does: whichever comes first, the group is there
    int err = 0;
    ssize_t got;
    while ((got = ::read(report[0], &err, sizeof err)) < 0 && errno == EINTR) {
    }
    ::close(report[0]);
    if (got <= 0) return pid;  // the exec closed the pipe: the program runs
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return -1;
}

}  // namespace

bool DetachedProgram::HasEnded() const { return m_child && m_child->ended.load(); }

void DetachedProgram::Terminate() const {
    const auto signal = [this](int number) {
        const std::lock_guard<std::mutex> lock(m_child->lock);
        if (m_child->ended.load()) return;
        m_child->ending = true;
        ::kill(-m_child->pid, number);  // the program and whatever it started
    };
    if (!m_child || HasEnded()) return;
    signal(SIGTERM);
    if (WaitForEnd(*this, kTermGrace)) return;
    signal(SIGKILL);
    WaitForEnd(*this, std::chrono::hours(1));
}

std::filesystem::path FindExternalProgram(std::string_view name) {
    if (name.empty()) return {};
    std::filesystem::path found = FindOwnOrOnPath(name);
    if (found.empty() && EndsWithExe(name))
        found = FindOwnOrOnPath(AsciiLower(name.substr(0, name.size() - 4)));
    return found;
}

bool StartDetached(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                   const std::filesystem::path& workingFolder) {
    return StartWatched(program, arguments, workingFolder).started();
}

DetachedProgram StartWatched(const std::filesystem::path& program,
                             const std::vector<std::string>& arguments,
                             const std::filesystem::path& workingFolder, ChildLife life) {
    DetachedProgram started;
    if (program.empty()) return started;
    const SpawnArguments argv(program, arguments);
    if (life == ChildLife::EndsWithThisProgram) {
        const pid_t pid = SpawnEndingWithThisProgram(program, argv.data(), workingFolder);
        if (pid < 0) return started;
        started.m_child = std::make_shared<DetachedProgram::Child>();
        started.m_child->pid = pid;
        ReapWhenDone(started.m_child);
        return started;
    }

    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    if (!workingFolder.empty())
        ::posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());
    posix_spawnattr_t attributes;
    ::posix_spawnattr_init(&attributes);
    ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    ::posix_spawnattr_setpgroup(&attributes, 0);
    pid_t pid = 0;
    const int spawned =
        ::posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), environ);
    ::posix_spawnattr_destroy(&attributes);
    ::posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return started;
    started.m_child = std::make_shared<DetachedProgram::Child>();
    started.m_child->pid = pid;
    ReapWhenDone(started.m_child);
    return started;
}

}  // namespace tarvex
