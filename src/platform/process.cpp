#include "platform/process.h"

#include <signal.h>
#include <spawn.h>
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

struct DetachedProgram::Child {
    pid_t pid = -1;
    std::mutex lock;  // held while the reaper reaps and while the program is signalled
    std::atomic<bool> ended{false};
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

// The program's end is first noticed without reaping it (WNOWAIT), so its process id
// cannot be given to another process while Terminate may still signal it under the lock.
void ReapWhenDone(std::shared_ptr<DetachedProgram::Child> child) {
    std::thread([child] {
        siginfo_t info{};
        while (::waitid(P_PID, static_cast<id_t>(child->pid), &info, WEXITED | WNOWAIT) < 0 &&
               errno == EINTR) {
        }
        const std::lock_guard<std::mutex> lock(child->lock);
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

}  // namespace

bool DetachedProgram::HasEnded() const { return m_child && m_child->ended.load(); }

void DetachedProgram::Terminate() const {
    const auto signal = [this](int number) {
        const std::lock_guard<std::mutex> lock(m_child->lock);
        if (!m_child->ended.load()) ::kill(m_child->pid, number);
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
                             const std::filesystem::path& workingFolder) {
    DetachedProgram started;
    if (program.empty()) return started;
    const SpawnArguments argv(program, arguments);

    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    if (!workingFolder.empty())
        ::posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());
    pid_t pid = 0;
    const int spawned =
        ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return started;
    started.m_child = std::make_shared<DetachedProgram::Child>();
    started.m_child->pid = pid;
    ReapWhenDone(started.m_child);
    return started;
}

}  // namespace tarvex
