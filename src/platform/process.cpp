#include "platform/process.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <thread>

#include "platform/ascii_case.h"
#include "platform/folders.h"
#include "platform/spawn_arguments.h"

extern char** environ;

namespace tarvex {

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

void ReapWhenDone(pid_t pid, std::shared_ptr<std::atomic<bool>> ended) {
    std::thread([pid, ended] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        ended->store(true);
    }).detach();
}

}  // namespace

std::filesystem::path FindExternalProgram(std::string_view name) {
    if (name.empty()) return {};
    std::filesystem::path found = FindOwnOrOnPath(name);
    if (found.empty() && EndsWithExe(name)) found = FindOwnOrOnPath(AsciiLower(name.substr(0, name.size() - 4)));
    return found;
}

bool StartDetached(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                   const std::filesystem::path& workingFolder) {
    return StartWatched(program, arguments, workingFolder).started();
}

DetachedProgram StartWatched(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                             const std::filesystem::path& workingFolder) {
    DetachedProgram started;
    if (program.empty()) return started;
    const SpawnArguments argv(program, arguments);

    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    if (!workingFolder.empty()) ::posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return started;
    auto ended = std::make_shared<std::atomic<bool>>(false);
    started.m_ended = ended;
    ReapWhenDone(pid, std::move(ended));
    return started;
}

ProgramRun RunProgramAndWait(const std::filesystem::path& program,
                             const std::vector<std::string>& arguments) {
    ProgramRun run;
    if (program.empty()) return run;
    const SpawnArguments argv(program, arguments);

    pid_t pid = 0;
    if (::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return run;
    run.started = true;
    int status = 0;
    pid_t waited;
    do {
        waited = ::waitpid(pid, &status, 0);
    } while (waited < 0 && errno == EINTR);
    if (waited == pid && WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    return run;
}

}  // namespace tarvex
