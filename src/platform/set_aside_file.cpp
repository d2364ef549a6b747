/*
 * Moves the file at a target path to a free name beside it, then either deletes that old file or
 * moves it back. An object passes through its states once: SetAside leaves Untouched, and KeepNew
 * or Restore ends in Done, after which further calls change nothing. An empty m_kept while set
 * aside means the target had no file, which turns Restore into a removal. The destructor restores
 * when neither was called.
 */
#include "platform/set_aside_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/atomic_file.h"
#include "platform/open_document_files.h"
#include "platform/write_permission.h"

namespace tarvex {

namespace {

constexpr const char* kKeptTag = ".tarvex-kept-";

// A name beside `file` that nothing holds yet.
std::filesystem::path FreeNameBeside(const std::filesystem::path& file) {
    static std::atomic<unsigned> counter{0};
    for (;;) {
        std::filesystem::path candidate = file;
        candidate += kKeptTag + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        struct stat st;
        // lstat does not follow links, so a dangling link also counts as a taken name.
        if (::lstat(candidate.c_str(), &st) != 0 && errno == ENOENT) return candidate;
    }
}

// Removes a regular file (never a folder or a device someone put there meanwhile).
bool RemoveRegularFile(const std::filesystem::path& file, std::string& error) {
    struct stat st;
    // A file that is already gone counts as removed.
    if (::lstat(file.c_str(), &st) != 0) return errno == ENOENT;
    if (!S_ISREG(st.st_mode)) return true;
    if (::unlink(file.c_str()) == 0) return true;
    error = "Cannot remove " + file.string() + ": " + std::strerror(errno);
    return false;
}

std::vector<std::filesystem::path> StrandedKeptFiles(const std::filesystem::path& destination) {
    return FilesLeftByEndedProcesses(
        destination.parent_path(), destination.filename().string() + kKeptTag,
        [](std::string_view n) {
            return !n.empty() &&
                   std::all_of(n.begin(), n.end(), [](char c) { return c >= '0' && c <= '9'; });
        });
}

}  // namespace

SetAsideFile::SetAsideFile(std::filesystem::path target)
    : m_target(std::move(target)), m_destination(FollowLinks(m_target)) {}

SetAsideFile::SetAsideFile(SetAsideFile&& other) noexcept
    : m_target(std::move(other.m_target)),
      m_destination(std::move(other.m_destination)),
      m_kept(std::move(other.m_kept)),
      m_error(std::move(other.m_error)),
      m_found(std::move(other.m_found)),
      m_state(other.m_state) {
    // Only one of the two objects may restore; Done keeps the source's destructor from acting on
    // paths it has given away.
    other.m_state = State::Done;
}

SetAsideFile::~SetAsideFile() {
    if (m_state == State::SetAside) Restore();
}

bool SetAsideFile::SetAside() {
    // A repeated call reports success while the file is set aside and false once the object is
    // done. A refused attempt leaves Untouched, so it can be tried again.
    if (m_state != State::Untouched) return m_state == State::SetAside;
    if (m_error = OpenDocumentClash(m_target); !m_error.empty()) return false;
    // Runs before the stat below because it may put an old file back at the target, which this
    // call must then set aside like any other.
    LookForStrandedFiles();
    struct stat st;
    if (::stat(m_destination.c_str(), &st) != 0) {
        if (errno != ENOENT) {
            m_error = "Cannot use " + m_target.string() + ": " + std::strerror(errno);
            return false;
        }
    } else if (!S_ISREG(st.st_mode)) {
        m_error = "Cannot use " + m_target.string() + ": " +
                  (S_ISDIR(st.st_mode) ? "it is a folder" : "it is not a regular file");
        return false;
    } else if (IsWriteProtected(m_destination.c_str())) {
        m_error = "Cannot write " + m_target.string() + ": " + kWriteProtectedReason;
        return false;
    } else {
        const std::filesystem::path kept = FreeNameBeside(m_destination);
        if (!MoveFileReplacing(m_destination, kept, &m_error)) return false;
        // Recorded only after the move succeeded, since Restore takes a non-empty m_kept as a file
        // to move back.
        m_kept = kept;
    }
    m_state = State::SetAside;
    return true;
}

void SetAsideFile::LookForStrandedFiles() {
    std::vector<std::filesystem::path> stranded = StrandedKeptFiles(m_destination);
    if (stranded.empty()) return;
    std::vector<std::string> lines;
    struct stat st;
    if (::lstat(m_destination.c_str(), &st) != 0 && errno == ENOENT) {
        std::string error;
        if (MoveFileReplacing(stranded.front(), m_target, &error)) {
            lines.push_back(m_target.string() +
                            " was missing after a run that did not end; the earlier file it had "
                            "set aside is back in its place.");
            // The returned file leaves the list, so the loop below does not report it as left
            // behind; after a failed move it stays listed.
            stranded.erase(stranded.begin());
        } else {
            lines.push_back(error);
        }
    }
    for (const std::filesystem::path& kept : stranded)
        lines.push_back("A run that did not end left the earlier " + m_target.string() + " as " +
                        kept.string() + ".");
    for (const std::string& line : lines) m_found += (m_found.empty() ? "" : "\n") + line;
}

void SetAsideFile::KeepNew() {
    if (m_state != State::SetAside) return;
    // Done comes before the removal: if that fails, the destructor must not put the old file back
    // over the new one.
    m_state = State::Done;
    if (!m_kept.empty()) RemoveRegularFile(m_kept, m_error);
}

bool SetAsideFile::Restore() {
    if (m_state != State::SetAside) return true;
    // Set before the move, so the destructor does not try a second time after a failure.
    m_state = State::Done;
    // The old file is moved back over whatever the other program wrote; without one,
    // what it wrote is removed.
    if (m_kept.empty()) return RemoveRegularFile(m_destination, m_error);
    return MoveFileReplacing(m_kept, m_target, &m_error);
}

}  // namespace tarvex
