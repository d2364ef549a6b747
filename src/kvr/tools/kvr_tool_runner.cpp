#include "kvr/tools/kvr_tool_runner.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/message_box.h"
#include "platform/process.h"

namespace tarvex::kvr {

namespace {

constexpr auto kPollPause = std::chrono::milliseconds(10);
constexpr const char* kSuccess = "Successful run";

int64_t SteadyMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// A regular file that opens for reading. Non-blocking, so a pipe in its place cannot
// hold the program up; a folder in its place is not the result yet.
bool OpensAsFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    ::close(fd);
    return regular;
}

bool Exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace

KvrWaitClock& KvrToolWaitClock() {
    static KvrWaitClock clock;
    return clock;
}

KvrToolEnded EndOf(const DetachedProgram& tool) {
    return [tool] { return tool.HasEnded(); };
}

KvrToolWait::KvrToolWait(std::string resultPath, const KvrWaitClock& clock, KvrToolEnded toolEnded)
    : m_resultPath(std::move(resultPath)),
      m_now(clock.nowMs ? clock.nowMs : std::function<int64_t()>(SteadyMs)),
      m_start(m_now()),
      m_budgetMs(clock.budgetMs),
      m_toolEnded(std::move(toolEnded)) {}

std::optional<KvrRunOutcome> KvrToolWait::Look() {
    const bool overBudget = m_now() - m_start > m_budgetMs;
    // Asked before the file is read: once the tool has ended, the file holds all it ever will.
    const bool toolEnded = m_toolEnded && m_toolEnded();
    // One budget for all: the file must first appear, then become readable, then be whole.
    if (!Exists(m_resultPath) || !OpensAsFile(m_resultPath)) {
        if (overBudget) return KvrRunOutcome::TimedOut;
        return std::nullopt;
    }
    std::ifstream in(m_resultPath, std::ios::binary);
    std::string first;
    const bool anyText = static_cast<bool>(std::getline(in, first));
    // A line without its end may still be growing (an empty file is one just created),
    // unless the tool has ended. A lone CR ends the line too.
    const bool whole = anyText && (!in.eof() || first.find('\r') != std::string::npos);
    if (!whole && !toolEnded) {
        if (overBudget) return KvrRunOutcome::TimedOut;
        return std::nullopt;
    }
    if (!anyText) return KvrRunOutcome::NoMessage;
    return first.compare(0, 14, kSuccess) == 0 ? KvrRunOutcome::Succeeded : KvrRunOutcome::Reported;
}

void TellKvrOutcome(KvrRunOutcome outcome, const std::string& resultPath) {
    if (outcome == KvrRunOutcome::TimedOut) ShowMessage("Time out while waiting for KVR Tool done");
    if (outcome == KvrRunOutcome::NoMessage)
        ShowMessage("Program failed - " + resultPath + " contains no return message");
}

KvrRunOutcome WaitForKvrTool(const std::string& resultPath, const KvrWaitClock& clock,
                             KvrToolEnded toolEnded) {
    const auto pause = clock.pause
                           ? clock.pause
                           : std::function<void()>([] { std::this_thread::sleep_for(kPollPause); });
    KvrToolWait wait(resultPath, clock, std::move(toolEnded));
    for (;;) {
        if (const std::optional<KvrRunOutcome> outcome = wait.Look()) {
            TellKvrOutcome(*outcome, resultPath);
            return *outcome;
        }
        pause();
    }
}

DetachedProgram StartKvrTool(KvrTool tool, const std::string& workingFolder) {
    const KvrToolInfo& info = KvrToolOf(tool);
    std::error_code ec;
    // A result left by an earlier run must never be taken for this one's.
    std::filesystem::remove(workingFolder + info.ResultFileName(), ec);
    const std::filesystem::path program = FindExternalProgram(info.ProgramName());
    // The child starts in the working folder, where it finds its pointer file; the
    // program's own current folder is not the tool's business. A tool left running after
    // the program ended would go on writing a listing that no run judges any more.
    const DetachedProgram started =
        StartWatched(program, {}, workingFolder, ChildLife::EndsWithThisProgram);
    if (!started.started()) ShowMessage(info.LaunchFailureText());
    return started;
}

KvrRunOutcome LaunchKvrTool(KvrTool tool, const std::string& workingFolder,
                            const KvrWaitClock& clock) {
    const DetachedProgram started = StartKvrTool(tool, workingFolder);
    if (!started.started()) return KvrRunOutcome::LaunchFailed;
    const KvrRunOutcome outcome =
        WaitForKvrTool(workingFolder + KvrToolOf(tool).ResultFileName(), clock, EndOf(started));
    // A tool given up on is not left writing behind the caller's back.
    if (outcome == KvrRunOutcome::TimedOut) started.Terminate();
    return outcome;
}

std::vector<std::string> ReadResultLines(const std::string& resultPath) {
    std::vector<std::string> lines;
    if (!OpensAsFile(resultPath)) return lines;
    std::ifstream in(resultPath, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

}  // namespace tarvex::kvr
