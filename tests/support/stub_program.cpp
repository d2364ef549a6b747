/*
 * Writes an executable script and puts its folder at the front of PATH. The destructor sets PATH
 * back to the value found at construction, so nested stubs must end in reverse order.
 */
#include "support/stub_program.h"

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

namespace tarvex::test {

StubProgramOnPath::StubProgramOnPath(const std::filesystem::path& folder, const std::string& name,
                                     const std::string& body) {
    std::filesystem::create_directories(folder);
    const std::filesystem::path program = folder / name;
    // The temporary stream closes at the end of the statement, so the script is complete before
    // anything runs it.
    std::ofstream(program) << "#!/bin/sh\n" << body;
    ::chmod(program.c_str(), 0755);
    const char* path = std::getenv("PATH");
    m_oldPath = path ? path : "";
    ::setenv("PATH", (folder.string() + ":" + m_oldPath).c_str(), 1);
}

StubProgramOnPath::~StubProgramOnPath() { ::setenv("PATH", m_oldPath.c_str(), 1); }

// The path stands in single quotes, so it must not contain one itself.
std::string RecordingScript(const std::filesystem::path& argsFile, int exitCode) {
    return "printf '%s\\n' \"$@\" > '" + argsFile.string() + "'\nexit " + std::to_string(exitCode) +
           "\n";
}

}  // namespace tarvex::test
