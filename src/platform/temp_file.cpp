/*
 * Creates a uniquely named file and owns its descriptor and name until they are closed, released
 * or destroyed. Moves hand both over, and Reset deletes a RemoveOnDestroy file; Release switches
 * to Keep first so that the file survives.
 */
#include "platform/temp_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace tarvex {

std::string TempDirectory() {
    const char* dir = std::getenv("TMPDIR");
    if (dir && *dir) return dir;
    return "/tmp";
}

TempFile TempFile::Create(std::string_view prefix, Lifetime lifetime) {
    TempFile file;
    file.m_lifetime = lifetime;
    std::string pattern = TempDirectory();
    if (pattern.back() != '/') pattern += '/';
    pattern.append(prefix);
    pattern += "XXXXXX";
    // mkostemp overwrites the six X characters in place, so it needs a writable, null-terminated
    // buffer.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        file.m_errno = errno;
        file.m_error = std::string("cannot create a temporary file in ") + TempDirectory() + ": " +
                       std::strerror(errno);
        return file;
    }
    file.m_fd = fd;
    file.m_path = name.data();
    // The open descriptor keeps the data alive after the name is gone.
    if (lifetime == Lifetime::DeleteOnClose) ::unlink(file.m_path.c_str());
    return file;
}

TempFile::TempFile(TempFile&& other) noexcept { *this = std::move(other); }

TempFile& TempFile::operator=(TempFile&& other) noexcept {
    if (this != &other) {
        // Gives up this object's own file first, deleting it if it is RemoveOnDestroy.
        Reset();
        m_fd = std::exchange(other.m_fd, -1);
        m_path = std::move(other.m_path);
        m_error = std::move(other.m_error);
        m_errno = other.m_errno;
        m_lifetime = other.m_lifetime;
        // A moved-from string has no guaranteed content; a leftover path could let the source's
        // destructor delete the file now owned here.
        other.m_path.clear();
    }
    return *this;
}

TempFile::~TempFile() { Reset(); }

void TempFile::Close() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
}

std::string TempFile::Release() {
    Close();
    m_lifetime = Lifetime::Keep;
    return std::exchange(m_path, std::string());
}

void TempFile::Reset() {
    Close();
    if (m_lifetime == Lifetime::RemoveOnDestroy && !m_path.empty()) ::unlink(m_path.c_str());
    m_path.clear();
}

}  // namespace tarvex
