// An outside program replaced for a test: a shell script of that name in a folder put
// first on PATH while the object lives.
#pragma once

#include <filesystem>
#include <string>

namespace tarvex::test {

class StubProgramOnPath {
public:
    // The script body runs under /bin/sh; "$@" are the program's arguments.
    StubProgramOnPath(const std::filesystem::path& folder, const std::string& name,
                      const std::string& body);
    ~StubProgramOnPath();
    StubProgramOnPath(const StubProgramOnPath&) = delete;
    StubProgramOnPath& operator=(const StubProgramOnPath&) = delete;

private:
    std::string m_oldPath;
};

// A stub that writes its arguments, one a line, into argsFile and exits with exitCode.
std::string RecordingScript(const std::filesystem::path& argsFile, int exitCode);

}  // namespace tarvex::test
