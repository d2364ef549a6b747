// One run of an external KVR tool that never leaves the user with less than before: the
// files the tool writes over (its listing, TULVEN's coefficients) are set aside before it
// starts and stay aside until the run is accepted. A run that is not accepted (the tool
// failed, timed out, or the user stopped it) first ends a tool still running, so nothing
// it writes can come after, then puts every old file back. The tool ends with the program,
// and a listing set aside by a run the program never finished is put back or named at the
// next start (see SetAsideFile). A write-protected output is refused before the tool starts.
#pragma once

#include <string>
#include <vector>

#include "kvr/tools/kvr_tool_table.h"
#include "platform/process.h"
#include "platform/set_aside_file.h"

namespace tarvex::kvr {

class KvrToolRun {
public:
    KvrToolRun(KvrTool tool, std::string workingFolder, const std::vector<std::string>& outputs);
    ~KvrToolRun();  // Abandon(), unless accepted
    KvrToolRun(const KvrToolRun&) = delete;
    KvrToolRun& operator=(const KvrToolRun&) = delete;

    // Sets the old outputs aside and starts the tool. False (told, every old output back
    // in place) when an output cannot be set aside (write-protected, a folder) or the tool
    // cannot be started.
    bool Start();
    const DetachedProgram& program() const { return m_program; }
    // The tool's outputs stand; the old files are dropped.
    void Accept();
    // Ends the tool if it still runs, then restores the old outputs (told when one cannot be).
    void Abandon();

private:
    KvrTool m_tool;
    std::string m_workingFolder;
    std::vector<SetAsideFile> m_outputs;
    DetachedProgram m_program;
    bool m_finished = false;
};

}  // namespace tarvex::kvr
