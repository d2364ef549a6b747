// Writing a file without ever damaging the one it replaces: the data go to a temporary
// file in the target's folder, which is renamed over the target only when complete.
// An error or an abandoned write leaves the old file as it was. A target that is a
// symbolic link is written through: the file it names is replaced, the link stays.
//
// A target the user has no write permission for is write-protected: it is refused before
// anything is written and never replaced; so is the file of an open document, unless this is
// that document's own Save (platform/open_document_files.h).
//
// The temporary file is called "<target name>.tarvex-save-<process id>-<random>", so a
// user who finds one after a crash knows whose it is; the next save of the same target
// removes those whose process has gone.
#pragma once

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvex {

// True when both names lead to the same existing file (any spelling, hard or soft link).
bool IsSameFile(const std::filesystem::path& a, const std::filesystem::path& b);
// IsSameFile, or, when either does not exist yet, both names lead to the same place once
// links and "." and ".." are resolved: two outputs of one run that would overwrite each other.
bool NamesSameFile(const std::filesystem::path& a, const std::filesystem::path& b);

// The regular files of `folder` named `prefix` + "<process id>-<rest>", where `restFits`
// takes the rest, whose process no longer runs (this process and those of other users count
// as running): what a save or a run left behind when it died. In name order.
std::vector<std::filesystem::path> FilesLeftByEndedProcesses(
    const std::filesystem::path& folder, const std::string& prefix,
    const std::function<bool(std::string_view rest)>& restFits);

// Who may read and write a file the save creates.
enum class FileAccess {
    Shared,     // 0666 less the umask for a new file; an existing file keeps its mode
    OwnerOnly,  // 0600 whatever the umask: settings and the user's own data files
};

class EarlySync;

// Where the stream of an AtomicFile writes: the temporary file's descriptor, and the
// system's reason for the first write that failed (0 while none has). A big file is synced
// on a thread of its own while it is written (see EarlySync in the source).
struct AtomicFileSink {
    int fd = -1;
    int firstError = 0;
    long long written = 0;  // bytes written since the last sync was asked for
    EarlySync* early = nullptr;
    bool closing = false;  // no early sync starts any more
};

class AtomicFile {
public:
    // `target` may be a symbolic link: the file it leads to is replaced and the link stays.
    explicit AtomicFile(std::filesystem::path target, FileAccess access = FileAccess::Shared);
    ~AtomicFile();  // abandons an uncommitted write
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // This write is the Save of `document` (as the open documents' list knows it): the
    // document's own file may be its target.
    void SavesDocument(const void* document) { m_savesDocument = document; }
    // This write edits the file it reads, in place (a database's line edits): where that file
    // is an open document's, the edit is that document's.
    void EditsInPlace() { m_editsInPlace = true; }

    // Creates the temporary file. On failure returns false and errorText() names the
    // target and the system's reason (or, for an open document's file, both files).
    bool Open();
    // Refuses (returns false, with errorText()) when the target is the given input file.
    bool OpenUnlessSameAs(const std::filesystem::path& input);
    // The same for every input of a run: nothing is created when the target is any of them.
    bool OpenUnlessSameAsAny(const std::vector<std::filesystem::path>& inputs);

    // The stream to write to (binary mode: line ends are written explicitly). Every write
    // through it is checked: one that fails, looked at or not, fails Commit with its reason.
    std::FILE* stream() const { return m_stream; }
    bool WriteBytes(const void* data, std::size_t size);
    bool Write(const std::string& text) { return WriteBytes(text.data(), text.size()); }

    // Flushes, syncs and moves the file over the target (copying across file systems). A
    // write that failed earlier, even one whose result was not looked at, fails the commit
    // and leaves the target as it was.
    bool Commit();
    // Removes the temporary file; the target stays untouched.
    void Abandon();
    // For data that cannot be had again (a download): when they were written whole but
    // cannot replace the target (a target made write-protected or a folder meanwhile, a
    // failed rename), Commit keeps them as "<target stem>-kept<extension>" beside it (numbered
    // past names in use) and names that file in errorText() and keptPath().
    void KeepWhenNotMoved() { m_keepUnmoved = true; }

    const std::filesystem::path& target() const { return m_target; }
    const std::filesystem::path& tempPath() const { return m_tempPath; }
    // "Cannot write <target>: <reason>" (or the refusal) after a failure.
    const std::string& errorText() const { return m_error; }
    // The reason alone, for messages that name the file their own way: the system's text
    // ("No space left on device") or "it is the input file <name>".
    const std::string& reason() const { return m_reason; }
    bool committed() const { return m_committed; }
    // The system's reason for the first write through the stream that failed (0: none has):
    // for writers that stop at a failed write and say why before anything is committed.
    int writeError() const { return m_sink.firstError; }
    // Where KeepWhenNotMoved kept the data; empty when nothing was kept.
    const std::filesystem::path& keptPath() const { return m_keptPath; }

private:
    bool Fail(const std::string& what, int err);
    // "Cannot write <target>: <reason>" without a system error.
    bool Refuse(const std::string& reason);
    void Keep();
    // Ends the early sync (waiting for the one running); its error, or 0.
    int EndEarlySync();

    std::filesystem::path m_target;
    FileAccess m_access;
    std::filesystem::path m_destination;  // m_target with its links followed, set by Open
    std::filesystem::path m_tempPath;
    std::FILE* m_stream = nullptr;
    std::string m_error;
    std::string m_reason;
    AtomicFileSink m_sink;  // the stream's cookie: lives as long as this object
    std::filesystem::path m_keptPath;
    const void* m_savesDocument = nullptr;
    bool m_editsInPlace = false;
    bool m_keepUnmoved = false;
    bool m_committed = false;
};

// The file a path leads to after following symbolic links in its last component (the
// path itself when it is no link). A link to a file that does not exist yet leads to
// where that file would be.
std::filesystem::path FollowLinks(const std::filesystem::path& path);

// The n-th name beside `file` that carries `tag` before its extension, for what is kept
// beside a file that must stay as it was: "survey-kept.stn", then "survey-kept-2.stn".
std::filesystem::path NumberedSibling(const std::filesystem::path& file, const std::string& tag,
                                      int n);

// Moves a finished file into place, copying when the two are on different file systems.
// A target that is a symbolic link keeps its link: the file it leads to is replaced. A
// write-protected target is refused and stays as it is.
bool MoveFileReplacing(const std::filesystem::path& from, const std::filesystem::path& to,
                       std::string* errorText);

}  // namespace tarvex
