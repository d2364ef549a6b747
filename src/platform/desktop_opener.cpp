/*
 * Runs xdg-open as a child process and turns its fate into a DesktopOpenResult. The child is
 * polled without blocking, so an exit inside the early window decides between success and a worded
 * failure. A child that outlives the window is left to a detached thread, which collects its exit
 * status so that no zombie process remains.
 */
#include "platform/desktop_opener.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/process.h"

extern char** environ;

namespace tarvex {
namespace {

constexpr auto kEarlyExitWindow = std::chrono::seconds(2);
constexpr auto kPollStep = std::chrono::milliseconds(50);

const char* SpawnErrorText(int error) {
    switch (error) {
        case ENOENT:
            return "There is no application associated with the given file name extension.";
        case EACCES:
            return "The operating system denied access to the specified file.";
        case ENOMEM:
        case EAGAIN:
            return "the operating system is out of memory or resources.";
    }
    return nullptr;
}

// xdg-open's exit codes: 2 file not found, 3 no program for it, 4 the action failed.
const char* ExitCodeText(int code) {
    switch (code) {
        case 2:
            return "The specified file was not found.";
        case 3:
            return "There is no application associated with the given file name extension.";
        case 4:
            return "The file name association is incomplete or invalid.";
    }
    return nullptr;
}

// A null text leaves failureText empty without even the prefix, so exit code 1, which has no
// wording here, reports a failure with no message.
DesktopOpenResult Failed(const std::string& prefix, const char* text) {
    DesktopOpenResult result;
    if (text) result.failureText = prefix + text;
    return result;
}

}  // namespace

DesktopOpenResult OpenWithDesktop(const std::string& target, const std::string& failurePrefix) {
    if (target.empty() || target.front() == '-') return Failed(failurePrefix, ExitCodeText(2));
    const std::filesystem::path opener = FindExternalProgram("xdg-open");
    if (opener.empty()) return Failed(failurePrefix, SpawnErrorText(ENOENT));

    // posix_spawn takes argv as non-const char pointers, hence local copies that outlive the call.
    std::string program = opener.string();
    std::string argument = target;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    // posix_spawn returns the error number itself instead of setting errno.
    if (spawned != 0) return Failed(failurePrefix, SpawnErrorText(spawned));

    const auto deadline = std::chrono::steady_clock::now() + kEarlyExitWindow;
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        const pid_t waited = ::waitpid(pid, &status, WNOHANG);
        if (waited == pid) {
            if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return {true, {}};
            return Failed(failurePrefix,
                          WIFEXITED(status) ? ExitCodeText(WEXITSTATUS(status)) : nullptr);
        }
        // The child can no longer be waited for, so its exit status is unknown and it counts as
        // opened.
        if (waited < 0 && errno != EINTR) return {true, {}};
        std::this_thread::sleep_for(kPollStep);
    }
    // Still running: a browser or download manager has taken over. Reap it whenever it ends.
    std::thread([pid] {
        // The thread has its own copy of pid because the caller's frame is gone by then.
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return {true, {}};
}

}  // namespace tarvex
