/*
 * Runs an external tool while its earlier output files are held aside. Start moves them away and
 * launches the tool; then either Accept keeps the new files or Abandon brings the old ones back.
 * The first of these two calls settles the run through m_finished, so the destructor's Abandon
 * does nothing after an Accept.
 */
#include "kvr/tools/kvr_tool_run.h"

#include "kvr/tools/kvr_tool_runner.h"
#include "platform/message_box.h"

namespace tarvex::kvr {

KvrToolRun::KvrToolRun(KvrTool tool, std::string workingFolder,
                       const std::vector<std::string>& outputs)
    : m_tool(tool), m_workingFolder(std::move(workingFolder)) {
    for (const std::string& output : outputs)
        if (!output.empty()) m_outputs.emplace_back(output);
}

KvrToolRun::~KvrToolRun() { Abandon(); }

bool KvrToolRun::Start() {
    for (SetAsideFile& output : m_outputs) {
        const bool setAside = output.SetAside();
        // What an earlier run that never ended left is told whatever happens next.
        if (!output.foundText().empty()) ShowMessage(output.foundText(), MsgIcon::Warning);
        // Outputs already set aside earlier in the loop must come back too, hence the Abandon
        // before returning.
        if (!setAside) {
            ShowMessage(output.errorText());
            Abandon();
            return false;
        }
    }
    m_program = StartKvrTool(m_tool, m_workingFolder);
    if (m_program.started()) return true;
    Abandon();
    return false;
}

void KvrToolRun::Accept() {
    if (m_finished) return;
    m_finished = true;
    for (SetAsideFile& output : m_outputs) output.KeepNew();
}

void KvrToolRun::Abandon() {
    if (m_finished) return;
    m_finished = true;
    m_program.Terminate();
    for (SetAsideFile& output : m_outputs) {
        // A failed restore is reported without leaving the loop, so the remaining files still get
        // their turn.
        if (output.Restore()) continue;
        const std::string kept = output.keptPath().string();
        ShowMessage(output.errorText() +
                    (kept.empty() ? std::string() : "\nThe earlier file is kept as " + kept));
    }
}

}  // namespace tarvex::kvr
