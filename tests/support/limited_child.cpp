/*
 * Runs a test body in a forked child and brings its text back through a pipe, with the outcome
 * told by the exit status. Resource limits last for the rest of a process's life, so they belong
 * in `prepare`, which runs in the child and leaves the parent unlimited.
 */
#include "support/limited_child.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

namespace tarvex::test {

namespace {
// The child itself otherwise exits with 0 or 1, so this code marks a skipped case; a body must not
// exit with it.
constexpr int kCannotRun = 77;
}  // namespace

bool LimitAddressSpace(std::size_t headroom) {
#ifdef TARVEX_TEST_UNDER_ASAN
    (void)headroom;
    return false;
#else
    long pages = 0;
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm) return false;
    const bool read = std::fscanf(statm, "%ld", &pages) == 1;
    std::fclose(statm);
    if (!read) return false;
    // Only the soft limit comes down: 50000 pages of 4096 bytes allow 204800000 bytes plus
    // `headroom`.
    const rlimit limit{
        static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + headroom,
        RLIM_INFINITY};
    return ::setrlimit(RLIMIT_AS, &limit) == 0;
#endif
}

bool LimitFileSize(std::size_t bytes) {
    if (::signal(SIGXFSZ, SIG_IGN) == SIG_ERR) return false;
    const rlimit limit{static_cast<rlim_t>(bytes), static_cast<rlim_t>(bytes)};
    return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

ChildRun RunInChild(const std::function<bool()>& prepare,
                    const std::function<std::string()>& body) {
    ChildRun run;
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return run;
    // Empties the stdio buffers first, or the child would inherit pending text and could print it
    // a second time.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        if (prepare && !prepare()) ::_exit(kCannotRun);
        const std::string report = body();
        const bool sent = ::write(pipeEnds[1], report.data(), report.size()) ==
                          static_cast<ssize_t>(report.size());
        ::_exit(sent ? 0 : 1);
    }
    ::close(pipeEnds[1]);
    char buffer[4096];
    // Read to the end before waiting: a report larger than the pipe holds blocks the child's write
    // until it is drained.
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        run.report.append(buffer, n);
    ::close(pipeEnds[0]);
    if (::waitpid(child, &run.status, 0) != child) return run;
    run.skipped = WIFEXITED(run.status) && WEXITSTATUS(run.status) == kCannotRun;
    run.exitedCleanly = WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0;
    return run;
}

ChildRun RunOnFullDisk(std::size_t bytes, const std::function<std::string()>& body) {
    const auto prepare = [bytes] {
        const rlimit limit{static_cast<rlim_t>(bytes), static_cast<rlim_t>(bytes)};
        return ::signal(SIGXFSZ, SIG_IGN) != SIG_ERR && ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    };
    return RunInChild(prepare, body);
}

}  // namespace tarvex::test
