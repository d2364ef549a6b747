#include "platform/process.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "platform/folders.h"

extern char** environ;

namespace tarvex {

std::filesystem::path FindExternalProgram(std::string_view name) {
    if (name.empty()) return {};
    const std::filesystem::path own = ProgramFolder() / name;
    std::error_code ec;
    if (std::filesystem::is_regular_file(own, ec) && ::access(own.c_str(), X_OK) == 0) return own;
    return FindOnPath(name);
}

ProgramRun RunProgramAndWait(const std::filesystem::path& program,
                             const std::vector<std::string>& arguments) {
    ProgramRun run;
    if (program.empty()) return run;
    std::vector<std::string> args;
    args.push_back(program.string());
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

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
