#include "platform/process.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <thread>

#include "platform/folders.h"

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
    if (name.size() < 4) return false;
    std::string tail(name.substr(name.size() - 4));
    std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
    return tail == ".exe";
}

std::vector<char*> ArgumentVector(std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    return argv;
}

void ReapWhenDone(pid_t pid) {
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}

}  // namespace

std::filesystem::path FindExternalProgram(std::string_view name) {
    if (name.empty()) return {};
    std::filesystem::path found = FindOwnOrOnPath(name);
    if (found.empty() && EndsWithExe(name)) {
        std::string plain(name.substr(0, name.size() - 4));
        std::transform(plain.begin(), plain.end(), plain.begin(), [](unsigned char c) { return std::tolower(c); });
        found = FindOwnOrOnPath(plain);
    }
    return found;
}

bool StartDetached(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                   const std::filesystem::path& workingFolder) {
    if (program.empty()) return false;
    std::vector<std::string> args;
    args.push_back(program.string());
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv = ArgumentVector(args);

    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    if (!workingFolder.empty()) ::posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return false;
    ReapWhenDone(pid);
    return true;
}

ProgramRun RunProgramAndWait(const std::filesystem::path& program,
                             const std::vector<std::string>& arguments) {
    ProgramRun run;
    if (program.empty()) return run;
    std::vector<std::string> args;
    args.push_back(program.string());
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv = ArgumentVector(args);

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
