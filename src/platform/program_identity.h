// Who this program is: the version of the build and the folder it runs from. The shell
// learns them once at start; they are never stored, since each build knows its own.
#pragma once

#include <string>

namespace tarvex {

struct ProgramIdentity {
    std::string m_strVersion;
    int m_bBetaBuild = 0;       // the version holds a "b"
    double m_dBuildDate = 0.0;  // seconds of the build's release date at 00:00:00
    std::string g_strProgramFolder;
};

// The one instance of the process.
ProgramIdentity& RunningProgram();
// Back to the start-up values (tests).
void ResetProgramIdentity();

}  // namespace tarvex
