// A file another program is about to write over (an external tool's listing): the old
// file is moved out of the way, beside itself, before that program starts, and comes back
// when the program fails or is stopped; only a run that succeeded lets the new file stand.
// The moves go through the saving path's own move (MoveFileReplacing), so a target that is
// a symbolic link keeps its link.
//
// The old file waits as "<target name>.tarvex-kept-<process id>-<n>", so a user who finds
// one after a crash knows whose it is and what it held. The next SetAside of the same target
// looks for such files whose process has gone: with no file at the target, the old file is
// put back; beside a file, it stays and foundText() says where it is.
//
// A write-protected target is refused: the other program would write over it, and the
// saving path never replaces such a file. So is the file of an open document.
#pragma once

#include <filesystem>
#include <string>

namespace tarvex {

class SetAsideFile {
public:
    explicit SetAsideFile(std::filesystem::path target);
    // Restores, unless the new file was kept or the old one already restored.
    ~SetAsideFile();
    SetAsideFile(const SetAsideFile&) = delete;
    SetAsideFile& operator=(const SetAsideFile&) = delete;
    SetAsideFile(SetAsideFile&& other) noexcept;

    // Moves an existing regular file out of the way; nothing to do when there is none.
    // Anything that is not a regular file (a folder, a device) is refused, since the
    // program could not put it back as it was, and so are a write-protected file and an open
    // document's file. False with errorText() naming the target.
    bool SetAside();
    // The run succeeded: what now stands at the target stays, the old file is removed.
    void KeepNew();
    // The run failed: what the other program left at the target goes and the old file
    // returns (a target that was not there is not there again). False with errorText().
    bool Restore();

    const std::filesystem::path& target() const { return m_target; }
    // Where the old file waits while set aside (empty when there was none).
    const std::filesystem::path& keptPath() const { return m_kept; }
    const std::string& errorText() const { return m_error; }
    // After SetAside: what it found of a run that never ended (an old file put back, or one
    // still kept beside the target), for the user; empty when nothing was found.
    const std::string& foundText() const { return m_found; }

private:
    void LookForStrandedFiles();

    enum class State { Untouched, SetAside, Done };

    std::filesystem::path m_target;
    std::filesystem::path m_destination;  // the target with its links followed
    std::filesystem::path m_kept;
    std::string m_error;
    std::string m_found;
    State m_state = State::Untouched;
};

}  // namespace tarvex
