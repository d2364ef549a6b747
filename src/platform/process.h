// Outside programs the program starts (old-data converters and the like). They are looked
// up in the program's own folder first, then on PATH; none is bundled. A program the user
// waits for runs through program_wait.h, which keeps the windows alive and can end it.
#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tarvex {

// The program's own copy of `name`, else the first on PATH, else an empty path. A name
// ending in ".EXE" (as old tools are named in parameter files and menus) is also tried
// in lower case without the extension, which is how such tools are installed here.
std::filesystem::path FindExternalProgram(std::string_view name);

// Starts the program with the arguments in `workingFolder` (the caller's folder when
// empty) and returns at once; the child is reaped in the background so that none is left
// as a zombie. False when it could not be started.
bool StartDetached(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                   const std::filesystem::path& workingFolder = {});

// Whether a started program may outlive this one.
enum class ChildLife {
    Outlives,  // a program the user goes on with (a viewer, an editor)
    // Ended (SIGTERM) when this program ends, however it ends: a tool whose output this
    // program judges and commits must not go on writing once nobody will. The system ties
    // it to the thread that starts it, so start such a program from a thread that lives as
    // long as the program (the main thread).
    EndsWithThisProgram,
};

// A program started without waiting whose end the caller still wants to notice: until
// it has ended, what it writes may be incomplete. Copies share one state with the
// background reaper, so they stay valid however long the program runs on.
class DetachedProgram {
public:
    bool started() const { return m_child != nullptr; }
    // True once the program has ended (and everything it wrote is in place).
    bool HasEnded() const;
    // Ends a program still running, with every process it started: SIGTERM, a short grace,
    // then SIGKILL. Returns once it has ended and what it started has been killed, so nothing
    // they write can race with what the caller does next.
    void Terminate() const;

    struct Child;  // the process and its end, shared with the reaper

private:
    friend DetachedProgram StartWatched(const std::filesystem::path&,
                                        const std::vector<std::string>&,
                                        const std::filesystem::path&, ChildLife);
    std::shared_ptr<Child> m_child;
};

// As StartDetached, telling the caller when the program ends.
DetachedProgram StartWatched(const std::filesystem::path& program,
                             const std::vector<std::string>& arguments,
                             const std::filesystem::path& workingFolder = {},
                             ChildLife life = ChildLife::Outlives);

}  // namespace tarvex
