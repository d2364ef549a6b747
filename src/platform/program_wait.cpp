#include "platform/program_wait.h"

#include "platform/child_process.h"

namespace tarvex {
namespace {

// Short enough that a window polled between the waits answers at once.
constexpr int kWaitStepMs = 50;

ProgramWaitWindowMaker& Maker() {
    static ProgramWaitWindowMaker maker;
    return maker;
}

}  // namespace

std::string LastOutputLine(const std::string& output) {
    const char* const blanks = " \t\r\n\f\v";
    // A console tool redraws its state line with CR, so a CR ends a line as LF does.
    const std::size_t end = output.find_last_not_of(blanks);
    if (end == std::string::npos) return {};
    const std::size_t lineEnd = output.find_last_of("\r\n", end);
    const std::size_t start = lineEnd == std::string::npos ? 0 : lineEnd + 1;
    const std::size_t first = output.find_first_not_of(blanks, start);
    return output.substr(first, end + 1 - first);
}

WaitedProgram RunProgramWaiting(const std::filesystem::path& program,
                                const std::vector<std::string>& arguments, IProgress& progress) {
    WaitedProgram run;
    ChildProcess child;
    if (!child.Start(program, arguments)) return run;
    run.started = true;
    progress.SetStatus("Waiting for " + program.filename().string() + " to end...");
    std::string shown;
    while (!child.WaitStep(kWaitStepMs)) {
        const std::string said = LastOutputLine(child.output());
        if (!said.empty() && said != shown) progress.SetStatus(shown = said);
        // A program that ended while the user was asked is not cut short.
        if (progress.CancelAsked() && !child.WaitStep(0)) {
            child.Terminate();
            run.cancelled = true;
            break;
        }
    }
    run.exitCode = run.cancelled ? -1 : child.exitCode();
    run.output = child.output();
    return run;
}

void SetProgramWaitWindowMaker(ProgramWaitWindowMaker maker) { Maker() = std::move(maker); }

WaitedProgram RunProgramInWaitWindow(const std::string& title, const std::filesystem::path& program,
                                     const std::vector<std::string>& arguments) {
    std::unique_ptr<IProgress> window = Maker() ? Maker()() : nullptr;
    SilentProgress silent;
    IProgress& progress = window ? *window : silent;
    progress.SetTitle(title);
    return RunProgramWaiting(program, arguments, progress);
}

}  // namespace tarvex
