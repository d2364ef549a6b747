// Starts a built program as a child process in a given folder and captures what it says.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tarvex::test {

struct ProgramRun {
    int exitCode = -1;
    std::string out, err;
};

// program: a file name in the build's program folder.
ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::filesystem::path& folder);

std::filesystem::path BuiltProgram(const std::string& program);

}  // namespace tarvex::test
