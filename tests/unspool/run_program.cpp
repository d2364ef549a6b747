/*
 * Runs a built program through fork and execv with its standard output and error sent to files in
 * a temporary folder, waits for it to end, and reads both files back into a ProgramRun. Paths and
 * arguments are prepared before the fork, so the child has only to redirect, change folder and
 * exec.
 */
#include "run_program.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/build_paths.h"
#include "support/temp_dir.h"

namespace tarvex::test {

std::filesystem::path BuiltProgram(const std::string& program) {
    return tarvex::test::BinFolder() / program;
}

ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::filesystem::path& folder) {
    TempDir capture;
    const auto outPath = capture / "stdout";
    const auto errPath = capture / "stderr";
    const std::string exe = BuiltProgram(program).string();
    std::vector<std::string> argvStrings{exe};
    argvStrings.insert(argvStrings.end(), args.begin(), args.end());
    // These pointers refer to the strings in argvStrings, so that vector must stay unchanged and
    // alive until execv.
    std::vector<char*> argv;
    for (auto& s : argvStrings) argv.push_back(s.data());
    argv.push_back(nullptr);

    ProgramRun run;
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || err < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0 ||
            ::chdir(folder.c_str()) != 0)
            ::_exit(127);
        ::execv(exe.c_str(), argv.data());
        ::_exit(127);
    }
    int status = 0;
    // A failed fork or a child ended by a signal leaves exitCode at its initial -1, while a failed
    // redirection, chdir or execv shows as 127.
    if (pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        run.exitCode = WEXITSTATUS(status);
    run.out = TempDir::Read(outPath);
    run.err = TempDir::Read(errPath);
    return run;
}

}  // namespace tarvex::test
