#include "platform/atomic_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/file_creation_mask.h"
#include "platform/open_document_files.h"
#include "platform/write_permission.h"

namespace tarvex {

namespace {

constexpr const char* kSaveTag = ".tarvex-save-";
constexpr std::size_t kRandomLength = 6;  // mkstemp's XXXXXX

std::filesystem::path FolderOf(const std::filesystem::path& file) {
    std::filesystem::path folder = file.parent_path();
    return folder.empty() ? "." : folder;
}

// "<target name>.tarvex-save-": what every temporary file of a save of `target` starts with.
std::string SavePrefix(const std::filesystem::path& target) {
    return target.filename().string() + kSaveTag;
}

// A new empty temporary file beside `target`, named for it and for this process; -1 and
// errno when none can be made.
int CreateTemporaryBeside(const std::filesystem::path& target, std::filesystem::path* made) {
    std::string pattern = (FolderOf(target) / SavePrefix(target)).string() +
                          std::to_string(::getpid()) + "-" + std::string(kRandomLength, 'X');
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd >= 0) *made = name.data();
    return fd;
}

// Removes what saves of `target` left behind when their process died before the rename.
// Another save that is still running keeps its file.
void RemoveStaleTemporaries(const std::filesystem::path& target) {
    for (const std::filesystem::path& left : FilesLeftByEndedProcesses(
             FolderOf(target), SavePrefix(target),
             [](std::string_view random) { return random.size() == kRandomLength; }))
        ::unlink(left.c_str());
}

}  // namespace

// The commit's fsync waits until the disk holds every byte. For a file of hundreds of
// megabytes that is a long wait at the end (on virtual disks the host's cache is flushed
// then, too), while the disk stood idle as the file was made. So each time a big file has
// grown by kEarlySyncStep, a thread of its own syncs what is written so far, and the disk
// works while the saver goes on; the commit's fsync then finds only the last part to do.
// Its result still decides the commit, and an error of an early sync fails it as well: the
// system reports a lost write only once.
class EarlySync {
public:
    explicit EarlySync(int fd) : m_fd(fd), m_thread([this] { Run(); }) {}
    ~EarlySync() { Finish(); }
    EarlySync(const EarlySync&) = delete;
    EarlySync& operator=(const EarlySync&) = delete;
    // Asks for a sync of everything written until now; returns at once.
    void Ask() {
        {
            std::lock_guard lock(m_mutex);
            m_asked = true;
        }
        m_wake.notify_one();
    }
    // Waits for the sync running, if any, and starts no other. Returns the error of the
    // first early sync that failed, or 0.
    int Finish() {
        if (m_thread.joinable()) {
            {
                std::lock_guard lock(m_mutex);
                m_ending = true;
            }
            m_wake.notify_one();
            m_thread.join();
        }
        return m_error;
    }

private:
    void Run() {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [this] { return m_asked || m_ending; });
            // Once the commit is waiting, the sync left is its own.
            if (m_ending) return;
            m_asked = false;
            lock.unlock();
            const int result = ::fdatasync(m_fd);
            const int err = errno;
            lock.lock();
            if (result != 0 && m_error == 0) m_error = err;
        }
    }

    const int m_fd;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_asked = false;
    bool m_ending = false;
    int m_error = 0;
    std::thread m_thread;  // last: it starts once the rest is set up
};

namespace {

// How much a file grows between early syncs: small files never start one.
constexpr long long kEarlySyncStep = 8LL << 20;

// The stream's input and output functions: plain system calls on the temporary file that
// remember why the first write failed, which the stream itself forgets.
ssize_t SinkWrite(void* cookie, const char* data, std::size_t size) {
    auto* sink = static_cast<AtomicFileSink*>(cookie);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(sink->fd, data + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (sink->firstError == 0) sink->firstError = n < 0 ? errno : ENOSPC;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    sink->written += static_cast<long long>(done);
    if (sink->written >= kEarlySyncStep && !sink->closing) {
        sink->written = 0;
        if (!sink->early) sink->early = new EarlySync(sink->fd);
        sink->early->Ask();
    }
    return static_cast<ssize_t>(done);
}

int SinkSeek(void* cookie, off64_t* offset, int whence) {
    const off64_t at = ::lseek64(static_cast<AtomicFileSink*>(cookie)->fd, *offset, whence);
    if (at < 0) return -1;
    *offset = at;
    return 0;
}

int SinkClose(void* cookie) {
    auto* sink = static_cast<AtomicFileSink*>(cookie);
    const int result = ::close(sink->fd);
    sink->fd = -1;
    return result;
}

}  // namespace

std::filesystem::path FollowLinks(const std::filesystem::path& path) {
    std::filesystem::path file = path;
    // As many hops as the system itself follows before it calls it a loop.
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (!std::filesystem::is_symlink(file, ec)) return file;
        std::filesystem::path next = std::filesystem::read_symlink(file, ec);
        if (ec) return file;
        file = next.is_absolute() ? next : file.parent_path() / next;
    }
    return file;
}

namespace {

// True while the process of that id runs (this process included). 0 and below name process
// groups, not a process; EPERM: it runs as another user.
bool ProcessStillRuns(long id) {
    const auto pid = static_cast<pid_t>(id);
    if (pid <= 0 || pid != id) return false;
    return pid == ::getpid() || ::kill(pid, 0) == 0 || errno == EPERM;
}

// The process id at the front of "<id>-<rest>" and the rest, or 0 when it is not so.
long LeadingProcessId(const std::string& name, std::string_view* rest) {
    const char* digits = name.c_str();
    if (*digits < '1' || *digits > '9') return 0;
    char* end = nullptr;
    errno = 0;
    const long id = std::strtol(digits, &end, 10);
    if (errno != 0 || id <= 0 || *end != '-') return 0;
    *rest = std::string_view(end + 1);
    return id;
}

}  // namespace

std::vector<std::filesystem::path> FilesLeftByEndedProcesses(
    const std::filesystem::path& folder, const std::string& prefix,
    const std::function<bool(std::string_view rest)>& restFits) {
    std::vector<std::filesystem::path> left;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder.empty() ? "." : folder, ec), end;
         !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string tail = name.substr(prefix.size());
        std::string_view rest;
        const long id = LeadingProcessId(tail, &rest);
        std::error_code kindError;
        if (id == 0 || !restFits(rest) || ProcessStillRuns(id) || !it->is_regular_file(kindError) ||
            it->is_symlink(kindError))
            continue;
        left.push_back(it->path());
    }
    std::sort(left.begin(), left.end());
    return left;
}

bool IsSameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    struct stat sa, sb;
    if (::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0) return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool NamesSameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    if (IsSameFile(a, b)) return true;
    std::error_code ea, eb;
    const auto placeA = std::filesystem::weakly_canonical(FollowLinks(a), ea);
    const auto placeB = std::filesystem::weakly_canonical(FollowLinks(b), eb);
    return !ea && !eb && placeA == placeB;
}

AtomicFile::AtomicFile(std::filesystem::path target, FileAccess access)
    : m_target(std::move(target)), m_access(access) {}

AtomicFile::~AtomicFile() {
    if (!m_committed) Abandon();
}

bool AtomicFile::Fail(const std::string& what, int err) {
    m_reason = std::strerror(err);
    m_error = what + " " + m_target.string() + ": " + m_reason;
    return false;
}

bool AtomicFile::Refuse(const std::string& reason) {
    m_reason = reason;
    m_error = "Cannot write " + m_target.string() + ": " + m_reason;
    return false;
}

bool AtomicFile::Open() {
    if (const auto document = m_editsInPlace ? std::filesystem::path()
                                             : OpenDocumentFileAt(m_target, m_savesDocument);
        !document.empty()) {
        m_reason = "it is the file of the open document " + document.string();
        m_error = OpenDocumentClash(m_target, m_savesDocument);
        return false;
    }
    m_destination = FollowLinks(m_target);
    std::error_code ec;
    if (std::filesystem::is_symlink(m_destination, ec)) return Fail("Cannot write", ELOOP);
    // A device, a pipe or a folder is no file to replace by renaming over it (and renaming
    // over /dev/full as root would take the device away from everyone).
    struct stat existing;
    const bool exists = ::stat(m_destination.c_str(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode))
        return Refuse(S_ISDIR(existing.st_mode) ? "it is a folder" : "it is not a regular file");
    if (exists && IsWriteProtected(m_destination.c_str())) return Refuse(kWriteProtectedReason);
    RemoveStaleTemporaries(m_destination);
    std::filesystem::path tempPath;
    int fd = CreateTemporaryBeside(m_destination, &tempPath);
    if (fd < 0) return Fail("Cannot write", errno);
    // Keep the permissions an existing target has; new files get the usual 0666 & ~umask.
    // The user's own files are private whatever the umask, also when an older copy was not.
    // The mask is only read: setting it, even back at once, would give a file that another
    // thread creates in that instant the wrong mode.
    if (m_access == FileAccess::OwnerOnly) {
        ::fchmod(fd, 0600);
    } else if (exists) {
        ::fchmod(fd, existing.st_mode & 07777);
    } else {
        ::fchmod(fd, 0666 & ~CurrentFileCreationMask());
    }
    m_sink = AtomicFileSink{fd, 0, 0, nullptr, false};
    m_stream = ::fopencookie(&m_sink, "wb",
                             cookie_io_functions_t{nullptr, SinkWrite, SinkSeek, SinkClose});
    if (!m_stream) {
        int err = errno;
        ::close(fd);
        ::unlink(tempPath.c_str());
        return Fail("Cannot write", err);
    }
    m_tempPath = tempPath;
    return true;
}

bool AtomicFile::OpenUnlessSameAs(const std::filesystem::path& input) {
    return OpenUnlessSameAsAny({input});
}

bool AtomicFile::OpenUnlessSameAsAny(const std::vector<std::filesystem::path>& inputs) {
    for (const std::filesystem::path& input : inputs) {
        if (!input.empty() && IsSameFile(input, m_target)) {
            m_reason = "it is the input file " + input.string();
            m_error = "The output file " + m_target.string() + " is the input file" +
                      (input == m_target ? std::string() : " " + input.string()) + ".";
            return false;
        }
    }
    return Open();
}

bool AtomicFile::WriteBytes(const void* data, std::size_t size) {
    if (!m_stream) return false;
    if (size && std::fwrite(data, 1, size, m_stream) != size)
        return Fail("Cannot write", m_sink.firstError ? m_sink.firstError : EIO);
    return true;
}

bool AtomicFile::Commit() {
    if (!m_stream) return false;
    // A failed write through stream() sets the stream's error flag, whether or not the
    // caller looked at its result; the data are incomplete then.
    bool ok = false;
    int err = EIO;
    if (!std::ferror(m_stream)) {
        ok = std::fflush(m_stream) == 0;
        if (!ok) err = errno;
    }
    // Before the fsync, and before the descriptor is closed on any path.
    if (const int early = EndEarlySync(); ok && early != 0) {
        ok = false;
        err = early;
    }
    if (ok && ::fsync(m_sink.fd) != 0) {
        ok = false;
        err = errno;
    }
    if (m_sink.firstError != 0) {
        ok = false;
        err = m_sink.firstError;
    }
    if (std::fclose(m_stream) != 0 && ok) {
        ok = false;
        err = errno;
    }
    m_stream = nullptr;
    if (!ok) {
        ::unlink(m_tempPath.c_str());
        return Fail("Cannot write", err);
    }
    std::string error;
    if (!MoveFileReplacing(m_tempPath, m_destination, &error)) {
        m_error = error;
        m_reason = error.substr(error.rfind(": ") == std::string::npos ? 0 : error.rfind(": ") + 2);
        if (m_keepUnmoved) {
            Keep();
        } else {
            ::unlink(m_tempPath.c_str());
        }
        return false;
    }
    m_committed = true;
    return true;
}

void AtomicFile::Keep() {
    // Under a name of its own: the temporary name is cleared away by a later save of the
    // target once this process has ended. A file of the kept name is never replaced.
    m_keptPath = m_tempPath;
    for (int n = 1; n < 1000; ++n) {
        const std::filesystem::path name =
            FolderOf(m_destination) / NumberedSibling(m_destination.filename(), "-kept", n);
        // A name an open document holds is its file, even where none stands on disk now.
        if (!OpenDocumentFileAt(name).empty()) continue;
        if (::renameat2(AT_FDCWD, m_tempPath.c_str(), AT_FDCWD, name.c_str(), RENAME_NOREPLACE) ==
            0) {
            m_keptPath = name;
            break;
        }
        if (errno == EEXIST) continue;
        if (errno != EINVAL) break;  // the folder takes no new name: the file stays as it is
        // A file system that cannot refuse to replace: rename only where no file is.
        struct stat there;
        if (::lstat(name.c_str(), &there) == 0) continue;
        if (::rename(m_tempPath.c_str(), name.c_str()) == 0) m_keptPath = name;
        break;
    }
    m_tempPath.clear();
    m_error += "\nWhat was written is kept in " + m_keptPath.string();
}

std::filesystem::path NumberedSibling(const std::filesystem::path& file, const std::string& tag,
                                      int n) {
    return file.parent_path() /
           (file.stem().string() + tag + (n > 1 ? "-" + std::to_string(n) : "") +
            file.extension().string());
}

int AtomicFile::EndEarlySync() {
    // What the closing stream still writes is left to the fsync.
    m_sink.closing = true;
    const std::unique_ptr<EarlySync> early(std::exchange(m_sink.early, nullptr));
    return early ? early->Finish() : 0;
}

void AtomicFile::Abandon() {
    EndEarlySync();
    if (m_stream) std::fclose(m_stream);
    m_stream = nullptr;
    if (!m_tempPath.empty() && !m_committed) ::unlink(m_tempPath.c_str());
    m_tempPath.clear();
}

bool MoveFileReplacing(const std::filesystem::path& from, const std::filesystem::path& to,
                       std::string* errorText) {
    const std::filesystem::path destination = FollowLinks(to);
    // The file may have been protected since the save began: it stays as it is.
    if (IsWriteProtected(destination.c_str())) {
        if (errorText) *errorText = "Cannot write " + to.string() + ": " + kWriteProtectedReason;
        return false;
    }
    if (::rename(from.c_str(), destination.c_str()) == 0) return true;
    if (errno != EXDEV) {
        if (errorText) *errorText = "Cannot write " + to.string() + ": " + std::strerror(errno);
        return false;
    }
    // Different file systems: copy next to the target first, then rename there.
    std::error_code ec;
    std::filesystem::path staging;
    const int fd = CreateTemporaryBeside(destination, &staging);
    if (fd < 0) {
        if (errorText) *errorText = "Cannot write " + to.string() + ": " + std::strerror(errno);
        return false;
    }
    ::close(fd);
    std::filesystem::copy_file(from, staging, std::filesystem::copy_options::overwrite_existing,
                               ec);
    if (!ec) std::filesystem::rename(staging, destination, ec);
    if (ec) {
        std::error_code ignored;
        std::filesystem::remove(staging, ignored);
        if (errorText) *errorText = "Cannot write " + to.string() + ": " + ec.message();
        return false;
    }
    std::filesystem::remove(from, ec);
    return true;
}

}  // namespace tarvex
