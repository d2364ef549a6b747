#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace tarvex {

bool IsSameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    struct stat sa, sb;
    if (::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0) return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

AtomicFile::AtomicFile(std::filesystem::path target) : m_target(std::move(target)) {}

AtomicFile::~AtomicFile() {
    if (!m_committed) Abandon();
}

bool AtomicFile::Fail(const std::string& what, int err) {
    m_error = what + " " + m_target.string() + ": " + std::strerror(err);
    return false;
}

bool AtomicFile::Open() {
    std::filesystem::path folder = m_target.parent_path();
    if (folder.empty()) folder = ".";
    std::string pattern = (folder / ("." + m_target.filename().string() + ".XXXXXX")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return Fail("Cannot write", errno);
    // Keep the permissions an existing target has; new files get the usual 0666 & ~umask.
    struct stat st;
    if (::stat(m_target.c_str(), &st) == 0) {
        ::fchmod(fd, st.st_mode & 07777);
    } else {
        mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
    }
    m_stream = ::fdopen(fd, "wb");
    if (!m_stream) {
        int err = errno;
        ::close(fd);
        ::unlink(name.data());
        return Fail("Cannot write", err);
    }
    m_tempPath = name.data();
    return true;
}

bool AtomicFile::OpenUnlessSameAs(const std::filesystem::path& input) {
    if (IsSameFile(input, m_target)) {
        m_error = "The output file " + m_target.string() + " is the input file.";
        return false;
    }
    return Open();
}

bool AtomicFile::WriteBytes(const void* data, std::size_t size) {
    if (!m_stream) return false;
    if (size && std::fwrite(data, 1, size, m_stream) != size) return Fail("Cannot write", errno);
    return true;
}

bool AtomicFile::Commit() {
    if (!m_stream) return false;
    bool ok = std::fflush(m_stream) == 0 && ::fsync(::fileno(m_stream)) == 0;
    int err = errno;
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
    if (!MoveFileReplacing(m_tempPath, m_target, &error)) {
        ::unlink(m_tempPath.c_str());
        m_error = error;
        return false;
    }
    m_committed = true;
    return true;
}

void AtomicFile::Abandon() {
    if (m_stream) std::fclose(m_stream);
    m_stream = nullptr;
    if (!m_tempPath.empty() && !m_committed) ::unlink(m_tempPath.c_str());
    m_tempPath.clear();
}

bool MoveFileReplacing(const std::filesystem::path& from, const std::filesystem::path& to,
                       std::string* errorText) {
    if (::rename(from.c_str(), to.c_str()) == 0) return true;
    if (errno != EXDEV) {
        if (errorText) *errorText = "Cannot write " + to.string() + ": " + std::strerror(errno);
        return false;
    }
    // Different file systems: copy next to the target first, then rename there.
    std::error_code ec;
    std::filesystem::path staging = to;
    staging += ".tvxpart";
    std::filesystem::copy_file(from, staging, std::filesystem::copy_options::overwrite_existing, ec);
    if (!ec) std::filesystem::rename(staging, to, ec);
    if (ec) {
        std::filesystem::remove(staging);
        if (errorText) *errorText = "Cannot write " + to.string() + ": " + ec.message();
        return false;
    }
    std::filesystem::remove(from, ec);
    return true;
}

}  // namespace tarvex
