#include "platform/set_aside_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "platform/atomic_file.h"

namespace tarvex {

namespace {

// A name beside `file` that nothing holds yet.
std::filesystem::path FreeNameBeside(const std::filesystem::path& file) {
    static std::atomic<unsigned> counter{0};
    for (;;) {
        std::filesystem::path candidate = file;
        candidate += ".tarvex-kept-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        struct stat st;
        if (::lstat(candidate.c_str(), &st) != 0 && errno == ENOENT) return candidate;
    }
}

// Removes a regular file (never a folder or a device someone put there meanwhile).
bool RemoveRegularFile(const std::filesystem::path& file, std::string& error) {
    struct stat st;
    if (::lstat(file.c_str(), &st) != 0) return errno == ENOENT;
    if (!S_ISREG(st.st_mode)) return true;
    if (::unlink(file.c_str()) == 0) return true;
    error = "Cannot remove " + file.string() + ": " + std::strerror(errno);
    return false;
}

}  // namespace

SetAsideFile::SetAsideFile(std::filesystem::path target)
    : m_target(std::move(target)), m_destination(FollowLinks(m_target)) {}

SetAsideFile::SetAsideFile(SetAsideFile&& other) noexcept
    : m_target(std::move(other.m_target)),
      m_destination(std::move(other.m_destination)),
      m_kept(std::move(other.m_kept)),
      m_error(std::move(other.m_error)),
      m_state(other.m_state) {
    other.m_state = State::Done;
}

SetAsideFile::~SetAsideFile() {
    if (m_state == State::SetAside) Restore();
}

bool SetAsideFile::SetAside() {
    if (m_state != State::Untouched) return m_state == State::SetAside;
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
    } else {
        const std::filesystem::path kept = FreeNameBeside(m_destination);
        if (!MoveFileReplacing(m_destination, kept, &m_error)) return false;
        m_kept = kept;
    }
    m_state = State::SetAside;
    return true;
}

void SetAsideFile::KeepNew() {
    if (m_state != State::SetAside) return;
    m_state = State::Done;
    if (!m_kept.empty()) RemoveRegularFile(m_kept, m_error);
}

bool SetAsideFile::Restore() {
    if (m_state != State::SetAside) return true;
    m_state = State::Done;
    // The old file is moved back over whatever the other program wrote; without one,
    // what it wrote is removed.
    if (m_kept.empty()) return RemoveRegularFile(m_destination, m_error);
    return MoveFileReplacing(m_kept, m_target, &m_error);
}

}  // namespace tarvex
