// Outside programs the program starts (old-data converters and the like). They are looked
// up in the program's own folder first, then on PATH; none is bundled.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tarvex {

// The program's own copy of `name`, else the first on PATH, else an empty path.
std::filesystem::path FindExternalProgram(std::string_view name);

struct ProgramRun {
    bool started = false;  // false: the program could not be started at all
    int exitCode = -1;     // its exit status; -1 when a signal ended it
};

// Starts the program with the arguments (argv[0] is its path) and waits until it ends.
ProgramRun RunProgramAndWait(const std::filesystem::path& program,
                             const std::vector<std::string>& arguments);

}  // namespace tarvex
